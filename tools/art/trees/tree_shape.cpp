#include "tools/art/trees/tree_shape.h"

#include <algorithm>
#include <cmath>

#include "tools/art/paint/noise.h"

namespace tarvik::art {

using tv::Vec2;

namespace {

// A smooth line through the control points (Catmull-Rom), `steps` points per span.
Polygon smoothLine(const Polygon& ctrl, int steps) {
  Polygon out;
  if (ctrl.size() < 2) return ctrl;
  for (size_t i = 0; i + 1 < ctrl.size(); ++i) {
    const Vec2 p0 = ctrl[i == 0 ? 0 : i - 1], p1 = ctrl[i], p2 = ctrl[i + 1],
               p3 = ctrl[std::min(i + 2, ctrl.size() - 1)];
    for (int k = 0; k < steps; ++k) {
      const float t = static_cast<float>(k) / static_cast<float>(steps);
      const float t2 = t * t, t3 = t2 * t;
      out.push_back((p1 * 2.0f + (p2 - p0) * t + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * t2 +
                     (p1 * 3.0f - p0 - p2 * 3.0f + p3) * t3) *
                    0.5f);
    }
  }
  out.push_back(ctrl.back());
  return out;
}

Polygon bezierLine(Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, int n) {
  Polygon out;
  for (int i = 0; i <= n; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(n), u = 1 - t;
    out.push_back(p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) +
                  p3 * (t * t * t));
  }
  return out;
}

// Cumulative lengths along a line, normalised to [0, 1].
std::vector<float> arcShares(const Polygon& line) {
  std::vector<float> s(line.size(), 0.0f);
  for (size_t i = 1; i < line.size(); ++i) s[i] = s[i - 1] + (line[i] - line[i - 1]).magnitude();
  const float total = std::max(s.back(), 1e-6f);
  for (float& v : s) v /= total;
  return s;
}

// Point, direction and radius of a limb at length share t.
struct Station {
  Vec2 point, dir;
  float radius;
};
Station stationAt(const Limb& limb, float t) {
  const auto s = arcShares(limb.line);
  size_t i = 1;
  while (i + 1 < s.size() && s[i] < t) ++i;
  const float span = std::max(s[i] - s[i - 1], 1e-6f);
  const float f = std::clamp((t - s[i - 1]) / span, 0.0f, 1.0f);
  const Vec2 a = limb.line[i - 1], b = limb.line[i];
  Vec2 dir = b - a;
  const float len = std::max(dir.magnitude(), 1e-6f);
  return {a + (b - a) * f, dir / len,
          limb.radius[i - 1] + (limb.radius[i] - limb.radius[i - 1]) * f};
}

Limb taperedLimb(Polygon line, float r0, float r1, int order, float flare = 0) {
  Limb limb;
  limb.order = order;
  const auto s = arcShares(line);
  for (float t : s) {
    float r = r1 + (r0 - r1) * std::pow(1.0f - t, 1.15f);
    if (flare > 0) r *= 1.0f + flare * std::exp(-t * 16.0f);
    limb.radius.push_back(r);
  }
  limb.line = std::move(line);
  return limb;
}

struct StyleParams {
  float from = 0.3f, to = 0.9f;  // where branches leave the trunk (length share)
  float reach = 0.38f;           // longest branch, share of the height
  float droop = 0.25f;           // how far branches dip before rising to their tips
  float padScale = 1.0f;
  bool oneSide = false;  // windswept
  float apex = 0.3f;     // width of the apex pad, share of the height
};

class Builder {
 public:
  Builder(const TreeDesign& d) : d_(d), rng_(d.seed * 7919u + 13u), m_(d.mirrored ? -1.0f : 1.0f) {}

