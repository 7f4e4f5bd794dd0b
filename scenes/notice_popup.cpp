/*
 * Builds the one pop-up that Notice shows: a message card with Cancel and OK over a scrim that
 * fills the view. It is built once, left hidden, and handed by handle to Notice, which gets the
 * popup and its label, and to the canvas gate as a cover. Menu holds the two buttons.
 */
#include "scenes/notice_popup.h"

#include "app/canvas_gate.h"
#include "app/key_focus.h"
#include "app/menu.h"
#include "i18n/language_text.h"
#include "notice/fit_label.h"
#include "notice/notice.h"
#include "platform/physics/colliders.h"
#include "platform/scene/world.h"
#include "scenes/art_shelf.h"
#include "scenes/layout_director.h"
#include "scenes/main_scene.h"
#include "scenes/scene_art.h"
#include "scenes/ui_kit.h"

namespace tarvik {

namespace {

constexpr tv::Vec2 kNoticeCard{5.0f, 3.2f};

}  // namespace

void buildNoticePopup(MainScene& s) {
  tv::World& w = *s.world;
  Menu& m = *s.menu;
  // In front of everything on the interface's camera.
  tv::GameObject* popup = w.createObject("popUpNotice");
  popup->setLayer(kLayerUi);
  popup->transform().setPosition(kUiCentre + tv::Vec3{0, 0, -5});

  // The scrim keeps touches from the buttons behind the pop-up.
  tv::SpriteRenderer* scrim = ui::fill(w, *popup, "scrim", ui::kScrim, ui::kFullView, {0, 0, 0.2f});
  // A unit box is enough: the layout step scales the scrim's object to the whole view, and the box
  // grows with it.
  scrim->gameObject().addComponent<tv::BoxCollider2D>()->setSize({1, 1});
  tv::Transform* cover = &scrim->transform();
  s.layout->onLayout([cover](const ScreenLayout& l) {
    cover->setLocalScale({2 * l.half.x, 2 * l.half.y, 1});
  });
  ui::picture(w, *popup, "card",
              art::sprite(art::shelf(w).raisedPlate(kNoticeCard, ui::kCardRadius,
                                                    {0.16f, 0.2f, 0.17f, 1}, 0.25f)),
              {0, 0.1f, 0.1f});
  tv::TextLabel* message = ui::label(w, *popup, "text", "", "", {0, 0.75f, 0}, 0.3f, ui::kText);
  // The key comes with each show; the fit follows the text it brings.
  message->gameObject().addComponent<LanguageText>();
  // Leaves 0.25 units free on each side of the 5-unit card.
  message->gameObject().addComponent<FitLabel>()->maxWidth = kNoticeCard.x - 0.5f;

  // Buttons 2.1 wide centred at -1.15 and 1.15 leave 0.2 between them and 0.3 to the card's sides.
  m.buttonCancelPopup = ui::button(w, *popup, "buttonCancelPopup", {-1.15f, -0.8f, 0},
                                   ui::pill(w, {2.1f, 0.85f}, ui::kSurface, ui::kSurfaceRim,
                                            ui::kText, 0, "cancel", "Cancel", 0.28f));
  m.buttonOkPopup = ui::button(
      w, *popup, "buttonOkPopup", {1.15f, -0.8f, 0},
      ui::pill(w, {2.1f, 0.85f}, ui::kAccent, ui::kAccentDeep, ui::kInk, 0, "ok", "OK", 0.28f));
  // Registers OK with KeyFocus as a default button.
  s.keyFocus->defaultButtons.push_back(tv::handleOf(m.buttonOkPopup));
  popup->setActive(false);

  s.notice->popUpNotice = tv::handleOf(popup);
  s.notice->text = tv::handleOf(message);
  s.canvasGate->covers.push_back(tv::handleOf(popup));
}

}  // namespace tarvik
