/*
 * Composes a message from a language key and its arguments, shows it on a plate sized to the text,
 * and fades it by its age. Show stores the key and arguments, fills the label and lays the plate
 * out; update repeats the layout each frame, sets the alpha and ends the message through finish,
 * which runs the actions waiting for it. The layout goes from room to fitted text to plate size to
 * position, and the position is searched for again only when what it was worked out from has
 * changed.
 */
#include "notice/toast.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "i18n/language_manager.h"
#include "i18n/text_format.h"
#include "notice/clear_spot.h"
#include "notice/fit_label.h"
#include "platform/core/log.h"
#include "platform/host/state_dump.h"
#include "platform/physics/colliders.h"
#include "platform/render/sprite.h"
#include "platform/scene/world.h"

namespace tarvik {

namespace {

constexpr float kPlatePpu = 100.0f;
constexpr float kPaddingX = 0.35f;
constexpr float kPaddingY = 0.22f;
constexpr float kSideMargin = 0.3f;
constexpr float kMaxWidth = 7.0f;
// Room left between the plate and a control (world units).
constexpr float kControlMargin = 0.1f;

// A white rounded rectangle of size world units, tinted by the renderer.
tv::SpritePtr roundedPlate(tv::Vec2 size) {
  // At least 2 pixels a side, so that the half extents below, which leave a rim of one pixel, do
  // not go negative.
  const int w = std::max(2, static_cast<int>(std::lround(size.x * kPlatePpu)));
  const int h = std::max(2, static_cast<int>(std::lround(size.y * kPlatePpu)));
  // The radius must fit in half the height less the rim: a plate 66 pixels high gets min(22, 32) =
  // 22, one 40 high gets 19.
  const float r = std::min(0.22f * kPlatePpu, h * 0.5f - 1.0f);
  auto t = std::make_shared<tv::Texture2D>(w, h);
  tv::Color32* px = t->data();
  const float hx = w * 0.5f - 1.0f, hy = h * 0.5f - 1.0f;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const float qx = std::fabs(x + 0.5f - w * 0.5f) - hx + r;
      const float qy = std::fabs(y + 0.5f - h * 0.5f) - hy + r;
      const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
      // The signed distance to the rounded edge in pixels, negative inside. Alpha is 0.5 - d
      // clamped, so the edge blends over one pixel: d = -0.5 is opaque, 0 is half, 0.5 is clear.
      const float d = std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
      *px++ = {255, 255, 255, tv::toByte(std::clamp(0.5f - d, 0.0f, 1.0f))};
    }
  t->setName("toastPlate");
  t->apply();
  return tv::Sprite::fromTexture(t, kPlatePpu);
}

}  // namespace

void Toast::awake() {
  // The dump keeps a handle rather than this, so the field reads as null once the toast is
  // destroyed, as it does while no message is up.
  if (tv::StateDump* dump = world().service<tv::StateDump>())
    dump->setField("toast", *this, [self = tv::handleOf(this)] {
      const Toast* t = self.get();
      const std::optional<std::string> shownText = t ? t->shownText() : std::nullopt;
      return shownText ? tv::Json(*shownText) : tv::Json();
    });
  if (tv::GameObject* p = panel.get()) p->setActive(false);
}

void Toast::start() {
  if (LanguageManager* languages = LanguageManager::Instance(world()))
    languages->OnChangeLanguage += [self = tv::handleOf(this)](LanguageManager::Language) {
      Toast* t = self.get();
      if (!t || !t->shown_) return;
      // The listeners run before the new language is stored, so the next update composes.
      t->recompose_ = true;
    };
}

// A missing pattern gives no message, but a localised argument that the table lacks falls back to
// its key, so the rest of the message still shows.
std::optional<std::string> Toast::compose() const {
  const std::optional<std::string> pattern = currentText(world(), key_);
  if (!pattern) return std::nullopt;
  std::vector<std::string> args;
  args.reserve(args_.size());
  for (const ToastArg& a : args_)
    args.push_back(a.localised ? currentText(world(), a.text).value_or(a.text) : a.text);
  return fillArguments(*pattern, args);
}

