// A bare world for the desktop services, without the app: a 1080 x 1920 screen drawn
// headless and the data and pictures folders inside a fresh temporary one, removed with the
// world.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/log.h"
#include "platform/image/texture.h"
#include "platform/io/app_paths.h"
#include "platform/render/render_device.h"
#include "platform/scene/world.h"
#include "support/logged_errors.h"
#include "support/picture_files.h"
#include "support/temp_folder.h"

namespace tarvik::testing {

// A w x h texture of one colour, ready to draw.
inline tv::TexturePtr solid(int w, int h, tv::Color32 c) {
  auto t = std::make_shared<tv::Texture2D>(tv::testing_support::plainTexture(w, h, c));
  t->apply();
  return t;
}

// Writes a w x h picture of one colour as a PNG file.
inline void writePicture(const std::filesystem::path& file, int w, int h, tv::Color32 c) {
  tv::testing_support::writePng(file, w, h, c);
}

class DesktopWorld {
 public:
  static constexpr int kScreenW = 1080;
  static constexpr int kScreenH = 1920;

  tv::testing_support::TempFolder folder{"desktop"};
  tv::AppPaths paths;
  tv::World world;
  std::unique_ptr<tv::RenderDevice> device;

  DesktopWorld() {
    paths.dataDir = folder / "data";
    paths.picturesDir = folder / "pictures";
    paths.systemLanguage = "en";
    std::filesystem::create_directories(paths.dataDir);
    world.setScreenSize(kScreenW, kScreenH);
    device = tv::RenderDevice::createHeadless(kScreenW, kScreenH);
    world.setRenderer(device.get());
    world.provide<tv::RenderDevice>(device.get());
    world.provide<tv::AppPaths>(&paths);
    world.registerScene("desktop", [](tv::World&) {});
    world.loadScene("desktop");
    frame();
  }
  DesktopWorld(const DesktopWorld&) = delete;
  DesktopWorld& operator=(const DesktopWorld&) = delete;

  void frame() { world.runFrame(1.0f / 60.0f); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }
};

// Each test with a quiet log, and a world when it asks for one.
class DesktopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tv::setLogQuiet(true);
    tv::clearLoggedLines();
  }
  void TearDown() override { tv::setLogQuiet(false); }

  DesktopWorld& make() {
    desk = std::make_unique<DesktopWorld>();
    return *desk;
  }
  static size_t errorsLogged() { return tv::testing_support::errorsLogged(); }

  std::unique_ptr<DesktopWorld> desk;
};

}  // namespace tarvik::testing
