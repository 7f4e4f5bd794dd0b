// Position, rotation about z and scale of a game object, relative to its parent.
// World matrix = parent x T x Rz x S. The world matrix is kept until this transform or one
// above it changes (drawing and hit tests ask for it many times a frame); like the rest of
// the scene, it is read on the main thread only.
#pragma once

#include <cmath>
#include <vector>

#include "platform/core/math.h"

namespace tv {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}

  GameObject& gameObject() const { return owner_; }

  // Setters refuse values that are not finite (logged, the old value kept): one NaN would
  // spread through every matrix below the object and to whatever is drawn or saved from it.
  Vec3 localPosition() const { return localPosition_; }
  void setLocalPosition(Vec3 p) {
    if (finite(p, "position")) {
      localPosition_ = p;
      changed();
    }
  }
  // Local rotation about z in degrees, counter-clockwise, as set.
  float localRotationZ() const { return localRotation_; }
  void setLocalRotationZ(float degrees) {
    if (finite(Vec3(degrees, 0, 0), "rotation")) {
      localRotation_ = degrees;
      changed();
    }
  }
  Vec3 localScale() const { return localScale_; }
  void setLocalScale(Vec3 s) {
    if (finite(s, "scale")) {
      localScale_ = s;
      changed();
    }
  }

  Vec3 position() const;
  void setPosition(Vec3 world);
  // World rotation about z, read back in [0, 360).
  float rotationZ() const;
  void setRotationZ(float degrees);
  // World Euler angles: (0, 0, rotationZ()).
  Vec3 eulerAngles() const { return {0, 0, rotationZ()}; }
  void setEulerAngles(Vec3 e) { setRotationZ(e.z); }
  // World scale as it reaches the object, with rotation taken out.
  Vec3 lossyScale() const;

  Mat4 localMatrix() const;
  Mat4 localToWorldMatrix() const;
  // Changes whenever the world matrix may have: this transform's values or parent, or those
  // of one above it. Equal stamps of one transform mean an equal world matrix.
  uint64_t worldStamp() const;
  Mat4 worldToLocalMatrix() const { return localToWorldMatrix().inverseAffine(); }
  Vec3 transformPoint(Vec3 local) const { return localToWorldMatrix().transformPoint(local); }
  Vec3 inverseTransformPoint(Vec3 world) const {
    return worldToLocalMatrix().transformPoint(world);
  }

  Transform* parent() const { return parent_; }
  // Re-parents; by default keeps world position, rotation and scale. nullptr detaches.
  // The object becomes the new parent's last child.
  void setParent(Transform* newParent, bool worldPositionStays = true);
  void detach() { setParent(nullptr); }
  const std::vector<Transform*>& children() const { return children_; }
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* child(int i) const { return children_.at(static_cast<size_t>(i)); }
  int siblingIndex() const;
  bool isChildOf(const Transform* ancestor) const;

 private:
  friend class World;
  friend class GameObject;
  bool finite(Vec3 v, const char* what) const {
    if (std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z)) return true;
    refuseNonFinite(what);
    return false;
  }
  void refuseNonFinite(const char* what) const;
  // Counts a change of the local values, here and in the world's count of all changes.
  void changed();
  // Sum of rotations up the chain, unwrapped.
  float worldRotationRaw() const;
  // Sets local rotation and scale from a local matrix.
  void decompose(const Mat4& local, float rotationHint);

  GameObject& owner_;
  uint64_t changes_ = 0;  // counts changes of the local values
  // What worldStamp() last saw: the local values' count, the parent and its stamp.
  mutable uint64_t seenChanges_ = ~uint64_t{0};
  mutable const Transform* seenParent_ = nullptr;
  mutable uint64_t seenParentStamp_ = 0;
  mutable uint64_t worldStamp_ = 0;
  // The world's count of transform changes when worldStamp_ was last found current: while it
  // stands, no transform anywhere changed, so neither did this one's stamp.
  mutable uint64_t checkedAt_ = 0;
  // The world matrix as of stamp worldMatrixStamp_ (none yet while it is 0).
  mutable Mat4 worldMatrix_;
  mutable uint64_t worldMatrixStamp_ = 0;
  Vec3 localPosition_;
  float localRotation_ = 0;
  Vec3 localScale_{1, 1, 1};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
};

}  // namespace tv