  TreeShape build() {
    const float H = d_.height;
    const float g = d_.thickness;
    switch (d_.style) {
      case TreeStyle::formalUpright:
        trunk({{0, 0}, {jit(10), -0.3f * H}, {jit(10), -0.62f * H}, {0, -0.97f * H}}, H * 0.06f * g,
              0.1f);
        branchesOn(0, {0.28f, 0.88f, 0.42f, 0.15f, 1.0f, false, 0.26f});
        break;
      case TreeStyle::informalUpright:
        trunk({{0, 0},
               {m_ * (-0.1f * H + jit(20)), -0.2f * H},
               {m_ * (0.11f * H + jit(20)), -0.45f * H},
               {m_ * (-0.06f * H + jit(20)), -0.7f * H},
               {m_ * 0.03f * H, -0.95f * H}},
              H * 0.065f * g, 0.12f);
        branchesOn(0, {0.3f, 0.88f, 0.38f, 0.25f, 1.0f, false, 0.3f});
        break;
      case TreeStyle::slanting:
        trunk({{0, 0},
               {m_ * 0.12f * H, -0.25f * H},
               {m_ * (0.25f * H + jit(15)), -0.5f * H},
               {m_ * 0.36f * H, -0.74f * H},
               {m_ * 0.42f * H, -0.92f * H}},
              H * 0.065f * g, 0.12f);
        branchesOn(0, {0.32f, 0.9f, 0.34f, 0.2f, 1.0f, false, 0.28f});
        break;
      case TreeStyle::windswept:
        trunk({{0, 0},
               {m_ * 0.08f * H, -0.25f * H},
               {m_ * 0.22f * H, -0.5f * H},
               {m_ * 0.4f * H, -0.68f * H},
               {m_ * 0.62f * H, -0.78f * H}},
              H * 0.055f * g, 0.1f);
        branchesOn(0, {0.35f, 0.95f, 0.45f, 0.1f, 0.8f, true, 0.22f});
        break;
      case TreeStyle::cascade:
        trunk({{0, 0},
               {m_ * 0.05f * H, -0.2f * H},
               {m_ * 0.24f * H, -0.3f * H},
               {m_ * 0.42f * H, -0.16f * H},
               {m_ * 0.5f * H, 0.12f * H},
               {m_ * 0.44f * H, 0.42f * H},
               {m_ * 0.52f * H, 0.66f * H}},
              H * 0.06f * g, 0.12f);
        cascadeBranches(0.32f);
        break;
      case TreeStyle::semiCascade:
        trunk({{0, 0},
               {m_ * 0.04f * H, -0.22f * H},
               {m_ * 0.22f * H, -0.32f * H},
               {m_ * 0.45f * H, -0.22f * H},
               {m_ * 0.7f * H, -0.05f * H}},
              H * 0.06f * g, 0.12f);
        cascadeBranches(0.35f);
        break;
      case TreeStyle::broom:
        broom();
        break;
      case TreeStyle::literati:
        trunk({{0, 0},
               {m_ * 0.05f * H, -0.2f * H},
               {m_ * 0.15f * H, -0.42f * H},
               {m_ * 0.07f * H, -0.63f * H},
               {m_ * 0.16f * H, -0.83f * H},
               {m_ * 0.3f * H, -0.95f * H}},
              H * 0.04f * g, 0.22f);
        branchesOn(0, {0.74f, 0.96f, 0.2f, 0.3f, 0.9f, false, 0.18f}, 3);
        break;
      case TreeStyle::twinTrunk:
        trunk({{0, 0},
               {m_ * (-0.06f * H), -0.25f * H},
               {m_ * (-0.14f * H + jit(10)), -0.55f * H},
               {m_ * (-0.1f * H), -0.95f * H}},
              H * 0.065f * g, 0.12f);
        secondTrunk({{m_ * 0.02f * H, -0.06f * H},
                     {m_ * 0.14f * H, -0.3f * H},
                     {m_ * 0.22f * H, -0.52f * H},
                     {m_ * 0.2f * H, -0.72f * H}},
                    0.62f);
        branchesOn(0, {0.35f, 0.9f, 0.32f, 0.2f, 0.9f, false, 0.24f}, 0, -m_);
        branchesOn(1, {0.35f, 0.9f, 0.26f, 0.2f, 0.85f, false, 0.2f}, 0, m_);
        break;
      case TreeStyle::clump:
        trunk({{0, 0}, {jit(15), -0.35f * H}, {jit(20), -0.7f * H}, {jit(10), -0.97f * H}},
              H * 0.06f * g, 0.12f);
        secondTrunk({{-0.04f * H, -0.04f * H},
                     {-0.16f * H, -0.35f * H},
                     {-0.24f * H, -0.6f * H},
                     {-0.28f * H, -0.78f * H}},
                    0.6f);
        secondTrunk({{0.04f * H, -0.04f * H},
                     {0.15f * H, -0.3f * H},
                     {0.26f * H, -0.55f * H},
                     {0.3f * H, -0.7f * H}},
                    0.55f);
        for (size_t i = 0; i < 3; ++i)
          branchesOn(i, {0.4f, 0.9f, 0.3f, 0.15f, 1.0f, false, 0.24f}, 4);
        break;
    }
    switch (d_.foliage) {
      case Foliage::winter:
      case Foliage::plum:
        ramify(3, 38);
        break;
      case Foliage::pine:
      case Foliage::juniper:
        break;
      default:
        ramify(1, 30);
        break;
    }
    roots();
    return std::move(shape_);
  }