void Toast::Show(std::string key, std::vector<ToastArg> args) {
  // compose reads the members, so the new key and arguments go in first. The old ones are kept to
  // put back on failure: a message already up then stays and still follows the language.
  std::string previousKey = std::exchange(key_, std::move(key));
  std::vector<ToastArg> previousArgs = std::exchange(args_, std::move(args));
  const std::optional<std::string> message = compose();
  tv::TextLabel* label = text.get();
  tv::GameObject* root = panel.get();
  if (!message || !label || !root) {
    tv::logWarning(!message ? "toast not shown: no text for '" + key_ + "'"
                            : std::string("toast not shown: the scene gave it no label"));
    // Put back only after the warning, which names the new key.
    key_ = std::move(previousKey);
    args_ = std::move(previousArgs);
    return;
  }
  setMessage(*label, *message);
  shownAt_ = world().time();
  shown_ = true;
  placedFor_.reset();
  root->setActive(true);
  layout();
  // Starts clear; update raises the alpha from the new shownAt_, so a message that replaces
  // another fades in afresh.
  setAlpha(0.0f);
}

void Toast::Hide() {
  if (!shown_) return;
  finish();
}

// shown_ is cleared before the actions run, so an action that calls Show leaves its message up,
// and one that calls WhenSeen is not queued behind a message already gone.
void Toast::finish() {
  shown_ = false;
  if (tv::GameObject* root = panel.get()) root->setActive(false);
  // An action may show a new message, which keeps its own waiting list.
  for (auto& action : std::exchange(afterSeen_, {}))
    if (action) action();
}

bool Toast::shown() const {
  return shown_;
}

std::optional<std::string> Toast::shownText() const {
  if (!shown_) return std::nullopt;
  return message_;
}

void Toast::WhenSeen(std::function<void()> action) {
  if (!action) return;
  if (!shown_) {
    action();
    return;
  }
  // Show leaves this list alone, so when another message replaces the one shown, the action waits
  // for the replacement to go.
  afterSeen_.push_back(std::move(action));
}

void Toast::update() {
  if (!shown_) return;
  // Subtracted as doubles and only then narrowed, so the age stays exact enough however long the
  // world has run.
  const float age = static_cast<float>(world().time() - shownAt_);
  if (age >= kSeconds) {
    finish();
    return;
  }
  if (recompose_) {
    recompose_ = false;
    const auto message = compose();
    // When the new language lacks the key, the text already shown stays.
    if (tv::TextLabel* label = text.get(); label && message) setMessage(*label, *message);
  }
  layout();
  const float in = std::clamp(age / kFadeInSeconds, 0.0f, 1.0f);
  const float out = std::clamp((kSeconds - age) / kFadeOutSeconds, 0.0f, 1.0f);
  // The smaller ramp wins: at age 1.85 in is 1 and out is 0.15 / 0.3, so the alpha is half.
  setAlpha(std::min(in, out));
}

