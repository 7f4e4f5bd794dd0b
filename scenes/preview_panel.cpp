/*
 * Builds the panel once, hidden, and leaves its arrangement to a layout callback.
 * buildPreviewPanel creates the pieces with provisional places and sizes, gives the buttons to the
 * menu and the picture to takePhoto, then registers a callback that runs arrangePreview and
 * publishes the picture's area for toasts. The scene's world, menu, takePhoto, canvasGate and
 * layout must exist beforehand, because the build dereferences them. The toast layer must also be
 * there already, or messages are not tied to this panel.
 */
#include "scenes/preview_panel.h"

#include "app/canvas_gate.h"
#include "app/menu.h"
#include "input/fit_sprite.h"
#include "media/take_photo.h"
#include "platform/physics/colliders.h"
#include "platform/scene/world.h"
#include "scenes/art_shelf.h"
#include "scenes/layout_director.h"
#include "scenes/main_scene.h"
#include "scenes/scene_art.h"
#include "scenes/toast_layer.h"
#include "scenes/ui_kit.h"

namespace tarvik {

namespace {

// Interface units. The same values size the bars and are subtracted from the picture's area, so
// the two stay in step.
constexpr float kTopHeight = 0.9f, kBottomHeight = 1.6f, kSideWidth = 3.2f;
constexpr float kMargin = 0.25f;  // around the picture
constexpr tv::Vec2 kPill{2.4f, 0.9f};

// Borrowed pointers to the pieces that move with the layout. The layout callback keeps a copy, so
// the panel's objects must outlive that callback.
struct PreviewPieces {
  tv::Transform* shield;
  FitSprite* picture;
  tv::Transform* top;
  tv::GameObject* topFill;
  tv::Transform* close;
  tv::Transform* bar;
  tv::Transform* barFill;
  tv::Transform* share;
  tv::Transform* save;
};

// Keeps z, which the build step chose to order the pieces from back to front.
void at(tv::Transform& t, float x, float y) {
  t.setLocalPosition({x, y, t.localPosition().z});
}

// Portrait: Close on a bar at the top, Share and Save on a bar at the foot. Landscape: all three
// on a panel at the right. The picture fits whole between them.
void arrangePreview(const PreviewPieces& p, const ScreenLayout& l) {
  const tv::Vec2 h = l.half;
  p.shield->setLocalScale({2 * h.x, 2 * h.y, 1});
  if (l.portrait()) {
    p.topFill->setActive(true);
    at(*p.top, 0, h.y - kTopHeight / 2);
    ui::fillArea(p.topFill->transform(), {-h.x, -kTopHeight / 2, 2 * h.x, kTopHeight});
    at(*p.close, -h.x + 0.55f, 0);
    at(*p.bar, 0, -h.y + kBottomHeight / 2);
    ui::fillArea(*p.barFill, {-h.x, -kBottomHeight / 2, 2 * h.x, kBottomHeight});
    // The pills are 2.4 wide, so centres at -1.3 and 1.3 leave a gap of 0.2 between them.
    at(*p.share, -1.3f, 0);
    at(*p.save, 1.3f, 0);
    // With half = (2.8125, 5) this gives x -2.5625, y -3.15, width 5.125 and height 7. The upper
    // edge is then 3.85, one margin below the top bar, which starts at 4.1.
    p.picture->area = {-h.x + kMargin, -h.y + kBottomHeight + kMargin, 2 * (h.x - kMargin),
                       2 * h.y - kTopHeight - kBottomHeight - 2 * kMargin};
  } else {
    const float x = h.x - kSideWidth / 2;
    // The side panel's fill spans the full height and already lies behind Close.
    p.topFill->setActive(false);
    at(*p.top, x, h.y - kTopHeight / 2);
    at(*p.close, 0, 0);
    // At y = 0 the bar shares the view's vertical centre, so its children's offsets can be counted
    // from -h.y directly.
    at(*p.bar, x, 0);
    ui::fillArea(*p.barFill, {-kSideWidth / 2, -h.y, kSideWidth, 2 * h.y});
    at(*p.share, 0, -h.y + 2.0f);
    at(*p.save, 0, -h.y + 0.85f);
    // Only the width gives way to the side panel; the right edge ends one margin short of it.
    p.picture->area = {-h.x + kMargin, -h.y + kMargin, 2 * (h.x - kMargin) - kSideWidth,
                       2 * (h.y - kMargin)};
  }
  // Must follow the change of area, which Fit works from.
  p.picture->Fit();
}

}  // namespace

void buildPreviewPanel(MainScene& s) {
  tv::World& w = *s.world;
  Menu& m = *s.menu;
  // In front of every screen, behind the pop-up.
  tv::GameObject* panel = w.createObject("previewPanel");
  panel->setLayer(kLayerUi);
  panel->transform().setPosition(kUiCentre + tv::Vec3{0, 0, -3});

  // Smaller z is nearer: shield 0.2, picture 0.1, bars -0.05. The bar fills sit 0.02 behind their
  // bars, still in front of the picture.
  tv::SpriteRenderer* shield =
      ui::fill(w, *panel, "previewShield", ui::kNight, ui::kFullView, {0, 0, 0.2f});
  // One unit square in local units, so the scale set in arrangePreview stretches the collider
  // together with the fill.
  shield->gameObject().addComponent<tv::BoxCollider2D>()->setSize({1, 1});
  tv::SpriteRenderer* shown = ui::picture(w, *panel, "showImage", nullptr, {0, 0, 0.1f});
  auto* fit = shown->gameObject().addComponent<FitSprite>();

  tv::GameObject* top = ui::node(w, *panel, "previewTop", {0, 0, -0.05f});
  tv::GameObject* topFill =
      &ui::fill(w, *top, "previewTopFill", ui::kBar, {1, 1}, {0, 0, 0.02f})->gameObject();
  const tv::Vec2 round{0.9f, 0.9f};
  ui::ButtonLook close =
      ui::barButton(art::sprite(art::shelf(w).disc(0.8f, ui::kSurface, 0.02f, ui::kSurfaceRim)),
                    round, ui::icon::kClose, "", "");
  // barButton raises the icon to make room for a caption; this button has none, so the icon
  // returns to the centre.
  close.iconAt = {0, 0};
  m.buttonExitPreview = ui::button(w, *top, "buttonExitPreview", tv::Vec3::zero(), close);

  tv::GameObject* bottom = ui::node(w, *panel, "previewBottom", {0, 0, -0.05f});
  tv::SpriteRenderer* barFill =
      ui::fill(w, *bottom, "previewBottomFill", ui::kBar, {1, 1}, {0, 0, 0.02f});
  m.buttonShareImage = ui::button(w, *bottom, "buttonShareImage", tv::Vec3::zero(),
                                  ui::pill(w, kPill, ui::kSurface, ui::kSurfaceRim, ui::kText,
                                           ui::icon::kShare, "share", "Share", 0.28f));
  m.buttonSaveDisk = ui::button(w, *bottom, "buttonSaveDisk", tv::Vec3::zero(),
                                ui::pill(w, kPill, ui::kAccent, ui::kAccentDeep, ui::kInk,
                                         ui::icon::kDownload, "save", "Save", 0.28f));
  panel->setActive(false);

  s.takePhoto->showImage = shown;
  // The second caller of Fit besides arrangePreview: a new picture needs fitting even when the
  // layout has not changed.
  s.takePhoto->onShown = [fit] { fit->Fit(); };
  s.canvasGate->covers.push_back(tv::handleOf(panel));
  const PreviewPieces pieces{&shield->transform(),
                             fit,
                             &top->transform(),
                             topFill,
                             &m.buttonExitPreview->transform(),
                             &bottom->transform(),
                             &barFill->transform(),
                             &m.buttonShareImage->transform(),
                             &m.buttonSaveDisk->transform()};
  // Shared with the toast's callback, so the rectangle stays alive for both sides.
  const std::shared_ptr<tv::Rect> content = toastArea(s, *panel);
  s.layout->onLayout([pieces, content](const ScreenLayout& l) {
    // Order matters: this sets the picture's area, which the next step converts to screen pixels.
    arrangePreview(pieces, l);
    *content = l.toScreen(pieces.picture->area);
  });
}

}  // namespace tarvik