 private:
  float jit(float a) { return rng_.range(-a, a); }

  void trunk(Polygon ctrl, float r0, float topShare) {
    shape_.limbs.push_back(taperedLimb(smoothLine(ctrl, 12), r0, r0 * topShare, 0, 0.45f));
    trunks_.push_back(shape_.limbs.size() - 1);
  }

  // Another trunk that leaves the main one near the base; `size` of its girth.
  void secondTrunk(Polygon ctrl, float size) {
    const Limb& main = shape_.limbs[trunks_[0]];
    const float r0 = main.radius[0] * size;
    Limb l = taperedLimb(smoothLine(ctrl, 12), r0, r0 * 0.18f, 0, 0.2f);
    shape_.limbs.push_back(std::move(l));
    trunks_.push_back(shape_.limbs.size() - 1);
  }

  void addPad(Vec2 c, float w, float h, bool behind) {
    shape_.pads.push_back({c, w, h, behind, static_cast<uint32_t>(rng_.next())});
  }

  // Branches alternating along trunk `which`; `count` 0 uses the design's number.
  void branchesOn(size_t which, StyleParams sp, int count = 0, float firstSide = 0) {
    const float H = d_.height;
    const int n = count > 0 ? count : std::max(2, d_.branches);
    float side = firstSide != 0 ? firstSide : (rng_.chance(0.5f) ? 1.0f : -1.0f);
    const size_t trunkIndex = trunks_[which];
    const float trunkScale = which == 0 ? 1.0f : 0.75f;
    for (int i = 0; i < n; ++i) {
      const float f = n == 1 ? 0.5f : static_cast<float>(i) / static_cast<float>(n - 1);
      const float t = sp.from + (sp.to - sp.from) * f + rng_.range(-0.02f, 0.02f);
      const Station st = stationAt(shape_.limbs[trunkIndex], t);
      const bool behind = (i % 3 == 2);
      float s = sp.oneSide ? m_ : side;
      const float reach = H * sp.reach * trunkScale * (1.0f - 0.55f * f) * rng_.range(0.85f, 1.1f) *
                          (behind ? 0.7f : 1.0f) * (sp.oneSide ? (0.6f + 0.4f * f) : 1.0f);
      const float droop = reach * sp.droop;
      const Vec2 p0 = st.point + Vec2{-s * st.radius * 0.3f, 0};
      const Vec2 tip = p0 + Vec2{s * reach, -reach * rng_.range(0.02f, 0.15f) +
                                                (sp.oneSide ? reach * 0.08f : 0)};
      const Limb limb =
          taperedLimb(bezierLine(p0, p0 + Vec2{s * reach * 0.3f, droop},
                                 tip - Vec2{s * reach * 0.35f, -droop * 0.3f}, tip, 16),
                      st.radius * 0.5f, std::max(1.5f, st.radius * 0.12f), 1);
      shape_.limbs.push_back(limb);
      shape_.limbs.back().behind = behind;
      const float pw = reach * 1.05f * sp.padScale + H * 0.05f;
      addPad(tip + Vec2{-s * reach * 0.12f, -pw * 0.08f}, pw, pw * 0.4f, behind);
      if (reach > H * 0.22f && !behind) {
        const Station mid = stationAt(shape_.limbs.back(), 0.55f);
        addPad(mid.point + Vec2{0, -pw * 0.12f}, pw * 0.6f, pw * 0.3f, false);
      }
      if (!sp.oneSide) side = -side;
    }
    // Apex over the top of the trunk.
    const Limb& tr = shape_.limbs[trunkIndex];
    const Vec2 top = tr.line.back();
    const float aw = H * sp.apex * trunkScale;
    addPad(top + Vec2{0, -aw * 0.12f}, aw, aw * 0.55f, false);
  }

