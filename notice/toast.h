// A short message over the app: a line or two in the current language on a dark plate near
// the bottom of the screen, drawn above everything but an advert and gone after about two
// seconds. It takes no touches, so the app under it works on. A new message replaces the one
// shown; a change of language shows it in the new language.
//
// Any component reaches it through showToast(world(), key, {args}): the key is a language
// table's key whose text may hold "{0}", "{1}", … for the arguments.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "notice/clear_spot.h"
#include "platform/core/handle.h"
#include "platform/render/camera.h"
#include "platform/render/renderers.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"

namespace tv {
class World;
}

namespace tarvik {

// One argument of a message: a text shown as it stands (a file name, say), or a language
// key whose text is shown in the current language (a cause).
struct ToastArg {
  std::string text;
  bool localised = false;

  ToastArg(std::string t) : text(std::move(t)) {}  // NOLINT: plain texts convert
  ToastArg(const char* t) : text(t) {}             // NOLINT
  static ToastArg key(std::string k) {
    ToastArg a(std::move(k));
    a.localised = true;
    return a;
  }
};

class Toast : public tv::Component {
 public:
  // How long a message stays, fades included.
  static constexpr float kSeconds = 2.0f;
  static constexpr float kFadeInSeconds = 0.15f;
  static constexpr float kFadeOutSeconds = 0.3f;

  // --- set in the scene
  tv::Handle<tv::GameObject> panel;  // shown while a message is up
  tv::Handle<tv::SpriteRenderer> plate;
  tv::Handle<tv::TextLabel> text;
  tv::Handle<tv::Camera> camera;  // draws the toast; its view sets the room for the text
  tv::Color plateColour{0.17f, 0.21f, 0.18f, 0.96f};
  tv::Color textColour{0.95f, 0.97f, 0.94f, 1.0f};
  // The plate's centre, from the bottom edge of the view (world units), where nothing is in
  // the way; else the nearest height clear of the controls and text, covering the least of
  // the pictures; on a screen full of controls, the foot.
  float heightAboveBottom = 3.6f;
  // The scene layers whose colliders (controls), labels and pictures the plate keeps clear of.
  uint32_t keepClearOf = 0;

  // Adds the dump's "toast".
  void awake() override;
  // Follows changes of language.
  void start() override;
  // Fades, places and ends the message.
  void update() override;

  // Shows key's text in the current language with args in its placeholders. A key that the
  // table lacks shows nothing (logged).
  void Show(std::string key, std::vector<ToastArg> args = {});
  // Takes the message away at once; actions waiting for it run.
  void Hide();
  bool shown() const;
  // The message on screen (as composed, before it is broken to fit), or none.
  std::optional<std::string> shownText() const;
  // While shownWith is up, messages are centred across screenArea's rectangle (screen
  // pixels) and kept as narrow as it: the content between a screen's side panels. Of those
  // shown, the last given counts; where none is, the whole view.
  void centreOn(const tv::GameObject& shownWith, std::function<tv::Rect()> screenArea);
  // Runs action once the message now shown has gone (at once when none is): for what must
  // wait until the user has read it, such as an advert over the whole screen.
  void WhenSeen(std::function<void()> action);

 private:
  // The message in the current language, or none when the table lacks the key.
  std::optional<std::string> compose() const;
  void setMessage(tv::TextLabel& label, const std::string& message);
  void layout();
  // The screen's rectangle (pixels) the message is centred across.
  tv::Rect contentArea(const tv::Camera& cam) const;
  // The plate's centre height (world) with its centre across at x (world): the one nearest to
  // preferredY that covers no control and the least of the pictures; with no such height, the
  // foot of the view.
  float clearOfControls(const tv::Camera& cam, tv::Vec2 plateSize, float x, float preferredY) const;
  // What stands on the layers the plate keeps clear of, seen on the screen.
  PlateObstacles obstacles(const tv::Rect& screen) const;
  // Whether the plate must be placed again: a new message or size, another view, or objects
  // made, shown or hidden since it was placed (it stays put while things only move, a list
  // scrolled under it, say).
  bool placeDue(const tv::Camera& cam, const tv::Rect& area, tv::Vec2 plateSize) const;
  void setAlpha(float a);
  void finish();

  std::string key_;
  std::vector<ToastArg> args_;
  std::string message_;
  double shownAt_ = 0;
  bool shown_ = false;
  bool recompose_ = false;
  bool refit_ = false;
  tv::Vec2 plateSize_;
  // What the plate was last placed for; a shown message starts unplaced.
  struct Placement {
    tv::Rect view;
    tv::Rect area;
    float orthographicSize = 0;
    tv::Vec3 cameraAt;
    tv::Vec2 plateSize;
    uint64_t shownStamp = 0;
    bool operator==(const Placement&) const = default;
  };
  std::optional<Placement> placedFor_;
  Placement placementFor(const tv::Camera& cam, const tv::Rect& area, tv::Vec2 plateSize) const;
  struct Area {
    tv::Handle<const tv::GameObject> shownWith;
    std::function<tv::Rect()> screenArea;
  };
  std::vector<Area> areas_;
  std::vector<std::function<void()>> afterSeen_;
};

// The world's toast, or none (a world without the app's scene).
Toast* toastOf(const tv::World& world);
// Shows a message on the world's toast; without one the message is logged instead.
void showToast(const tv::World& world, std::string key, std::vector<ToastArg> args = {});

}  // namespace tarvik
