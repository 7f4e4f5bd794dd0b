/*
 * Turns a newly set sprite into a background layer ready for work. Both photo sources set the
 * sprite first, then renew the collider, place the layer and reset its tool and mask, because the
 * collider and the placement both take their size from the sprite.
 */
#include "media/background_photo.h"

#include <algorithm>
#include <cmath>

#include "canvas/image.h"
#include "input/canvas_view.h"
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

// The template's body is in this source file, so only the kinds instantiated here link; another
// collider kind needs its own line.
template void renewCollider<tv::PolygonCollider2D>(tv::SpriteRenderer&);
template void renewCollider<tv::BoxCollider2D>(tv::SpriteRenderer&);

void placeBackground(tv::SpriteRenderer& image, float s) {
  CanvasView* view = image.world().findObjectOfType<CanvasView>();
  if (view && image.sprite()) {
    const tv::Rect r = image.sprite()->rect();
    const float ppu = image.sprite()->pixelsPerUnit();
    const tv::Vec3 parent =
        image.transform().parent() ? image.transform().parent()->lossyScale() : tv::Vec3::one();
    // The size passed is the photo's at local scale 1: 512 by 256 pixels at 100 per unit, under an
    // unscaled parent, is 5.12 by 2.56. The result can only lower s.
    if (const auto fit = view->FitScale(
            {r.width / ppu * std::abs(parent.x), r.height / ppu * std::abs(parent.y)}))
      s = std::min(s, *fit);
  }
  tv::Transform& t = image.transform();
  t.setLocalScale({s, s, s});
  t.setLocalPosition({0, 1.1f, 1});
  t.setEulerAngles(tv::Vec3::zero());
  if (view) view->Placed(image.worldBounds());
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