  // Branches along a falling trunk, pads hanging along it, and a small crown on the bend.
  void cascadeBranches(float fromShare) {
    const float H = d_.height;
    const size_t ti = trunks_[0];
    float side = 1;
    const int n = std::max(4, d_.branches);
    for (int i = 0; i < n; ++i) {
      const float f = static_cast<float>(i) / static_cast<float>(n - 1);
      const float t = fromShare + (0.98f - fromShare) * f;
      const Station st = stationAt(shape_.limbs[ti], t);
      const Vec2 nrm{-st.dir.y * side, st.dir.x * side};
      const float reach = H * (0.2f - 0.08f * f) * rng_.range(0.85f, 1.15f);
      const Vec2 p0 = st.point;
      const Vec2 tip = p0 + nrm * reach + st.dir * (reach * 0.4f);
      shape_.limbs.push_back(taperedLimb(
          bezierLine(p0, p0 + nrm * (reach * 0.4f), tip - st.dir * (reach * 0.2f), tip, 12),
          st.radius * 0.5f, std::max(1.5f, st.radius * 0.15f), 1));
      const bool behind = i % 3 == 2;
      shape_.limbs.back().behind = behind;
      const float pw = reach * 1.4f;
      addPad(tip, pw, pw * 0.45f, behind);
      side = -side;
    }
    const Station bend = stationAt(shape_.limbs[ti], 0.22f);
    addPad(bend.point + Vec2{-m_ * H * 0.05f, -H * 0.08f}, H * 0.32f, H * 0.15f, false);
    const Vec2 end = shape_.limbs[ti].line.back();
    addPad(end + Vec2{0, H * 0.02f}, H * 0.22f, H * 0.12f, false);
  }

  void broom() {
    const float H = d_.height;
    const float g = d_.thickness;
    trunk({{0, 0}, {jit(8), -0.18f * H}, {jit(8), -0.34f * H}}, H * 0.07f * g, 0.55f);
    const Limb& tr = shape_.limbs[trunks_[0]];
    const Vec2 top = tr.line.back();
    const float rTop = tr.radius.back();
    const int n = 7;
    const bool bare = d_.foliage == Foliage::winter || d_.foliage == Foliage::plum;
    for (int i = 0; i < n; ++i) {
      const float a = (-62.0f + 124.0f * static_cast<float>(i) / (n - 1) + jit(6)) * tv::kDeg2Rad;
      const float len =
          H * (bare ? 0.42f : 0.36f) * (1.0f + 0.25f * std::cos(a)) * rng_.range(0.9f, 1.05f);
      const Vec2 dir{std::sin(a), -std::cos(a)};
      const Vec2 p0 = top + Vec2{dir.x * rTop * 0.5f, 0};
      const Vec2 tip = p0 + dir * len + Vec2{0, -len * 0.1f};
      shape_.limbs.push_back(
          taperedLimb(bezierLine(p0, p0 + dir * (len * 0.3f) + Vec2{0, -len * 0.15f},
                                 tip - dir * (len * 0.3f), tip, 14),
                      rTop * 0.55f, 2.0f, 1));
      shape_.limbs.back().behind = i % 2 == 1;
    }
    if (bare) return;
    // One dome of foliage over the fan of branches.
    const Vec2 dome = top + Vec2{0, -H * 0.3f};
    for (int i = 0; i < 9; ++i) {
      const float a = (-80.0f + 160.0f * static_cast<float>(i) / 8 + jit(5)) * tv::kDeg2Rad;
      const Vec2 c = dome + Vec2{std::sin(a) * H * 0.42f, -std::cos(a) * H * 0.3f};
      const float pw = H * rng_.range(0.26f, 0.34f);
      addPad(c, pw, pw * 0.6f, i % 2 == 1);
    }
    for (int i = 0; i < 4; ++i) {
      addPad(dome + Vec2{(static_cast<float>(i) - 1.5f) * H * 0.2f, jit(H * 0.05f)}, H * 0.3f,
             H * 0.2f, true);
    }
  }

