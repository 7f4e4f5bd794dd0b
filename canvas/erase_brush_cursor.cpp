/*
 * Hides the brush ring or fits it to the layer being erased, afresh at every update. The eraser's
 * open layer gives rotation and scale, its mask the size of a pixel, and sizeBrush the radius;
 * nothing is written back. Position and rotation go on this object, the size on its child ring.
 */
#include "canvas/erase_brush_cursor.h"

#include <cmath>

#include "canvas/erase_image.h"
#include "input/slider.h"
#include "platform/render/camera.h"
#include "platform/render/renderers.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

namespace tarvik {

void EraseBrushCursor::update() {
  if (!eraser || !ring) return;
  const tv::SpriteRenderer* layer = eraser->imageRenderer.get();
  const tv::InputState& in = world().input();
  const bool sizing = slider && (slider->holdHandle || slider->keyFocused);
  const bool stroking = eraser->erase && in.pointerHeld && eraser->cameraView;
  if (!layer || !layer->sprite() || !eraser->texture || !(sizing || stroking)) {
    ring->setActive(false);
    return;
  }
  const tv::Transform& t = layer->transform();
  const tv::Vec3 at = stroking
                          ? eraser->cameraView->screenToWorldPoint({in.pointer.x, in.pointer.y, 0})
                          : t.position();
  // One mask pixel in world units, across and along the layer: the mask covers the sprite.
  const tv::Sprite& sprite = *layer->sprite();
  const tv::Vec3 lossy = t.lossyScale();
  // A sprite 512 pixels wide at 100 pixels per unit and scale 1, under a 256 pixel mask, gives
  // 5.12 / 256 = 0.02 units per mask pixel, so radius 10 makes a ring 0.4 units across. A mirrored
  // layer has a negative scale, hence the absolute value.
  const float perPixelX = sprite.rect().width / sprite.pixelsPerUnit() * std::fabs(lossy.x) /
                          static_cast<float>(eraser->texture->width());
  const float perPixelY = sprite.rect().height / sprite.pixelsPerUnit() * std::fabs(lossy.y) /
                          static_cast<float>(eraser->texture->height());
  const float diameter = 2.0f * static_cast<float>(eraser->sizeBrush);
  transform().setPosition({at.x, at.y, depth});
  transform().setRotationZ(t.rotationZ());
  ring->transform().setLocalScale(
      {diameter * perPixelX / ringDiameter, diameter * perPixelY / ringDiameter, 1.0f});
  ring->setActive(true);
}

}  // namespace tarvik