void Toast::layout() {
  tv::TextLabel* label = text.get();
  tv::SpriteRenderer* back = plate.get();
  tv::GameObject* root = panel.get();
  if (!label || !back || !root) return;
  const tv::Camera* cam = camera.get();
  const float halfHeight = cam ? cam->orthographicSize() : 5.0f;
  const tv::Rect area = cam ? contentArea(*cam) : tv::Rect{};
  // A view 1920 pixels high with a half height of 5 has 192 pixels per unit, so an area 1080 wide
  // is 5.625 units across, and the text gets 5.625 - 0.6 - 0.7 = 4.325. Without a camera a 9:16
  // view is assumed.
  const float pixelsPerUnit = cam ? cam->pixelRect().height / (2 * halfHeight) : 0.0f;
  const float across = pixelsPerUnit > 0 ? area.width / pixelsPerUnit : 2 * halfHeight * 9 / 16;
  const float room = std::min(across - 2 * kSideMargin, kMaxWidth) - 2 * kPaddingX;
  // Fitted before worldBounds is read, so that the plate is measured from the text at its final
  // size.
  if (FitLabel* fit = label->getComponent<FitLabel>(); fit && (refit_ || fit->maxWidth != room)) {
    fit->maxWidth = room;
    fit->Fit();
  }
  refit_ = false;
  const tv::Vec3 textSize = label->worldBounds().size();
  // Rounded up to tenths, so that small differences in text size reuse the plate's texture: a text
  // 3.02 wide needs 3.72 and gets 3.8.
  const tv::Vec2 size{std::ceil((textSize.x + 2 * kPaddingX) * 10.0f) / 10.0f,
                      std::ceil((textSize.y + 2 * kPaddingY) * 10.0f) / 10.0f};
  if (size.x != plateSize_.x || size.y != plateSize_.y) {
    back->setSprite(roundedPlate(size));
    plateSize_ = size;
  }
  if (cam && placeDue(*cam, area, size)) {
    const tv::Vec3 c = cam->transform().position();
    tv::Transform& t = root->transform();
    const float x = cam->screenToWorldPoint({area.x + area.width / 2, 0, 0}).x;
    // The preferred height counts from the view's bottom edge: with the camera at y 0, a half
    // height of 5 and 3.6 above the bottom, it is -1.4.
    const float y = clearOfControls(*cam, size, x, c.y - halfHeight + heightAboveBottom);
    t.setPosition({x, y, t.position().z});
    placedFor_ = placementFor(*cam, area, size);
  }
}

void Toast::centreOn(const tv::GameObject& shownWith, std::function<tv::Rect()> screenArea) {
  areas_.push_back({tv::handleOf(&shownWith), std::move(screenArea)});
}

tv::Rect Toast::contentArea(const tv::Camera& cam) const {
  const tv::Rect view = cam.pixelRect();
  // Newest first; entries are not removed, so one whose object is gone or inactive is passed over
  // here.
  for (auto a = areas_.rbegin(); a != areas_.rend(); ++a) {
    const tv::GameObject* shown = a->shownWith.get();
    if (!shown || !shown->activeInHierarchy() || !a->screenArea) continue;
    const tv::Rect r = a->screenArea();
    // An area not laid out yet, or off the view, leaves the whole view.
    if (r.width > 0 && r.height > 0 && r.x < view.xMax() && r.xMax() > view.x) return r;
  }
  return view;
}

Toast::Placement Toast::placementFor(const tv::Camera& cam, const tv::Rect& area,
                                     tv::Vec2 plateSize) const {
  return {cam.pixelRect(),     area, cam.orthographicSize(), cam.transform().position(), plateSize,
          world().shownStamp()};
}

bool Toast::placeDue(const tv::Camera& cam, const tv::Rect& area, tv::Vec2 plateSize) const {
  return !placedFor_ || !(*placedFor_ == placementFor(cam, area, plateSize));
}