  void roots() {
    const Limb& tr = shape_.limbs[trunks_[0]];
    const float r0 = tr.radius[0];
    const int n = 4;
    for (int i = 0; i < n; ++i) {
      const float side = i % 2 == 0 ? -1.0f : 1.0f;
      const float spread = r0 * rng_.range(1.6f, 2.4f) * (i < 2 ? 1.0f : 0.75f);
      const Vec2 p0{side * r0 * 0.25f, -r0 * 0.9f};
      const Vec2 tip{side * spread, r0 * 0.2f};
      shape_.roots.push_back(
          taperedLimb(bezierLine(p0, p0 + Vec2{side * r0 * 0.5f, r0 * 0.25f},
                                 tip - Vec2{side * spread * 0.35f, r0 * 0.12f}, tip, 10),
                      r0 * (i < 2 ? 0.5f : 0.36f), r0 * 0.1f, 1));
    }
  }

  // Splits every branch into finer and finer twigs, down to `depth` more orders.
  void ramify(int depth, float spreadDegrees) {
    std::vector<size_t> frontier;
    for (size_t i = 0; i < shape_.limbs.size(); ++i) {
      if (shape_.limbs[i].order == 1) frontier.push_back(i);
    }
    for (int level = 0; level < depth; ++level) {
      std::vector<size_t> next;
      for (size_t index : frontier) {
        const Limb parent = shape_.limbs[index];
        float length = 0;
        for (size_t k = 1; k < parent.line.size(); ++k)
          length += (parent.line[k] - parent.line[k - 1]).magnitude();
        float side = rng_.chance(0.5f) ? 1.0f : -1.0f;
        for (float t : {0.4f, 0.65f, 0.88f}) {
          if (level > 0 && t < 0.5f && rng_.chance(0.5f)) continue;
          const Station st = stationAt(parent, t + rng_.range(-0.05f, 0.05f));
          const float a = side * rng_.range(0.6f, 1.0f) * spreadDegrees * tv::kDeg2Rad;
          // Turned away from the parent, and a little upward as twigs seek the light.
          Vec2 dir{st.dir.x * std::cos(a) - st.dir.y * std::sin(a),
                   st.dir.x * std::sin(a) + st.dir.y * std::cos(a)};
          dir = (dir + Vec2{0, -0.35f}) / std::max(1e-3f, (dir + Vec2{0, -0.35f}).magnitude());
          const float len = length * (1.0f - t) * rng_.range(0.75f, 1.05f) + length * 0.12f;
          const Vec2 p0 = st.point;
          const Vec2 tip = p0 + dir * len;
          Limb twig =
              taperedLimb(bezierLine(p0, p0 + dir * (len * 0.35f),
                                     tip - dir * (len * 0.3f) + Vec2{0, len * 0.06f}, tip, 8),
                          st.radius * 0.72f, std::max(0.9f, st.radius * 0.12f), parent.order + 1);
          twig.behind = parent.behind;
          shape_.limbs.push_back(std::move(twig));
          next.push_back(shape_.limbs.size() - 1);
          side = -side;
        }
      }
      frontier = std::move(next);
    }
  }

  const TreeDesign& d_;
  Rng rng_;
  float m_;
  TreeShape shape_;
  std::vector<size_t> trunks_;
};

}  // namespace

TreeShape buildTreeShape(const TreeDesign& d) {
  return Builder(d).build();
}

}  // namespace tarvik::art
