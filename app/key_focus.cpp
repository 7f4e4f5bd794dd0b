#include "app/key_focus.h"

#include <algorithm>
#include <cmath>

#include "app/canvas_gate.h"
#include "app/desktop_keys.h"
#include "app/menu.h"
#include "input/on_button.h"
#include "input/scroll_view.h"
#include "input/slider.h"
#include "library/item_image.h"
#include "platform/host/state_dump.h"
#include "platform/physics/colliders.h"
#include "platform/render/camera.h"
#include "platform/render/gui.h"
#include "platform/render/renderers.h"
#include "platform/scene/world.h"
#include "platform/ui/focus_order.h"
#include "platform/ui/overlay_focus.h"
#include "platform/ui/theme.h"

namespace tarvik {

namespace {

bool under(const tv::GameObject& go, const tv::GameObject& root) {
  for (const tv::Transform* t = &go.transform(); t; t = t->parent())
    if (&t->gameObject() == &root) return true;
  return false;
}

std::optional<tv::Vec2> arrow(tv::FocusMove m) {
  switch (m) {
    case tv::FocusMove::left:
      return tv::Vec2{-1, 0};
    case tv::FocusMove::right:
      return tv::Vec2{1, 0};
    case tv::FocusMove::up:
      return tv::Vec2{0, 1};
    case tv::FocusMove::down:
      return tv::Vec2{0, -1};
    default:
      return std::nullopt;
  }
}

// The ring stands this far in front of its button, before the button's icon and caption.
constexpr float kRingAhead = 0.2f;

// What the ring goes round: the plate the button draws, or its touch area for a library item
// (whose own picture is the item's cut-out, on a tile or on nothing).
struct Outline {
  tv::Bounds box;
  float radius = 0;
};
std::optional<Outline> outlineOf(const tv::GameObject& b) {
  // A slider: its track as long as the bar and as high as the handle, with round ends.
  if (const auto* slider = b.getComponent<Slider>()) {
    const auto* knob =
        slider->handleBox ? slider->handleBox->getComponent<tv::SpriteRenderer>() : nullptr;
    if (!knob || !slider->backgroundBox) return std::nullopt;
    const tv::Bounds bar = slider->backgroundBox->bounds(), handle = knob->worldBounds();
    const bool across = slider->directionSlider == DirectionSlider::horizontal;
    const tv::Vec3 half = across ? tv::Vec3{bar.extents.x, handle.extents.y, 0}
                                 : tv::Vec3{handle.extents.x, bar.extents.y, 0};
    return Outline{{bar.center, half}, std::min(half.x, half.y)};
  }
  const auto* plate = b.getComponent<tv::SpriteRenderer>();
  if (!b.getComponent<ItemImage>() && plate && plate->sprite())
    return Outline{plate->worldBounds(), tv::FocusRing::cornerOf(*plate->sprite()) *
                                             std::abs(b.transform().lossyScale().x)};
  if (const auto* box = b.getComponent<tv::Collider2D>())
    return Outline{box->bounds(), tv::theme::kTileRadius};
  return std::nullopt;
}

// The item shows in its list's view: whole, or at least in part.
bool shows(const tv::GameObject& item, const ScrollView& list, bool whole) {
  const auto* box = item.getComponent<tv::Collider2D>();
  if (!box || !list.boxBound) return false;
  const tv::Bounds b = box->bounds(), view = list.boxBound->bounds();
  if (whole)
    return b.min().x >= view.min().x && b.max().x <= view.max().x && b.min().y >= view.min().y &&
           b.max().y <= view.max().y;
  return b.max().x > view.min().x && b.min().x < view.max().x && b.max().y > view.min().y &&
         b.min().y < view.max().y;
}

// The steps Shift makes an arrow move a slider.
constexpr int kSliderShiftSteps = 3;

// Where an arrow moves a slider: one step up (1) or down (-1) along the way it runs, or none
// for the other arrows.
std::optional<int> sliderWay(const Slider& slider, tv::FocusMove m) {
  const bool across = slider.directionSlider == DirectionSlider::horizontal;
  if (m == (across ? tv::FocusMove::right : tv::FocusMove::up)) return 1;
  if (m == (across ? tv::FocusMove::left : tv::FocusMove::down)) return -1;
  return std::nullopt;
}

// What takes a press for the control: its own box, or a slider's bar.
const tv::Collider2D* touchBox(const tv::GameObject& b) {
  if (const auto* slider = b.getComponent<Slider>()) return slider->backgroundBox;
  return b.getComponent<tv::Collider2D>();
}

}  // namespace

std::optional<size_t> KeyFocus::Reachable::find(const tv::GameObject* go) const {
  for (size_t i = 0; i < buttons.size(); ++i)
    if (buttons[i] == go) return i;
  return std::nullopt;
}

void KeyFocus::start() {
  menu = getComponent<Menu>();
  canvasGate = getComponent<CanvasGate>();
  desktopKeys = getComponent<DesktopKeys>();
  tv::GameObject* ring = world().createObject("focusRing");
  ring_ = tv::handleOf(ring->addComponent<tv::SpriteRenderer>());
  ring->setActive(false);
  // A tap moves the focus to what it pressed, as desktop toolkits do, and hides the ring.
  OnButton* buttons = OnButton::CreateButtonControl(world());
  buttons_ = tv::handleOf(buttons);
  if (buttons)
    buttons->onDown += [self = tv::handleOf(this)](tv::GameObject* b) {
      KeyFocus* f = self.get();
      if (!f || f->pressed_) return;
      if (f->reachable().find(b)) {
        f->focused_ = tv::handleOf(b);
        f->toolFocus_.reset();
      }
    };
  startRoutine(placeRing());
  if (tv::StateDump* dump = world().service<tv::StateDump>()) {
    const tv::Handle<KeyFocus> self = tv::handleOf(this);
    dump->setField("focus", *this, [self] {
      const std::optional<std::string> f = self ? self->focusName() : std::nullopt;
      return f ? tv::Json(*f) : tv::Json();
    });
    dump->setField("focusShown", *this, [self] { return tv::Json(self && self->focusShown()); });
  }
}

std::optional<std::string> KeyFocus::focusName() const {
  if (toolFocus_) return toolFocus_;
  if (const tv::GameObject* f = focused()) return f->name();
  return std::nullopt;
}

std::vector<KeyFocus::BarButton> KeyFocus::tools() const {
  std::vector<BarButton> out;
  const tv::Gui* gui = world().service<tv::Gui>();
  // Under a pop-up or the preview the keys stay on it.
  if (!gui || !gui->passIsCurrent() || (canvasGate && canvasGate->covered())) return out;
  for (const tv::Gui::Drawn& d : gui->latestPass()) out.push_back({d.label, d.enabled});
  return out;
}

bool KeyFocus::ringShown() const {
  const tv::SpriteRenderer* r = ring_.get();
  return r && r->gameObject().activeSelf();
}

KeyFocus::Reachable KeyFocus::reachable() const {
  std::vector<tv::GameObject*> candidates = menu ? menu->buttons() : std::vector<tv::GameObject*>{};
  for (const tv::Handle<tv::GameObject>& b : moreButtons)
    if (tv::GameObject* go = b.get()) candidates.push_back(go);
  for (ItemImage* item : world().findObjectsOfType<ItemImage>())
    candidates.push_back(&item->gameObject());
  for (Slider* slider : world().findObjectsOfType<Slider>())
    candidates.push_back(&slider->gameObject());
  Reachable out;
  for (tv::GameObject* go : candidates) {
    const bool canPress = canvasGate ? canvasGate->reachable(go) : go->activeInHierarchy();
    const tv::Collider2D* box = touchBox(*go);
    const tv::Camera* cam = tv::Camera::drawing(world(), go->layer());
    if (!canPress || !box || !box->enabled() || !cam) continue;
    out.buttons.push_back(go);
    out.rects.push_back(cam->screenRect(box->bounds()));
    out.lists.push_back(listOf(*go));
    out.panels.push_back(panelOf(*go));
  }
  return out;
}

void KeyFocus::addToPanel(size_t panel, tv::GameObject& root) {
  if (panels_.size() <= panel) panels_.resize(panel + 1);
  panels_[panel].push_back(tv::handleOf(&root));
}

std::optional<size_t> KeyFocus::panelOf(const tv::GameObject& button) const {
  for (size_t i = 0; i < panels_.size(); ++i)
    for (const tv::Handle<tv::GameObject>& root : panels_[i])
      if (const tv::GameObject* r = root.get(); r && under(button, *r)) return i;
  return std::nullopt;
}

std::vector<size_t> KeyFocus::readingOrder(const Reachable& now) const {
  // A list's items read where the list shows, in the list's own order: those scrolled out of
  // its view would stand among the controls around it.
  std::vector<tv::Rect> places = now.rects;
  for (size_t i = 0; i < places.size(); ++i) {
    const ScrollView* list = now.lists[i];
    const tv::Camera* cam = tv::Camera::drawing(world(), now.buttons[i]->layer());
    if (list && list->boxBound && cam) places[i] = cam->screenRect(list->boxBound->bounds());
  }
  return tv::readingOrder(places, now.panels);
}

const ScrollView* KeyFocus::listOf(const tv::GameObject& button) const {
  if (!desktopKeys || !button.getComponent<ItemImage>()) return nullptr;
  for (const ScrollView* list : desktopKeys->lists)
    if (list->objectMove && under(button, *list->objectMove)) return list;
  return nullptr;
}

size_t KeyFocus::entryOf(const ScrollView* list, const Reachable& now,
                         const std::vector<size_t>& order) const {
  for (const tv::Handle<tv::GameObject>& h : lastInList_)
    if (const tv::GameObject* last = h.get(); last && listOf(*last) == list)
      if (const std::optional<size_t> i = now.find(last)) return *i;
  std::optional<size_t> first;
  for (const size_t i : order) {
    if (now.lists[i] != list) continue;
    if (!first) first = i;
    if (shows(*now.buttons[i], *list, true)) return i;
  }
  return first.value_or(0);
}

std::vector<size_t> KeyFocus::tabStops(const Reachable& now) const {
  const std::vector<size_t> order = readingOrder(now);
  std::vector<size_t> stops;
  std::vector<const ScrollView*> entered;
  for (const size_t i : order) {
    const ScrollView* list = now.lists[i];
    if (!list || !list->boxBound) {
      stops.push_back(i);
    } else if (std::find(entered.begin(), entered.end(), list) == entered.end()) {
      entered.push_back(list);
      stops.push_back(entryOf(list, now, order));
    }
  }
  return stops;
}

void KeyFocus::update() {
  tv::InputState& in = world().input();
  release();
  if (desktopKeys && desktopKeys->blocked()) return;
  if (in.pointerDown) shown_ = false;
  // Nothing to follow until a key comes.
  if (!in.key && !shown_ && !focused_ && !toolFocus_) return;
  const Reachable now = reachable();
  keepFocus(now);
  if (in.key && handle(*in.key, now)) in.key.reset();
}

void KeyFocus::keepFocus(const Reachable& now) {
  if (toolFocus_) {
    const std::vector<BarButton> bar = tools();
    if (std::any_of(bar.begin(), bar.end(),
                    [&](const BarButton& t) { return t.label == *toolFocus_; }))
      return;
    toolFocus_.reset();
  }
  if (tv::GameObject* f = focused_.get(); f && now.find(f)) return;
  // Back to the button it left, once the pop-up over it has gone.
  if (tv::GameObject* back = left_.get(); back && now.find(back)) {
    focused_ = left_;
    left_.reset();
    return;
  }
  if (focused_) left_ = focused_;
  focused_.reset();
  // A ring in view stays in view: on the new screen it starts on its default button (the
  // question's OK, which Enter is without a ring too), else at the top.
  if (!shown_) return;
  for (const tv::Handle<tv::GameObject>& d : defaultButtons)
    if (tv::GameObject* go = d.get(); go && now.find(go)) {
      moveTo(go);
      return;
    }
  const std::vector<size_t> order = readingOrder(now);
  if (!order.empty()) moveTo(now.buttons[order.front()]);
}

bool KeyFocus::handle(const tv::KeyPress& k, const Reachable& now) {
  const tv::FocusMove m = tv::focusMove(k);
  const std::optional<size_t> at = now.find(focused_.get());
  const std::vector<BarButton> bar = tools();
  if (m == tv::FocusMove::next || m == tv::FocusMove::previous) {
    // On from the button last tapped, or else from the first (Shift: the last); from an item
    // of a list, on from the whole list. The developer tool bar's buttons, along the screen's
    // top, come first: numbered after the reachable buttons.
    const size_t n = now.buttons.size();
    std::vector<size_t> stops;
    std::optional<size_t> from = at;
    for (size_t b = 0; b < bar.size(); ++b) {
      if (toolFocus_ && bar[b].label == *toolFocus_) from = n + b;
      if (bar[b].enabled || from == n + b) stops.push_back(n + b);
    }
    const std::vector<size_t> buttons = tabStops(now);
    stops.insert(stops.end(), buttons.begin(), buttons.end());
    if (at && now.lists[*at])
      for (const size_t stop : buttons)
        if (now.lists[stop] == now.lists[*at]) from = stop;
    const std::optional<size_t> next = tv::tabStep(stops, from, m == tv::FocusMove::previous);
    shown_ = true;
    if (next && *next >= n)
      moveToTool(bar[*next - n].label);
    else if (next)
      moveTo(now.buttons[*next]);
    return true;
  }
  if (shown_ && toolFocus_) return handleTool(m, bar);
  if (!shown_ || !at) return false;
  tv::GameObject* on = now.buttons[*at];
  if (Slider* slider = on->getComponent<Slider>()) {
    // The arrows the way it runs move it, further with Shift; the others go on as elsewhere.
    if (const std::optional<int> way = sliderWay(*slider, m)) {
      slider->Step(*way * (k.shift ? kSliderShiftSteps : 1));
      return true;
    }
    // Enter and Space press nothing here, and go nowhere else either.
    if (m == tv::FocusMove::press) return true;
  }
  if (m == tv::FocusMove::press) {
    press(on);
    return true;
  }
  // The arrows are the selected layer's while one can move.
  if (const std::optional<tv::Vec2> dir = arrow(m);
      dir && !(desktopKeys && desktopKeys->movable())) {
    if (const std::optional<size_t> to = arrowStep(now, *at, *dir)) moveTo(now.buttons[*to]);
    return true;
  }
  return false;
}

std::optional<size_t> KeyFocus::arrowStep(const Reachable& now, size_t from, tv::Vec2 dir) const {
  // Within a list the arrows walk on to items scrolled out of view (which scroll in); from
  // elsewhere they lead only to what shows.
  std::vector<size_t> kept;
  std::vector<tv::Rect> rects;
  size_t start = 0;
  for (size_t i = 0; i < now.buttons.size(); ++i) {
    const ScrollView* list = now.lists[i];
    if (list && list != now.lists[from] && !shows(*now.buttons[i], *list, false)) continue;
    if (i == from) start = kept.size();
    kept.push_back(i);
    rects.push_back(now.rects[i]);
  }
  const std::optional<size_t> to = tv::nearestToward(rects, start, dir);
  return to ? std::optional<size_t>(kept[*to]) : std::nullopt;
}

bool KeyFocus::handleTool(tv::FocusMove m, const std::vector<BarButton>& bar) {
  const auto at = std::find_if(bar.begin(), bar.end(),
                               [&](const BarButton& t) { return t.label == *toolFocus_; });
  if (at == bar.end()) return false;
  if (m == tv::FocusMove::press) {
    if (tv::Gui* gui = world().service<tv::Gui>(); gui && at->enabled) gui->pressByKey(at->label);
    return true;
  }
  // Left and right go along the bar to the next button that can be pressed, and stop at its
  // ends; the arrows stay the selected layer's while one can move.
  if (!arrow(m) || (desktopKeys && desktopKeys->movable())) return false;
  const auto pressable = [](const BarButton& t) { return t.enabled; };
  if (m == tv::FocusMove::left) {
    const auto before = std::find_if(std::make_reverse_iterator(at), bar.rend(), pressable);
    if (before != bar.rend()) moveToTool(before->label);
  } else if (m == tv::FocusMove::right) {
    const auto after = std::find_if(std::next(at), bar.end(), pressable);
    if (after != bar.end()) moveToTool(after->label);
  }
  return true;
}

void KeyFocus::moveToTool(const std::string& label) {
  toolFocus_ = label;
  focused_.reset();
  left_.reset();
}

void KeyFocus::moveTo(tv::GameObject* button) {
  focused_ = tv::handleOf(button);
  toolFocus_.reset();
  left_.reset();
  const ScrollView* in = listOf(*button);
  if (!in) return;
  std::erase_if(lastInList_, [&](const tv::Handle<tv::GameObject>& h) {
    const tv::GameObject* last = h.get();
    return !last || listOf(*last) == in;
  });
  lastInList_.push_back(tv::handleOf(button));
  const auto* box = button->getComponent<tv::Collider2D>();
  for (ScrollView* list : desktopKeys->lists)
    if (box && list == in) list->Reveal(box->bounds());
}

void KeyFocus::press(tv::GameObject* button) {
  OnButton* buttons = buttons_.get();
  if (!buttons) return;
  // Down now and up in the next frame, as a quick tap goes, so the button shows its press.
  pressed_ = tv::handleOf(button);
  buttons->onDown(button);
}

void KeyFocus::release() {
  tv::GameObject* b = pressed_.get();
  pressed_.reset();
  OnButton* buttons = buttons_.get();
  if (!b || !buttons) return;
  buttons->onUp(b);
  // A button that went away meanwhile is not tapped.
  if (!reachable().find(b)) return;
  buttons->onUpOver(b);
  buttons->onUpOverStay(b);
  buttons->onClick(b);
}

void KeyFocus::markSlider(tv::GameObject* ringed) {
  Slider* now = ringed ? ringed->getComponent<Slider>() : nullptr;
  if (Slider* before = slider_.get(); before && before != now) before->keyFocused = false;
  if (now) now->keyFocused = true;
  slider_ = tv::handleOf(now);
}

tv::Routine KeyFocus::placeRing() {
  for (;;) {
    // After every update of the frame, so the ring stands where the button was laid out.
    if (tv::SpriteRenderer* ring = ring_.get()) {
      tv::GameObject* f = focused_.get();
      const bool blocked = desktopKeys && desktopKeys->blocked();
      const std::optional<Outline> around = f ? outlineOf(*f) : std::nullopt;
      const tv::Camera* cam = f ? tv::Camera::drawing(world(), f->layer()) : nullptr;
      const bool show = shown_ && !blocked && around && cam && reachable().find(f).has_value();
      ring->gameObject().setActive(show);
      // The tool bar draws its own outline, in its own pass.
      if (tv::Gui* gui = world().service<tv::Gui>())
        gui->setFocus(shown_ && !blocked ? toolFocus_ : std::nullopt);
      markSlider(show ? f : nullptr);
      if (show) {
        const tv::Camera* ui = interfaceCamera.get();
        const float scale = ui ? cam->orthographicSize() / ui->orthographicSize() : 1.0f;
        look_.place(*ring, around->box, around->radius, f->transform().position().z - kRingAhead,
                    f->layer(), *cam, scale);
      }
    }
    co_await tv::nextFrame();
  }
}

}  // namespace tarvik
