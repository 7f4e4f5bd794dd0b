// The toolkit of the desktop's own screens (the picture picker, the share sheet, the advert
// card): scene objects far from anything the app shows, on their own drawing layer, drawn by
// their own camera above the app, in the app's theme. While one is open it takes the pointer
// and the back key from the app, so a drag on the picker never moves a layer beneath it.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <utility>

#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "platform/image/texture.h"
#include "platform/physics/colliders.h"
#include "platform/render/camera.h"
#include "platform/render/renderers.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/input_state.h"
#include "platform/ui/theme.h"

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

// A root object carrying a FrameHook that runs tick, placed where the screens of layer live:
// each layer has its own spot, far from the app's objects and from the other layers'.
Handle<FrameHook> makeFrameHook(World& world, const std::string& name, int layer,
                                std::function<void()> tick);

// What the pointer and the back key did this frame, as an overlay sees them.
struct OverlayInput {
  Vec2 point;  // in the overlay's space: (0, 0) is the centre of the view
  bool down = false, held = false, up = false, back = false;
  std::optional<KeyPress> key;  // the key that went down this frame
};

// Rounded rectangles and discs drawn once per size and kept.
class OverlayArt {
 public:
  // White, anti-aliased; w x h pixels with corners of radius r pixels.
  // Kept while some sprite shows it, and for reuse until another size is asked for.
  TexturePtr roundedRect(int w, int h, int r);
  // The same in fill, edged inside its outline by rimWidth pixels of rim (the app's buttons).
  TexturePtr rimmedRect(int w, int h, int r, int rimWidth, Color fill, Color rim);
  TexturePtr solid();
  // The rounded pictures kept now.
  size_t keptCount() const { return rounded_.size(); }

 private:
  // Size, radius, rim width, and the fill's and the rim's colours as bytes.
  using Key = std::tuple<int, int, int, int, uint32_t, uint32_t>;
  std::map<Key, TexturePtr> rounded_;
  TexturePtr solid_;
};

// A rounded plate made by Overlay::panel or Overlay::button, with its icon and caption when
// it has them. It keeps its corner radius when resized and its resting colour for the
// pressed look.
struct OverlayPanel {
  Handle<SpriteRenderer> plate;
  Handle<TextLabel> icon, caption;
  float radius = 0;  // world units
  Color fill;
  Color rim = Color::clear();  // painted into the picture when it has one

  SpriteRenderer* get() const { return plate.get(); }
  SpriteRenderer* operator->() const { return plate.get(); }
  explicit operator bool() const { return static_cast<bool>(plate); }
};

// What a button's icon and caption say and in which colour.
struct ButtonFace {
  std::string icon;  // an icon font glyph, UTF-8; none: no icon
  std::string text;  // none: no caption
  Color ink = theme::kText;
  float textSize = theme::kControlSize;
};

// One press from pointer down to pointer up, as buttons take it: a tap on what it went down
// on, but only when it comes up over the same thing.
template <class Target>
class OverlayPress {
 public:
  // What lies under the pointer as it goes down; none for nothing that takes a tap.
  void down(std::optional<Target> target) { pressed_ = std::move(target); }
  // The press stops being a tap (it became a drag, say).
  void cancel() { pressed_.reset(); }
  const std::optional<Target>& pressed() const { return pressed_; }
  // Ends the press over now: what was tapped, or none.
  std::optional<Target> up(const std::optional<Target>& now) {
    std::optional<Target> was = std::exchange(pressed_, std::nullopt);
    return was && was == now ? was : std::nullopt;
  }

 private:
  std::optional<Target> pressed_;
};

class Overlay {
 public:
  static constexpr float kViewHalfHeight = 5.0f;

  // Builds the screen under parent (the hook's object): a camera (named cameraName, else
  // name + "Camera") drawing only layer at depth, cleared to backdrop (none: the app stays
  // visible beneath), and a full-screen touch shield so that the app's buttons beneath get
  // nothing.
  Overlay(World& world, Transform& parent, const std::string& name, int layer, float depth,
          std::optional<Color> backdrop, const std::string& cameraName = {});
  // Removes the screen's objects (at the end of the frame).
  ~Overlay();
  Overlay(const Overlay&) = delete;
  Overlay& operator=(const Overlay&) = delete;

  World& world() const { return world_; }
  Transform* root() const;
  int layer() const { return layer_; }
  const Camera* camera() const { return camera_.get(); }
  // The view's size in world units (10 high; as wide as the screen's shape makes it).
  float viewWidth() const;
  float viewHeight() const { return 2 * kViewHalfHeight; }
  // This frame's pointer and back key; the app's copy is cleared, with its keys and wheel.
  // A screen covered by a later one gets nothing and leaves the input to it.
  OverlayInput takeInput();
  // The same, leaving the app's copy as it is (the shield still keeps the app's buttons
  // from the pointer).
  OverlayInput readInput();
  // Whether a camera drawn after this screen's clears the whole screen (an advert, say).
  bool covered() const;

  // A new object under parent (the root when none) at localPosition, on the overlay's layer.
  GameObject* add(const std::string& name, Vec3 localPosition, Transform* parent = nullptr);
  // A panel of w x h units and colour c with corners of radius units, and a box the size of
  // the panel.
  OverlayPanel panel(const std::string& name, Vec3 at, float w, float h, Color c, float radius,
                     Transform* parent = nullptr);
  // A panel with the face's icon and caption in front of it, centred (name + "Icon",
  // name + "Text").
  OverlayPanel button(const std::string& name, Vec3 at, float w, float h, Color c, float radius,
                      const ButtonFace& face, Transform* parent = nullptr);
  TextLabel* label(const std::string& name, const std::string& text, Vec3 at, float size, Color c,
                   Transform* parent = nullptr, FontFace face = FontFace::text);
  // Gives a label the line height size, or less where its text would be wider than maxWidth
  // units (a long title or translation).
  static void fitLabel(TextLabel& label, float size, float maxWidth);
  // A screen's or a sheet's title.
  TextLabel* title(const std::string& name, const std::string& text, Vec3 at,
                   Transform* parent = nullptr);
  // A dimming veil over the whole view, at depth z; it follows the view's size.
  void scrim(const std::string& name, float z);
  // Resizes a panel, keeping its corner radius.
  void resizePanel(OverlayPanel& panel, float w, float h);
  // Edges a panel with a rim in rim, as the app's buttons are edged.
  void giveRim(OverlayPanel& panel, Color rim);
  // Shows a panel pressed or at rest.
  static void setPressed(const OverlayPanel& panel, bool pressed);
  // Whether p (in the overlay's space, as takeInput gives it) lies on the shown collider.
  bool hits(const Collider2D* box, Vec2 p) const;
  bool hits(const OverlayPanel& panel, Vec2 p) const;
  OverlayArt& art() { return art_; }

 private:
  // Sizes the shield and the scrim to the view.
  void fitView();

  World& world_;
  int layer_;
  Handle<GameObject> root_;
  Handle<Camera> camera_;
  Handle<BoxCollider2D> shield_;
  Handle<SpriteRenderer> scrim_;
  OverlayArt art_;
};

}  // namespace tv
