#include "scenes/preview_panel.h"

#include "app/canvas_gate.h"
#include "app/menu.h"
#include "media/take_photo.h"
#include "platform/physics/colliders.h"
#include "platform/scene/world.h"
#include "scenes/main_scene.h"
#include "scenes/scene_art.h"
#include "scenes/ui_kit.h"

namespace tarvik {

void buildPreviewPanel(MainScene& s) {
  tv::World& w = *s.world;
  Menu& m = *s.menu;
  // In front of every screen, behind the pop-up.
  tv::GameObject* panel = w.createObject("previewPanel");
  panel->setLayer(kLayerUi);
  panel->transform().setPosition(kUiCentre + tv::Vec3{0, 0, -3});

  tv::SpriteRenderer* shield =
      ui::fill(w, *panel, "previewShield", ui::kNight, ui::kFullView, {0, 0, 0.2f});
  ui::fullScreen(*shield);
  shield->gameObject().addComponent<tv::BoxCollider2D>()->setSize({1, 1});
  tv::SpriteRenderer* shown = ui::picture(w, *panel, "showImage", nullptr, {0, 0, 0.1f});

  tv::GameObject* top = ui::anchoredGroup(
      w, *panel, "previewTop", kUiCentre + tv::Vec3{0, 4.45f, -3.05f}, s.cameraUI, Anchor::Top);
  const tv::Vec2 round{0.9f, 0.9f};
  ui::ButtonLook close = ui::barButton(
      art::sprite(art::disc(0.8f, {0.08f, 0.1f, 0.09f, 0.85f}, 0.02f, ui::kSurfaceRim)), round,
      ui::icon::kClose, "", "");
  close.iconAt = {0, 0};
  m.buttonExitPreview = ui::button(w, *top, "buttonExitPreview", {-2.25f, 0, 0}, close);

  tv::GameObject* bottom =
      ui::anchoredGroup(w, *panel, "previewBottom", kUiCentre + tv::Vec3{0, -4.2f, -3.05f},
                        s.cameraUI, Anchor::Bottom);
  ui::fill(w, *bottom, "previewBottomFill", {0.05f, 0.08f, 0.06f, 0.8f}, {ui::kFullView.x, 1.6f},
           {0, 0, 0.02f});
  m.buttonShareImage = ui::button(w, *bottom, "buttonShareImage", {-1.3f, 0, 0},
                                  ui::pill({2.4f, 0.9f}, ui::kSurface, ui::kSurfaceRim, ui::kText,
                                           ui::icon::kShare, "share", "Share", 0.28f));
  m.buttonSaveDisk = ui::button(w, *bottom, "buttonSaveDisk", {1.3f, 0, 0},
                                ui::pill({2.4f, 0.9f}, ui::kAccent, ui::kAccentDeep, ui::kInk,
                                         ui::icon::kDownload, "save", "Save", 0.28f));
  panel->setActive(false);

  s.takePhoto->showImage = shown;
  s.canvasGate->covers.push_back(tv::handleOf(panel));
}

}  // namespace tarvik