PlateObstacles Toast::obstacles(const tv::Rect& screen) const {
  PlateObstacles out;
  // The last camera in drawing order that sees each layer, found once for all objects.
  const std::vector<tv::Camera*> cameras = tv::Camera::allCameras(world());
  std::array<const tv::Camera*, 32> seenBy{};
  for (const tv::Camera* c : cameras)
    for (int layer = 0; layer < 32; ++layer)
      if (c->seesLayer(layer)) seenBy[static_cast<size_t>(layer)] = c;
  world().forEachActiveInHierarchy([&](tv::GameObject& go) {
    const int layer = go.layer();
    // The range is checked before the shift, which is undefined for 32 or more. keepClearOf must
    // leave out the toast's own layer, or its label would count as a control to avoid.
    if (layer < 0 || layer >= 32 || !((keepClearOf >> layer) & 1u)) return;
    const tv::Camera* seen = seenBy[static_cast<size_t>(layer)];
    if (!seen) return;
    auto add = [&](std::vector<tv::Rect>& to, const tv::Bounds& b) {
      const tv::Rect r = seen->screenRect(b);
      // Only the part on the screen is measured, though the whole rectangle is stored: on 1080 by
      // 1920 a surface covering 1080 by 1000 is more than half and is left out.
      const float w = std::min(r.xMax(), screen.xMax()) - std::max(r.x, screen.x);
      const float h = std::min(r.yMax(), screen.yMax()) - std::max(r.y, screen.y);
      // Off the screen, or a surface rather than a control or a picture (a backdrop, a scrim,
      // the area of a list): the plate over a part of it leaves the rest to see and reach.
      if (w <= 0 || h <= 0 || w * h > screen.width * screen.height / 2) return;
      to.push_back(r);
    };
    // Each component counts by itself, so an object with a collider and a sprite lands in both
    // lists. Empty labels and fully transparent sprites hide nothing and are skipped.
    for (const auto& component : go.components()) {
      if (!component->enabled()) continue;
      if (const auto* collider = dynamic_cast<const tv::Collider2D*>(component.get())) {
        add(out.controls, collider->bounds());
      } else if (const tv::Renderer* r = component->asRenderer()) {
        if (r->kind() == tv::Renderer::Kind::label) {
          if (!static_cast<const tv::TextLabel*>(r)->text().empty())
            add(out.controls, r->worldBounds());
        } else if (r->kind() == tv::Renderer::Kind::sprite) {
          const auto* sprite = static_cast<const tv::SpriteRenderer*>(r);
          if (sprite->color().a > 0 && sprite->drawTexture()) add(out.pictures, r->worldBounds());
        }
      }
    }
  });
  return out;
}

float Toast::clearOfControls(const tv::Camera& cam, tv::Vec2 plateSize, float x,
                             float preferredY) const {
  const tv::Rect screen = cam.pixelRect();
  // With no layers to avoid, or a view without size to scale by, the preferred height stands.
  if (keepClearOf == 0 || !(screen.width > 0) || !(screen.height > 0)) return preferredY;
  const float pixelsPerUnit = screen.height / (2 * cam.orthographicSize());
  const tv::Vec3 at = cam.worldToScreenPoint({x, preferredY, 0});
  const tv::Vec2 size = plateSize * pixelsPerUnit;
  const float margin = kControlMargin * pixelsPerUnit;
  const std::optional<float> y =
      clearHeight(obstacles(screen), at.x, size, margin, screen.y, screen.yMax(), at.y);
  // Where controls fill the screen (a grid of pictures), the foot covers the end of the list,
  // which the user scrolls anyway, rather than its middle.
  const float foot = screen.y + size.y / 2 + margin;
  return cam.screenToWorldPoint({at.x, y.value_or(foot), 0}).y;
}

void Toast::setMessage(tv::TextLabel& label, const std::string& message) {
  // Kept apart from the label, whose text the fit may break into lines. refit_ makes the next
  // layout fit even when the room is unchanged.
  message_ = message;
  label.setText(message);
  refit_ = true;
}

// Scales the colours' own alpha: a plate of 0.96 at a = 0.5 is drawn at 0.48.
void Toast::setAlpha(float a) {
  if (tv::SpriteRenderer* back = plate.get())
    back->setColor({plateColour.r, plateColour.g, plateColour.b, plateColour.a * a});
  if (tv::TextLabel* label = text.get())
    label->setColor({textColour.r, textColour.g, textColour.b, textColour.a * a});
}

Toast* toastOf(const tv::World& world) {
  return world.findObjectOfType<Toast>(true);
}

void showToast(const tv::World& world, std::string key, std::vector<ToastArg> args) {
  if (Toast* toast = toastOf(world)) {
    toast->Show(std::move(key), std::move(args));
    return;
  }
  std::string line = "toast '" + key + "'";
  // Localised arguments are logged as their keys, not looked up.
  for (const ToastArg& a : args) line += " " + a.text;
  tv::logInfo(line + " (no toast in this scene)");
}

}  // namespace tarvik
