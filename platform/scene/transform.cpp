#include "platform/scene/transform.h"

#include <algorithm>
#include <utility>

#include "platform/core/float_util.h"
#include "platform/core/log.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

namespace tv {

Mat4 Transform::localMatrix() const {
  return Mat4::trs(localPosition_, localRotation_, localScale_);
}

void Transform::changed() {
  ++changes_;
  owner_.world().noteTransformChanged(*this);
}

uint64_t Transform::worldStamp() const {
  const uint64_t now = owner_.world().transformChanges();
  if (checkedAt_ == now) return worldStamp_;
  const uint64_t parentStamp = parent_ ? parent_->worldStamp() : 0;
  if (seenChanges_ != changes_ || seenParent_ != parent_ || seenParentStamp_ != parentStamp) {
    seenChanges_ = changes_;
    seenParent_ = parent_;
    seenParentStamp_ = parentStamp;
    ++worldStamp_;
  }
  checkedAt_ = now;
  return worldStamp_;
}

Mat4 Transform::localToWorldMatrix() const {
  const uint64_t stamp = worldStamp();
  if (worldMatrixStamp_ == stamp) return worldMatrix_;
  Mat4 m = localMatrix();
  for (const Transform* p = parent_; p; p = p->parent_) m = p->localMatrix() * m;
  worldMatrix_ = m;
  worldMatrixStamp_ = stamp;
  return m;
}

Vec3 Transform::position() const {
  if (!parent_) return localPosition_;
  return parent_->localToWorldMatrix().transformPoint(localPosition_);
}

void Transform::refuseNonFinite(const char* what) const {
  logWarning("Transform: '" + owner_.name() + "' keeps its " + what +
             ": the new one is not a finite number");
}

void Transform::setPosition(Vec3 world) {
  setLocalPosition(parent_ ? parent_->worldToLocalMatrix().transformPoint(world) : world);
}

float Transform::worldRotationRaw() const {
  float r = localRotation_;
  for (const Transform* p = parent_; p; p = p->parent_) r += p->localRotation_;
  return r;
}

float Transform::rotationZ() const {
  return wrapDegrees(worldRotationRaw());
}

void Transform::setRotationZ(float degrees) {
  setLocalRotationZ(parent_ ? degrees - parent_->worldRotationRaw() : degrees);
}

namespace {
// Diagonal of R(-rotation) x M for the upper 2x2 (and z) of M.
Vec3 unrotatedDiagonal(const Mat4& m, float rotationDegrees) {
  const float rad = rotationDegrees * kDeg2Rad;
  const float c = std::cos(rad), s = std::sin(rad);
  // R(-a) = [[c, s], [-s, c]]
  const float xx = c * m.at(0, 0) + s * m.at(1, 0);
  const float yy = -s * m.at(0, 1) + c * m.at(1, 1);
  return {xx, yy, m.at(2, 2)};
}
}  // namespace

void Transform::decompose(const Mat4& m, float rotationHint) {
  // Split the 2x2 part into R(angle) x S. Without a mirror the angle is the hint the rotation
  // chain gives; a mirror goes on the axis the object was already mirrored on (y by default).
  const float det = m.at(0, 0) * m.at(1, 1) - m.at(0, 1) * m.at(1, 0);
  const float len0 = std::sqrt(m.at(0, 0) * m.at(0, 0) + m.at(1, 0) * m.at(1, 0));
  const float len1 = std::sqrt(m.at(0, 1) * m.at(0, 1) + m.at(1, 1) * m.at(1, 1));
  float angle;
  float sx, sy;
  if (len0 == 0.0f && len1 == 0.0f) {
    angle = rotationHint;
    sx = sy = 0;
  } else if (det >= 0.0f || localScale_.x >= 0.0f) {
    angle = len0 > 0 ? std::atan2(m.at(1, 0), m.at(0, 0)) * kRad2Deg
                     : std::atan2(-m.at(0, 1), m.at(1, 1)) * kRad2Deg;
    sx = len0;
    sy = det >= 0.0f ? len1 : -len1;
  } else {
    angle = std::atan2(-m.at(1, 0), -m.at(0, 0)) * kRad2Deg;
    sx = -len0;
    sy = len1;
  }
  // Keep the hint's turn count so a rotation chain reads back as it was set.
  const float turns = std::round((rotationHint - angle) / 360.0f);
  setLocalRotationZ(angle + turns * 360.0f);
  setLocalScale({sx, sy, m.at(2, 2)});
}

Vec3 Transform::lossyScale() const {
  return unrotatedDiagonal(localToWorldMatrix(), worldRotationRaw());
}

int Transform::siblingIndex() const {
  const auto& list = parent_ ? parent_->children_ : std::as_const(owner_.world()).rootTransforms();
  auto it = std::find(list.begin(), list.end(), this);
  return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

bool Transform::isChildOf(const Transform* ancestor) const {
  for (const Transform* p = this; p; p = p->parent_)
    if (p == ancestor) return true;
  return false;
}

void Transform::setParent(Transform* newParent, bool worldPositionStays) {
  if (newParent && newParent->isChildOf(this)) return;  // would make a cycle
  const bool wasActive = owner_.activeInHierarchy();
  const float worldRot = worldRotationRaw();
  const Mat4 worldM = localToWorldMatrix();

  World& world = owner_.world();
  auto& oldList = parent_ ? parent_->children_ : world.rootTransforms();
  oldList.erase(std::remove(oldList.begin(), oldList.end(), this), oldList.end());
  parent_ = newParent;
  world.noteTransformChanged(*this);
  // The hierarchy order of what is shown changes (between two parents as much as to the roots).
  world.noteShownChanged();
  auto& newList = parent_ ? parent_->children_ : world.rootTransforms();
  newList.push_back(this);

  if (worldPositionStays) {
    const Mat4 local = parent_ ? parent_->worldToLocalMatrix() * worldM : worldM;
    // Under a parent of scale 0 nothing keeps its place; the local values then stay.
    setLocalPosition({local.at(0, 3), local.at(1, 3), local.at(2, 3)});
    const float localRot = worldRot - (parent_ ? parent_->worldRotationRaw() : 0.0f);
    const Mat4 parentM = parent_ ? parent_->localToWorldMatrix() : Mat4::identity();
    const float parentDet =
        parentM.at(0, 0) * parentM.at(1, 1) - parentM.at(0, 1) * parentM.at(1, 0);
    if (parentDet >= 0.0f) {
      // The world rotation reads back exactly; the scale is the closest fit to it (exact
      // unless a rotated parent is scaled unevenly, which no rotation and scale can express).
      setLocalRotationZ(localRot);
      setLocalScale(unrotatedDiagonal(local, localRot));
    } else {
      // Under a mirrored parent, keep the drawn placement.
      decompose(local, localRot);
    }
  }
  const bool nowActive = owner_.activeInHierarchy();
  if (wasActive != nowActive) world.onActiveChanged(owner_, nowActive);
}

}  // namespace tv
