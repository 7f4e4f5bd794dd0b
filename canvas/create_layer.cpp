/*
 * Turns a picture into a selected layer, reusing a hidden object where one exists. A reused object
 * still carries its former placement, picture, outline, tool and mask, so CreateNewLayer resets
 * each of them after PoolingObject hands it over.
 */
#include "canvas/create_layer.h"

#include "canvas/control_item.h"
#include "canvas/image.h"
#include "platform/core/log.h"
#include "platform/physics/colliders.h"
#include "platform/render/renderers.h"
#include "platform/render/sprite.h"
#include "platform/scene/world.h"

namespace tarvik {

void CreateLayer::awake() {
  controlItem = getComponent<ControlItem>();
}

tv::GameObject* CreateLayer::CreateNewLayer(const tv::TexturePtr& image) {
  if (!image) {
    tv::logError("CreateLayer: no picture for a new layer");
    return nullptr;
  }
  if (!controlItem || !controlItem->mainBG) {
    tv::logError("CreateLayer: no layer controller or background to put a layer on");
    return nullptr;
  }
  // Runs after the checks, so a refused call leaves the deselection timer alone.
  controlItem->AutoTurnOffItem();
  tv::GameObject* layer = PoolingObject(listLayer);

  tv::Transform& t = layer->transform();
  // With no parent, the local scale set below is also the world scale.
  t.detach();
  t.setRotationZ(0);
  t.setLocalScale(tv::Vec3::one());
  t.setPosition(tv::Vec3::zero());
  // Keeping the world placement shows the layer at scale 1, unrotated, on the origin,
  // however the background is placed.
  t.setParent(&controlItem->mainBG->transform());

  auto* sr = layer->getComponent<tv::SpriteRenderer>();
  tv::SpritePtr sprite = tv::Sprite::fromTexture(image);
  sr->setSprite(sprite);
  layer->setLayer(gameObject().layer());
  // Comes after the sprite and position are set, since selecting hands the renderer to the frame
  // and changes the layer's depth.
  controlItem->SetItemControl(layer);
  // A new pick shape for the new picture (the outline is traced once per picture).
  if (sprite) layer->getComponent<tv::PolygonCollider2D>()->setPaths(outlines_.outline(*sprite));

  auto* img = layer->getComponent<Image>();
  img->SetToolDefault();
  img->SetMaskDefault();
  controlItem->setTool(img->tool);
  return layer;
}

tv::GameObject* CreateLayer::PoolingObject(std::vector<tv::Handle<tv::GameObject>>& listSave) {
  tv::GameObject* found = nullptr;
  for (const auto& h : listSave) {
    tv::GameObject* go = h.get();
    // Tests the object's own flag, so a layer hidden only through its parent is not taken. The
    // loop runs on after a match: with the first and third hidden, the third is reused.
    if (go && !go->activeSelf()) found = go;
  }
  if (!found) {
    found = world().createObject("NewLayer");
    auto* sr = found->addComponent<tv::SpriteRenderer>();
    found->addComponent<tv::PolygonCollider2D>();
    found->addComponent<Image>();
    sr->setSharedMaterial(eraseMaterial);
    listSave.push_back(tv::handleOf(found));
  }
  found->setActive(true);
  return found;
}

}  // namespace tarvik
