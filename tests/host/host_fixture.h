// A headless host on a small screen with a test scene, for driving scripts in-process.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/host/headless_host.h"
#include "platform/image/texture.h"
#include "platform/physics/colliders.h"
#include "platform/scene/component.h"
#include "support/temp_folder.h"

namespace tv::testing_support {

// The program the build made, and the resources it painted beside it.
inline const std::string kProgram = std::string(TARVIK_BINARY_DIR) + "/tarvik";
inline const std::string kResources = std::string(TARVIK_BINARY_DIR) + "/resources";

// Records what every frame's updates saw.
class InputProbe : public Component {
 public:
  struct Seen {
    int64_t frame;
    float dt;
    InputState input;
  };
  void update() override;
  std::vector<Seen> seen;
};

// Pixels that differ sharply from their right neighbour: the edges of drawn shapes and text.
// A blank screen, plain or a smooth gradient, has none.
int edgePixels(const Texture2D& t);

struct HostFixture {
  HostFixture(int width = 100, int height = 200);
  // Builds the test scene and loads it (it is built in the next frame).
  void loadTestScene();
  InputProbe* probe() const;

  TempFolder folder;
  HostOptions options;
  std::unique_ptr<HeadlessHost> host;
  std::string error;
};

}  // namespace tv::testing_support
