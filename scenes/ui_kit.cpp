/*
 * Assembles interface pieces from a few small builders. node creates and places the object, and
 * label, iconLabel, picture and fill each add their renderer to one. pill and barButton only
 * describe a look; button turns that ButtonLook into an object with a collider, icon and caption.
 * Layout code later moves the pieces with placeAt and fillArea, which leave depth alone.
 */
#include "scenes/ui_kit.h"

#include <algorithm>

#include "i18n/language_text.h"
#include "notice/fit_label.h"
#include "platform/physics/colliders.h"
#include "platform/render/utf8.h"
#include "platform/scene/world.h"
#include "scenes/art_shelf.h"
#include "scenes/main_scene.h"
#include "scenes/scene_art.h"

namespace tarvik::ui {

// The position is local, so a piece follows its parent. The layer is fixed here; a tree meant for
// another camera needs setLayerTree after it is built.
tv::GameObject* node(tv::World& w, tv::GameObject& parent, const std::string& name, tv::Vec3 at) {
  tv::GameObject* go = w.createObject(name, &parent.transform());
  go->setLayer(kLayerUi);
  go->transform().setLocalPosition(at);
  return go;
}

// Reaches just the children present now; objects added later need their own layer set.
void setLayerTree(tv::GameObject& go, int layer) {
  go.setLayer(layer);
  for (tv::Transform* child : go.transform().children()) setLayerTree(child->gameObject(), layer);
}

tv::TextLabel* label(tv::World& w, tv::GameObject& parent, const std::string& name,
                     const std::string& key, const std::string& text, tv::Vec3 at, float size,
                     tv::Color colour, float maxWidth, bool bold, tv::TextAnchor anchor) {
  tv::GameObject* go = node(w, parent, name, at);
  auto* l = go->addComponent<tv::TextLabel>();
  l->setText(text);
  l->setCharacterSize(size);
  l->setColor(colour);
  l->setBold(bold);
  l->setAnchor(anchor);
  // Without a key the text stays as given, since nothing ties it to the language.
  if (!key.empty()) go->addComponent<LanguageText>(key);
  // A width of 0 or less leaves the label without a FitLabel, so callers must check before using
  // one.
  if (maxWidth > 0) {
    auto* fit = go->addComponent<FitLabel>();
    fit->maxWidth = maxWidth;
    fit->minPixels = kLeastTextPixels;
  }
  return l;
}

tv::TextLabel* iconLabel(tv::World& w, tv::GameObject& parent, char32_t glyph, tv::Vec3 at,
                         float size, tv::Color colour) {
  tv::GameObject* go = node(w, parent, "icon", at);
  auto* l = go->addComponent<tv::TextLabel>();
  l->setFace(tv::FontFace::icons);
  l->setText(tv::encodeUtf8(glyph));
  l->setCharacterSize(size);
  l->setColor(colour);
  l->setAnchor(tv::TextAnchor::middleCenter);
  return l;
}

// look may be null: the preview creates its picture empty and has the sprite supplied later.
tv::SpriteRenderer* picture(tv::World& w, tv::GameObject& parent, const std::string& name,
                            const tv::SpritePtr& look, tv::Vec3 at) {
  auto* r = node(w, parent, name, at)->addComponent<tv::SpriteRenderer>();
  r->setSprite(look);
  return r;
}

tv::SpriteRenderer* fill(tv::World& w, tv::GameObject& parent, const std::string& name,
                         tv::Color colour, tv::Vec2 size, tv::Vec3 at) {
  tv::GameObject* go = node(w, parent, name, at);
  go->transform().setLocalScale({size.x, size.y, 1});
  auto* r = go->addComponent<tv::SpriteRenderer>();
  // One pixel at 1 pixel per unit makes a one-unit square, so the object's scale is its size in
  // its parent's units. The pixel is white so that the renderer's colour alone decides the tint.
  r->setSprite(tv::Sprite::fromTexture(art::shelf(w).solid(tv::Color::white()), 1.0f));
  r->setColor(colour);
  return r;
}

void placeAt(tv::GameObject& go, float x, float y) {
  tv::Transform& t = go.transform();
  t.setLocalPosition({x, y, t.localPosition().z});
}

void fillArea(tv::Transform& piece, const tv::Rect& area) {
  const tv::Vec3 at = piece.localPosition();
  // A rectangle is given by its lower left corner but the sprite is placed by its centre: x 1, y
  // 2, width 4, height 6 puts the centre at (3, 5).
  piece.setLocalPosition({area.x + area.width / 2, area.y + area.height / 2, at.z});
  piece.setLocalScale({area.width, area.height, 1});
}

float coverScale(tv::Vec2 size, tv::Vec2 view) {
  // Written as a negated comparison so that NaN is caught along with zero and negative sizes; no
  // division by zero follows.
  if (!(size.x > 0) || !(size.y > 0)) return 1.0f;
  // The larger ratio fills both directions and lets the other overflow. A 4 x 3 picture in a 5.625
  // x 10 view has ratios 1.41 and 3.33; 3.33 makes it 13.3 wide and exactly 10 high.
  return std::max(view.x / size.x, view.y / size.y);
}

ButtonLook pill(tv::World& w, tv::Vec2 size, tv::Color fill, tv::Color rim, tv::Color ink,
                char32_t glyph, const std::string& key, const std::string& text, float textSize) {
  ButtonLook look;
  look.plate =
      art::sprite(art::shelf(w).plate(size, tv::theme::pillRadius(size.y), fill, kRimWidth, rim));
  look.size = size;
  look.glyph = glyph;
  look.iconSize = textSize * 1.25f;
  look.iconColour = ink;
  look.key = key;
  look.text = text;
  look.captionSize = textSize;
  look.captionColour = ink;
  const float iconRoom = glyph ? look.iconSize * 1.6f : 0.0f;
  // What is left after the icon and the rounded ends. A 2.4 x 0.9 pill with text size 0.28 has an
  // icon of 0.35 and icon room of 0.56, so the caption gets 2.4 - 0.56 - 0.63 = 1.21 units.
  look.captionWidth = size.x - iconRoom - size.y * 0.7f;
  look.captionAt = {0, 0};
  // With an icon, button() links it to the caption's FitLabel; without one, the caption stands
  // alone at the centre.
  look.inlineRow = glyph != 0;
  return look;
}

ButtonLook barButton(const tv::SpritePtr& plate, tv::Vec2 size, char32_t glyph,
                     const std::string& key, const std::string& text) {
  ButtonLook look;
  look.plate = plate;
  look.size = size;
  look.glyph = glyph;
  look.iconSize = 0.32f;
  look.iconAt = {0, 0.1f};
  look.iconColour = kText;
  look.key = key;
  look.text = text;
  look.captionSize = 0.14f;
  look.captionAt = {0, -0.23f};
  // Leaves 0.03 units free at each side of the plate.
  look.captionWidth = size.x - 0.06f;
  return look;
}

tv::GameObject* button(tv::World& w, tv::GameObject& parent, const std::string& name, tv::Vec3 at,
                       const ButtonLook& look) {
  tv::GameObject* go = node(w, parent, name, at);
  // The plate is optional; the collider below is added either way, so a button without a plate
  // keeps its touch area.
  if (look.plate) go->addComponent<tv::SpriteRenderer>()->setSprite(look.plate);
  go->addComponent<tv::BoxCollider2D>()->setSize(look.size);
  // Icon and caption in front of the plate.
  tv::TextLabel* icon = nullptr;
  if (look.glyph)
    icon = iconLabel(w, *go, look.glyph, {look.iconAt.x, look.iconAt.y, -0.01f}, look.iconSize,
                     look.iconColour);
  // Either one is enough for a caption: a key alone starts with empty text, and text alone stays
  // fixed.
  if (!look.key.empty() || !look.text.empty()) {
    tv::TextLabel* caption =
        label(w, *go, "caption", look.key, look.text, {look.captionAt.x, look.captionAt.y, -0.01f},
              look.captionSize, look.captionColour, look.captionWidth);
    // Missing when captionWidth is not positive; wrapping and the icon row are then skipped.
    if (auto* fit = caption->getComponent<FitLabel>()) {
      fit->wrap = fit->keepFirstLine = look.captionWraps;
      if (look.inlineRow && icon) fit->leadingIcon = tv::handleOf(icon);
    }
  }
  return go;
}

}  // namespace tarvik::ui
