/*
 * Keeps a selection frame aligned with a sprite renderer. SetBorder stores whom to follow and
 * shows the frame; from then on update passes that renderer to Follow, which computes four rotated
 * corners and places lines, markers and handles from them. The corner order is shared by all of
 * these, so changing it in one place shifts the others. Whichever of start and SetBorder runs
 * first builds the parts.
 */
#include "canvas/border_sprite.h"

#include <cmath>

#include "canvas/control_item.h"
#include "platform/core/float_util.h"
#include "platform/core/log.h"
#include "platform/render/sprite.h"
#include "platform/scene/world.h"

namespace tarvik {

void BorderSprite::start() {
  setUp();
}

void BorderSprite::setUp() {
  // Set-up ends by hiding the frame, so without this guard a start that comes after SetBorder
  // would hide a frame already in use and build a second set of lines.
  if (setUpDone_) return;
  setUpDone_ = true;
  for (size_t i = 0; i < line.size(); ++i) {
    tv::GameObject* go = world().createObject("line", &transform());
    tv::LineRenderer* lr = go->addComponent<tv::LineRenderer>();
    line[i] = lr;
    lr->setStartWidth(thin);
    lr->setEndWidth(thin);
    lr->setSharedMaterial(material);
    lr->material().setColor(color);
    if (root) {
      tv::GameObject* marker = world().instantiate(*root, &transform());
      marker->setActive(true);
      if (auto* sr = marker->getComponent<tv::SpriteRenderer>()) sr->setColor(color);
      roots[i] = marker;
    }
  }
  if (!root) tv::logWarning("BorderSprite: no corner marker template; corners stay unmarked");
  gameObject().setActive(false);
}

void BorderSprite::SetBorder(tv::SpriteRenderer* spriteRender, ControlItem* controller) {
  // Must precede setActive(true), because the first set-up leaves the object inactive.
  setUp();
  controlItem = controller;
  gameObject().setActive(true);
  spriteRendererFollow = tv::handleOf(spriteRender);
}

void BorderSprite::update() {
  if (const tv::SpriteRenderer* sr = spriteRendererFollow.get()) Follow(*sr);
}

void BorderSprite::Follow(const tv::SpriteRenderer& spriteRender) {
  const tv::SpritePtr& sprite = spriteRender.sprite();
  // Without a sprite there is no size to frame, so the parts stay where they were last placed.
  if (!sprite) return;
  const tv::Transform& layer = spriteRender.transform();
  // Pixels divided by pixels per unit give world units: 400 px at 100 per unit and scale 1.5 makes
  // hx = 400 / 200 * 1.5 = 3, half of the 6 units shown.
  const tv::Rect rect = sprite->rect();
  const float ppu = sprite->pixelsPerUnit();
  const tv::Vec3 lossy = layer.lossyScale();
  // Signed half extents: a flip turns the rectangle inside out, so the handles keep
  // marking the picture's own edges.
  const float hx = rect.width / (2 * ppu) * lossy.x;
  const float hy = rect.height / (2 * ppu) * lossy.y;
  tv::Vec3 pivot = layer.position();
  // Depths step away from the layer: lines at -1, markers at -1.1 and handles at -3 relative to
  // it.
  pivot.z -= 1;
  const float angle = layer.rotationZ();
  // With positive extents the order is top left, top right, bottom right, bottom left, so edge i
  // runs from c[i] to c[i + 1] and matches the order of scaleObj.
  std::array<tv::Vec3, 4> c{pivot + tv::Vec3{-hx, hy, 0}, pivot + tv::Vec3{hx, hy, 0},
                            pivot + tv::Vec3{hx, -hy, 0}, pivot + tv::Vec3{-hx, -hy, 0}};
  for (tv::Vec3& corner : c) corner = GetPositionFollowRotate(corner, pivot, angle);

  for (size_t i = 0; i < 4; ++i) {
    if (line[i]) line[i]->setPositions(c[i], c[(i + 1) % 4]);
    if (roots[i]) roots[i]->transform().setPosition(c[i] + tv::Vec3{0, 0, -0.1f});
  }
  const bool handlesShown = controlItem && !controlItem->IsTransformItem();
  for (size_t i = 0; i < 4; ++i) {
    tv::GameObject* handle = scaleObj[i];
    if (!handle) continue;
    handle->setActive(handlesShown);
    handle->transform().setPosition((c[i] + c[(i + 1) % 4]) / 2 + tv::Vec3{0, 0, -2});
    handle->transform().setRotationZ(angle);
  }

  if (!rotateObj) return;
  const tv::Vec3 s = layer.localScale();
  tv::Vec3 corner;  // the origin when the layer is squeezed flat
  // The signs pick the corner that is upper right before rotation. With x mirrored, hx is negative
  // under an unmirrored parent, so c[0] at (-hx, hy) lies on the right.
  if (s.x < 0 && s.y > 0)
    corner = c[0];
  else if (s.x > 0 && s.y > 0)
    corner = c[1];
  else if (s.x > 0 && s.y < 0)
    corner = c[2];
  else if (s.x < 0 && s.y < 0)
    corner = c[3];
  rotateObj->transform().setPosition(corner + tv::Vec3{0, 0, -2});
  rotateObj->transform().setRotationZ(angle);
  rotateObj->setActive(handlesShown);
}

tv::Vec3 BorderSprite::GetPositionFollowRotate(tv::Vec3 pos, tv::Vec3 rootPos, float angle) {
  const tv::Vec3 v = pos - rootPos;
  // The angle to the x axis comes back unsigned, so the next line negates it for points below the
  // centre. Offset (1, -1) gives -45 degrees; turned by 90 it becomes 45 at distance 1.414, which
  // is (1, 1).
  float beta = tv::unsignedAngle(tv::Vec3{v.x, v.y, 0}, tv::Vec3{1, 0, 0});
  if (pos.y < rootPos.y) beta = -beta;
  const float d = std::sqrt(v.x * v.x + v.y * v.y);
  const float rho = (beta + angle) * tv::kPi / 180.0f;
  return {rootPos.x + d * std::cos(rho), rootPos.y + d * std::sin(rho), pos.z};
}

}  // namespace tarvik
