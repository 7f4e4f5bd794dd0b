// Full-screen screens of the desktop services (the picture picker, the share chooser): scene
// objects far from anything the app shows, on their own drawing layer, drawn by their own
// camera above the app. While one is open it takes the pointer and the back key from the
// app, so a drag on the picker never moves a layer beneath it.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <tuple>

#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "platform/image/texture.h"
#include "platform/physics/colliders.h"
#include "platform/render/camera.h"
#include "platform/render/renderers.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"

namespace tv {

class World;

// Calls tick once a frame. Its object survives scene loads and stands first among the
// world's roots, so tick runs before any app component's update.
class FrameHook : public Component {
 public:
  std::function<void()> tick;
  void update() override {
    if (tick) tick();
  }
};

// A root object at position carrying a FrameHook that runs tick.
Handle<FrameHook> makeFrameHook(World& world, const std::string& name, Vec3 position, int layer,
                                std::function<void()> tick);

// What the pointer and the back key did this frame, as an overlay sees them.
struct OverlayInput {
  Vec2 point;  // in the overlay's space: (0, 0) is the centre of the view
  bool down = false, held = false, up = false, back = false;
};

// Rounded rectangles and discs drawn once per size and kept.
class OverlayArt {
 public:
  // White, anti-aliased; w x h pixels with corners of radius r pixels.
  TexturePtr roundedRect(int w, int h, int r);
  TexturePtr solid();

 private:
  std::map<std::tuple<int, int, int>, TexturePtr> rounded_;
  TexturePtr solid_;
};

class Overlay {
 public:
  static constexpr float kViewHalfHeight = 5.0f;

  // Builds the screen under parent (the hook's object): a camera drawing only layer at
  // depth, cleared to backdrop (none: the app stays visible beneath), and a full-screen
  // touch shield so that the app's buttons beneath get nothing.
  Overlay(World& world, Transform& parent, const std::string& name, int layer, float depth,
          std::optional<Color> backdrop);
  // Removes the screen's objects (at the end of the frame).
  ~Overlay();
  Overlay(const Overlay&) = delete;
  Overlay& operator=(const Overlay&) = delete;

  World& world() const { return world_; }
  Transform* root() const;
  int layer() const { return layer_; }
  // The view's size in world units (10 high; as wide as the screen's shape makes it).
  float viewWidth() const;
  float viewHeight() const { return 2 * kViewHalfHeight; }
  // This frame's pointer and back key; the app's copy is cleared, with its keys and wheel.
  // A screen covered by a later one gets nothing and leaves the input to it.
  OverlayInput takeInput();
  // Whether a camera drawn after this screen's clears the whole screen (an advert, say).
  bool covered() const;

  // A new object under parent (the root when none) at localPosition, on the overlay's layer.
  GameObject* add(const std::string& name, Vec3 localPosition, Transform* parent = nullptr);
  // A rounded panel of w x h units and colour c, with a box the size of the panel.
  SpriteRenderer* panel(const std::string& name, Vec3 at, float w, float h, Color c,
                        Transform* parent = nullptr);
  TextLabel* label(const std::string& name, const std::string& text, Vec3 at, float size, Color c,
                   Transform* parent = nullptr, FontFace face = FontFace::text);
  // Resizes a panel made by panel().
  void resizePanel(SpriteRenderer& panel, float w, float h);
  OverlayArt& art() { return art_; }

 private:
  World& world_;
  int layer_;
  Handle<GameObject> root_;
  Handle<Camera> camera_;
  Handle<BoxCollider2D> shield_;
  OverlayArt art_;
};

}  // namespace tv
