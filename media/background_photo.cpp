#include "media/background_photo.h"

#include "canvas/image.h"
#include "platform/core/log.h"
#include "platform/physics/colliders.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

namespace tarvik {

template <class C>
void renewCollider(tv::SpriteRenderer& image) {
  tv::GameObject& go = image.gameObject();
  for (tv::Collider2D* old : go.getComponents<tv::Collider2D>()) {
    old->setEnabled(false);
    go.destroyComponent(old);
  }
  go.addComponent<C>();
}

template void renewCollider<tv::PolygonCollider2D>(tv::SpriteRenderer&);
template void renewCollider<tv::BoxCollider2D>(tv::SpriteRenderer&);

void placeBackground(tv::SpriteRenderer& image, float s) {
  tv::Transform& t = image.transform();
  t.setLocalScale({s, s, s});
  t.setLocalPosition({0, 1.1f, 1});
  t.setEulerAngles(tv::Vec3::zero());
}

void resetBackgroundLayer(tv::SpriteRenderer& image) {
  if (Image* layer = image.getComponent<Image>()) {
    layer->tool = Tool::autoSelect;
    layer->SetMaskDefault();
  } else {
    tv::logError("background '" + image.gameObject().name() + "' has no Image component");
  }
}

}  // namespace tarvik
