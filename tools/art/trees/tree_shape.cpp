#include "tools/art/trees/tree_shape.h"

#include <algorithm>
#include <cmath>

#include "tools/art/paint/noise.h"

namespace tarvik::art {

using tv::Vec2;

namespace {

// A bend of a growing line: around `at` (share of its length) its heading turns by
// `degrees` (positive to the right), spread over `width` of its length.
struct Bend {
  float at, degrees, width = 0.16f;
};

// A line grown in short steps from `start`, setting out at `heading` degrees from straight
// up and turning smoothly through its bends. The heading is kept within [lo, hi], so a trunk
// can sway and bow but never curl back over itself.
Polygon growLine(Vec2 start, float heading, float length, const std::vector<Bend>& bends,
                 float lo = -80, float hi = 80, int steps = 64) {
  Polygon line{start};
  float h = heading;
  Vec2 p = start;
  const float step = length / static_cast<float>(steps);
  for (int i = 0; i < steps; ++i) {
    const float t = (static_cast<float>(i) + 0.5f) / static_cast<float>(steps);
    for (const Bend& b : bends) {
      const float d = (t - b.at) / b.width;
      // A normalised bump: the whole turn is spread over about two widths.
      h +=
          b.degrees * std::exp(-d * d) / (std::sqrt(tv::kPi) * b.width) / static_cast<float>(steps);
    }
    h = std::clamp(h, lo, hi);
    const float a = h * tv::kDeg2Rad;
    p = p + Vec2{std::sin(a), -std::cos(a)} * step;
    line.push_back(p);
  }
  return line;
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

float lengthOf(const Polygon& line) {
  float len = 0;
  for (size_t i = 1; i < line.size(); ++i) len += (line[i] - line[i - 1]).magnitude();
  return len;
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

// A limb tapering from r0 to r1, widened near its base by `flare` (the root buttress).
Limb taperedLimb(Polygon line, float r0, float r1, int order, float flare = 0) {
  Limb limb;
  limb.order = order;
  const auto s = arcShares(line);
  for (float t : s) {
    float r = r1 + (r0 - r1) * std::pow(1.0f - t, 1.3f);
    if (flare > 0) r *= 1.0f + flare * std::exp(-t * 14.0f);
    limb.radius.push_back(r);
  }
  limb.line = std::move(line);
  return limb;
}

// Where and how branches leave a trunk.
struct Branching {
  float from = 0.3f, to = 0.9f;  // share of the trunk's length
  float reach = 0.38f;           // longest branch, share of the height
  float droop = 0.2f;            // how far branches dip before their tips rise
  float pad = 1.0f;              // pad size against the branch
  float apex = 0.3f;             // the apex pad's width, share of the height
  int count = 0;                 // 0: the design's number
  float side = 0;                // 0 alternate sides; -1 or 1 all to that side
};

class Builder {
 public:
  explicit Builder(const TreeDesign& d)
      : d_(d), rng_(d.seed * 7919u + 13u), m_(d.mirrored ? -1.0f : 1.0f), H_(d.height) {}

  TreeShape build() {
    switch (d_.style) {
      case TreeStyle::formalUpright:
        formalUpright();
        break;
      case TreeStyle::informalUpright:
        informalUpright();
        break;
      case TreeStyle::slanting:
        slanting();
        break;
      case TreeStyle::cascade:
        cascade();
        break;
      case TreeStyle::semiCascade:
        semiCascade();
        break;
      case TreeStyle::windswept:
        windswept();
        break;
      case TreeStyle::broom:
        broom();
        break;
      case TreeStyle::literati:
        literati();
        break;
      case TreeStyle::twinTrunk:
        twinTrunk();
        break;
      case TreeStyle::clump:
        clump();
        break;
      case TreeStyle::raft:
        raft();
        break;
    }
    switch (d_.foliage) {
      case Foliage::winter:
      case Foliage::plum:
        ramify(3, 32);
        break;
      case Foliage::pine:
      case Foliage::juniper:
        ramify(1, 26);
        break;
      default:
        ramify(2, 30);
        break;
    }
    roots();
    shape_.falls = falls();
    return std::move(shape_);
  }

 private:
  float jit(float a) { return rng_.range(-a, a); }
  bool falls() const {
    return d_.style == TreeStyle::cascade || d_.style == TreeStyle::semiCascade;
  }
  bool bare() const { return d_.foliage == Foliage::winter || d_.foliage == Foliage::plum; }
  float girth() const { return H_ * 0.065f * d_.thickness; }

  size_t trunk(Polygon line, float r0, float topShare, float flare = 0.5f) {
    shape_.limbs.push_back(taperedLimb(std::move(line), r0, r0 * topShare, 0, flare));
    trunks_.push_back(shape_.limbs.size() - 1);
    return trunks_.size() - 1;
  }

  void addPad(Vec2 c, float w, float h, bool behind) {
    shape_.pads.push_back({c, w, h, behind, static_cast<uint32_t>(rng_.next())});
  }

  // A branch from trunk point st to the side s, `reach` long; a pad on its tip and, when it
  // is long, one part-way along.
  void branch(const Station& st, float s, float reach, const Branching& b, bool behind) {
    const Vec2 p0 = st.point + Vec2{-s * st.radius * 0.2f, 0};
    const Vec2 tip = p0 + Vec2{s * reach, -reach * rng_.range(0.04f, 0.18f)};
    const float droop = reach * b.droop;
    Limb limb = taperedLimb(bezierLine(p0, p0 + Vec2{s * reach * 0.32f, droop},
                                       tip - Vec2{s * reach * 0.3f, -droop * 0.25f}, tip, 16),
                            std::max(st.radius * (bare() ? 0.55f : 0.45f), H_ * 0.006f),
                            std::max(1.5f, st.radius * 0.1f), 1);
    limb.behind = behind;
    shape_.limbs.push_back(std::move(limb));
    const float pw = (reach * 1.0f + H_ * 0.06f) * b.pad;
    addPad(tip + Vec2{-s * reach * 0.1f, -pw * 0.1f}, pw, pw * 0.42f, behind);
    if (reach > H_ * 0.22f && !behind) {
      const Station mid = stationAt(shape_.limbs.back(), 0.5f);
      addPad(mid.point + Vec2{0, -pw * 0.14f}, pw * 0.62f, pw * 0.32f, false);
    }
  }

  void branchesOn(size_t which, const Branching& b) {
    const Limb trunkLimb = shape_.limbs[trunks_[which]];
    const int n = b.count > 0 ? b.count : std::max(2, d_.branches);
    float side = rng_.chance(0.5f) ? 1.0f : -1.0f;
    const float scale = which == 0 ? 1.0f : 0.72f;
    for (int i = 0; i < n; ++i) {
      const float f = n == 1 ? 0.5f : static_cast<float>(i) / static_cast<float>(n - 1);
      const float from = std::min(b.to - 0.1f, b.from + d_.rise);
      const float t = from + (b.to - from) * f + jit(0.025f);
      const Station st = stationAt(trunkLimb, t);
      const bool behind = i % 3 == 2;
      const float s = b.side != 0 ? b.side : side;
      const float reach = H_ * b.reach * scale * d_.spread * (1.0f - 0.55f * f) *
                          rng_.range(0.82f, 1.12f) * (behind ? 0.72f : 1.0f);
      branch(st, s, reach, b, behind);
      if (b.side == 0) side = -side;
    }
    const Vec2 top = trunkLimb.line.back();
    const float aw = H_ * b.apex * scale * (0.6f + 0.4f * d_.spread);
    addPad(top + Vec2{0, -aw * 0.1f}, aw, aw * 0.52f, false);
    // The leader divides at the top: hidden under the apex pad, seen on a bare tree.
    const Station tip = stationAt(trunkLimb, 0.97f);
    for (float s : {-1.0f, 1.0f}) {
      const float a = (std::atan2(tip.dir.x, -tip.dir.y) / tv::kDeg2Rad) + s * rng_.range(18, 30);
      Limb leader = taperedLimb(
          growLine(tip.point, a, aw * (bare() ? 0.55f : 0.22f), {{0.5f, s * 10}}, -90, 90, 12),
          std::max(tip.radius * 0.8f, H_ * 0.004f), std::max(1.5f, tip.radius * 0.2f), 1);
      shape_.limbs.push_back(std::move(leader));
    }
  }

  void formalUpright() {
    const float lean = jit(2);
    trunk(growLine({0, 0}, lean, H_ * rng_.range(0.92f, 0.98f), {{0.5f, jit(4)}}), girth() * 1.05f,
          0.12f);
    branchesOn(0, {0.22f, 0.9f, rng_.range(0.36f, 0.44f), 0.12f, 1.0f, 0.24f});
  }

  // Bends that alternate in direction and fade towards the apex, which comes back over the
  // base.
  void informalUpright() {
    const float first = (rng_.chance(0.5f) ? 1.0f : -1.0f) * m_;
    const int bends = rng_.integer(3, 4);
    std::vector<Bend> bs;
    float sign = first;
    for (int i = 0; i < bends; ++i) {
      const float at = 0.12f + 0.74f * static_cast<float>(i) / static_cast<float>(bends - 1);
      const float size = (i == 0 ? 28.0f : 54.0f) *
                         (1.0f - 0.3f * static_cast<float>(i) / static_cast<float>(bends));
      bs.push_back({at, sign * size * rng_.range(0.8f, 1.2f), 0.1f});
      sign = -sign;
    }
    Polygon line = growLine({0, 0}, -first * rng_.range(8, 16), H_ * 0.96f, bs, -50, 50);
    recentre(line, H_ * jit(0.05f));
    trunk(std::move(line), girth(), 0.13f);
    branchesOn(0, {0.28f, 0.9f, rng_.range(0.34f, 0.42f), 0.22f, 1.0f, 0.28f});
  }

  void slanting() {
    const float lean = m_ * rng_.range(18, 30);
    trunk(growLine({0, 0}, lean, H_ * 0.98f,
                   {{0.35f, -m_ * rng_.range(5, 12)}, {0.75f, m_ * rng_.range(4, 10)}}),
          girth(), 0.13f);
    branchesOn(0, {0.3f, 0.9f, rng_.range(0.3f, 0.38f), 0.18f, 1.0f, 0.27f});
  }

  // Leaning with the wind; a design whose branches start higher rises steeper first and is
  // bowed over harder above.
  void windswept() {
    const float bow = std::clamp(d_.rise, 0.0f, 0.2f);
    const float lean = m_ * (rng_.range(30, 42) - bow * 150);
    trunk(growLine({0, 0}, lean, H_ * 1.0f, {{0.55f - bow, m_ * (rng_.range(12, 22) + bow * 220)}},
                   -85, 85),
          girth() * 0.9f, 0.12f);
    Branching b{0.3f, 0.96f, 0.42f, 0.08f, 0.8f, 0.2f};
    b.side = m_;
    branchesOn(0, b);
  }

  // The trunk leaves the soil low and outwards, turns over the pot's rim and falls well
  // below its base, swaying gently as it goes.
  void cascade() {
    // A narrow design drops steeply close to the pot; a wide one runs out further first.
    const float run = std::clamp(d_.spread, 0.7f, 1.4f);
    const float wave = rng_.range(12, 20);
    Polygon line = growLine({0, 0}, m_ * rng_.range(38, 50), H_ * rng_.range(1.3f, 1.5f),
                            {{0.12f, m_ * rng_.range(62, 72), 0.07f},
                             {0.12f + 0.2f * run, m_ * (rng_.range(70, 80) - 30 * run), 0.08f},
                             {0.58f, -m_ * wave},
                             {0.82f, m_ * wave}},
                            m_ > 0 ? 0.0f : -178.0f, m_ > 0 ? 178.0f : 0.0f);
    trunk(std::move(line), girth() * 0.95f, 0.14f);
    fallBranches(0.24f);
    // A crown over the bend.
    const Station bend = stationAt(shape_.limbs[trunks_[0]], 0.12f);
    addPad(bend.point + Vec2{-m_ * H_ * 0.06f, -H_ * 0.1f}, H_ * 0.34f, H_ * 0.16f, false);
  }

  // Out over the pot's rim and down to about the pot's foot, no further, the tip turning up
  // again. The wider the design, the longer and lower its fall.
  void semiCascade() {
    const float reach = 0.7f + 0.3f * d_.spread;
    Polygon line = growLine(
        {0, 0}, m_ * rng_.range(30, 38), H_ * rng_.range(0.95f, 1.05f) * reach,
        {{0.2f, m_ * rng_.range(80, 92), 0.12f}, {0.6f, -m_ * rng_.range(48, 60) * reach, 0.12f}},
        m_ > 0 ? 0.0f : -160.0f, m_ > 0 ? 160.0f : 0.0f);
    // It leaves the soil upwards: nothing of it lies on the ground within the pot.
    const float rim = H_ * 0.16f;
    for (Vec2& q : line) {
      if (std::fabs(q.x) < rim) q.y = std::min(q.y, -H_ * 0.03f * (1.0f - std::fabs(q.x) / rim));
    }
    trunk(std::move(line), girth() * 0.9f, 0.12f);
    fallBranches(0.3f);
    const Station bend = stationAt(shape_.limbs[trunks_[0]], 0.2f);
    addPad(bend.point + Vec2{-m_ * H_ * 0.05f, -H_ * 0.12f}, H_ * 0.34f, H_ * 0.16f, false);
  }

  // Branches either side of a falling trunk, angled along its fall, their pads close to it.
  void fallBranches(float fromShare) {
    const Limb tr = shape_.limbs[trunks_[0]];
    float side = 1;
    const int n = std::max(5, d_.branches);
    for (int i = 0; i < n; ++i) {
      const float f = static_cast<float>(i) / static_cast<float>(n - 1);
      const Station st = stationAt(tr, fromShare + (0.97f - fromShare) * f);
      const Vec2 nrm{-st.dir.y * side, st.dir.x * side};
      const float reach = H_ * (0.16f - 0.06f * f) * rng_.range(0.85f, 1.15f);
      const Vec2 out = (nrm * 0.75f + st.dir * 0.65f);
      const Vec2 tip = st.point + out * reach + Vec2{0, -reach * 0.12f};
      Limb limb = taperedLimb(bezierLine(st.point, st.point + out * (reach * 0.4f),
                                         tip - st.dir * (reach * 0.15f), tip, 12),
                              st.radius * 0.5f, std::max(1.5f, st.radius * 0.12f), 1);
      limb.behind = i % 3 == 2;
      shape_.limbs.push_back(limb);
      const float pw = reach * 1.6f + H_ * 0.05f;
      addPad(tip - out * (reach * 0.2f), pw, pw * 0.45f, limb.behind);
      side = -side;
    }
    addPad(tr.line.back() + Vec2{0, -H_ * 0.01f}, H_ * 0.22f, H_ * 0.12f, false);
  }

  void broom() {
    const float h = H_ * (rng_.range(0.28f, 0.36f) + d_.rise);
    trunk(growLine({0, 0}, jit(4), h, {{0.5f, jit(6)}}), girth() * 1.1f, 0.62f, 0.4f);
    const Limb tr = shape_.limbs[trunks_[0]];
    const Vec2 top = tr.line.back();
    const float rTop = tr.radius.back();
    const int n = rng_.integer(6, 8);
    const bool bare = this->bare();
    const float spread = rng_.range(52, 64) * std::sqrt(d_.spread);
    for (int i = 0; i < n; ++i) {
      const float a =
          -spread + 2 * spread * static_cast<float>(i) / static_cast<float>(n - 1) + jit(5);
      const float len = H_ * (bare ? 0.5f : 0.42f) * (0.85f + 0.25f * std::cos(a * tv::kDeg2Rad)) *
                        rng_.range(0.9f, 1.05f);
      Limb limb = taperedLimb(growLine(top + Vec2{std::sin(a * tv::kDeg2Rad) * rTop * 0.5f, 0},
                                       a * 0.55f, len, {{0.5f, a * 0.6f, 0.3f}}),
                              rTop * (bare ? 0.62f : 0.5f), 2.0f, 1);
      limb.behind = i % 2 == 1;
      shape_.limbs.push_back(std::move(limb));
    }
    if (bare) return;
    // One dome of foliage over the fan: a narrow design grows a tall vase of a crown, a wide
    // one a low umbrella.
    const float tall = std::clamp(1.6f - 0.6f * d_.spread, 0.65f, 1.35f);
    const Vec2 dome = top + Vec2{0, -H_ * 0.33f * tall};
    const float wide = rng_.range(0.4f, 0.46f) * d_.spread;
    for (int i = 0; i < 9; ++i) {
      const float a = (-80.0f + 160.0f * static_cast<float>(i) / 8 + jit(5)) * tv::kDeg2Rad;
      const Vec2 c = dome + Vec2{std::sin(a) * H_ * wide, -std::cos(a) * H_ * 0.3f * tall};
      const float pw = H_ * rng_.range(0.26f, 0.34f);
      addPad(c, pw, pw * 0.6f, i % 2 == 1);
    }
    for (int i = 0; i < 4; ++i)
      addPad(dome + Vec2{(static_cast<float>(i) - 1.5f) * H_ * 0.2f * d_.spread, jit(H_ * 0.05f)},
             H_ * 0.3f * d_.spread, H_ * 0.2f, true);
    // The dome filled in front, over the fan of branches.
    for (int i = 0; i < 3; ++i)
      addPad(dome + Vec2{(static_cast<float>(i) - 1.0f) * H_ * 0.2f * d_.spread,
                         -H_ * (0.1f + jit(0.03f))},
             H_ * 0.3f * d_.spread, H_ * 0.22f, false);
  }

  // Tall and slender, a few sweeping bends, foliage only near the top.
  void literati() {
    const float s = m_;
    Polygon line = growLine({0, 0}, s * rng_.range(4, 10), H_ * 1.02f,
                            {{0.2f, s * rng_.range(14, 24)},
                             {0.5f, -s * rng_.range(26, 36)},
                             {0.78f, s * rng_.range(20, 34)}},
                            -60, 60);
    trunk(std::move(line), girth() * 0.6f, 0.22f, 0.35f);
    branchesOn(0, {0.74f, 0.96f, 0.2f, 0.3f, 0.9f, 0.18f, 3});
  }

  void twinTrunk() {
    const float s = m_;
    trunk(growLine({0, 0}, -s * rng_.range(4, 10), H_ * 0.95f,
                   {{0.4f, s * rng_.range(6, 12)}, {0.75f, -s * 6}}),
          girth(), 0.13f);
    trunk(growLine({s * girth() * 0.35f, -girth() * 0.6f}, s * rng_.range(16, 24),
                   H_ * rng_.range(0.62f, 0.72f), {{0.5f, -s * rng_.range(6, 12)}}),
          girth() * 0.62f, 0.18f, 0.2f);
    Branching b{0.35f, 0.9f, 0.3f, 0.2f, 0.9f, 0.24f};
    b.side = -s;
    branchesOn(0, b);
    b.side = s;
    b.reach = 0.26f;
    b.apex = 0.22f;
    branchesOn(1, b);
  }

  // Several trunks fanning out from one base, the middle one tallest.
  void clump() {
    const int n = rng_.integer(3, 4);
    for (int i = 0; i < n; ++i) {
      const float f = static_cast<float>(i) / static_cast<float>(n - 1) - 0.5f;
      const bool main = std::fabs(f) < 0.26f && (i == n / 2);
      const float len = H_ * (main ? 0.97f : rng_.range(0.62f, 0.82f));
      const Vec2 start{f * girth() * 0.8f, -girth() * 0.2f * (main ? 0.0f : 1.0f)};
      trunk(growLine(start, f * rng_.range(34, 46) * d_.spread, len, {{0.5f, -f * 16}}),
            girth() * (main ? 0.9f : 0.55f), 0.15f, main ? 0.45f : 0.15f);
    }
    for (size_t i = 0; i < trunks_.size(); ++i)
      branchesOn(i, {0.42f, 0.92f, 0.26f, 0.15f, 1.0f, 0.24f, 4});
  }

  // A trunk laid along the soil, its branches grown up into a row of trunks, the tallest
  // off the middle, the rest stepping down either side.
  void raft() {
    const float half = H_ * 0.55f * d_.spread;
    Polygon base;
    for (int i = 0; i <= 24; ++i) {
      const float t = static_cast<float>(i) / 24;
      base.push_back(
          {-half + 2 * half * t, -girth() * (0.35f + 0.15f * std::sin(t * 5.0f + 1.0f))});
    }
    trunk(std::move(base), girth() * 0.75f, 0.55f, 0.0f);
    const int n = rng_.integer(5, 6);
    for (int i = 0; i < n; ++i) {
      const float f = static_cast<float>(i) / static_cast<float>(n - 1);
      const float x = -half * 0.85f + 1.7f * half * f + jit(H_ * 0.04f);
      const float tall = 1.0f - 2.2f * (f - 0.4f) * (f - 0.4f);
      trunk(growLine({x, -girth() * 0.4f}, (f - 0.45f) * 26 + jit(5),
                     H_ * (0.42f + 0.55f * tall) * rng_.range(0.9f, 1.05f), {{0.5f, jit(14)}}),
            girth() * (0.4f + 0.35f * tall), 0.18f, 0.0f);
    }
    for (size_t i = 1; i < trunks_.size(); ++i)
      branchesOn(i, {0.4f, 0.92f, 0.3f, 0.15f, 1.1f, 0.3f, 3});
  }

  // Shifts a line sideways along its length so that its end lies `target` from its start.
  void recentre(Polygon& line, float target) const {
    const auto s = arcShares(line);
    const float off = line.back().x - line.front().x - target;
    for (size_t i = 0; i < line.size(); ++i) line[i].x -= off * s[i] * s[i];
  }

  // Surface roots spreading from the base along the ground, the bottom left level.
  void roots() {
    const Limb& tr = shape_.limbs[trunks_[0]];
    const float r0 = tr.radius[0] / (1.0f + 0.5f);
    const int n = rng_.integer(4, 6);
    for (int i = 0; i < n; ++i) {
      const float side = i % 2 == 0 ? -1.0f : 1.0f;
      // A falling trunk leans its weight over the roots on its own side; those behind it
      // stay short instead of trailing out as a shelf.
      const float behindFall = falls() && side == -m_ ? 0.55f : 1.0f;
      const float spread = r0 * rng_.range(1.8f, 2.8f) * (i < 2 ? 1.0f : 0.7f) * behindFall;
      const Vec2 p0{side * r0 * 0.2f, -r0 * rng_.range(0.8f, 1.2f)};
      const Vec2 tip{side * spread, 0};
      shape_.roots.push_back(taperedLimb(bezierLine(p0, p0 + Vec2{side * r0 * 0.5f, r0 * 0.5f},
                                                    tip - Vec2{side * spread * 0.4f, 0}, tip, 12),
                                         r0 * (i < 2 ? 0.55f : 0.4f), r0 * 0.08f, 1));
    }
    shape_.rootSpread = r0 * 2.9f;
  }

  // Splits the branches into finer and finer twigs, down to `depth` more orders.
  void ramify(int depth, float spreadDegrees) {
    const bool bareTwigs = bare();
    std::vector<size_t> frontier;
    for (size_t i = 0; i < shape_.limbs.size(); ++i) {
      if (shape_.limbs[i].order == 1) frontier.push_back(i);
    }
    for (int level = 0; level < depth; ++level) {
      std::vector<size_t> next;
      for (size_t index : frontier) {
        const Limb parent = shape_.limbs[index];
        const float length = lengthOf(parent.line);
        float side = rng_.chance(0.5f) ? 1.0f : -1.0f;
        for (float t : {0.42f, 0.66f, 0.88f}) {
          if (level > 0 && t < 0.5f && rng_.chance(0.5f)) continue;
          const Station st = stationAt(parent, t + jit(0.05f));
          const float a = side * rng_.range(0.6f, 1.0f) * spreadDegrees * tv::kDeg2Rad;
          // Turned away from the parent, and a little upward as twigs seek the light.
          Vec2 dir{st.dir.x * std::cos(a) - st.dir.y * std::sin(a),
                   st.dir.x * std::sin(a) + st.dir.y * std::cos(a)};
          dir = (dir + Vec2{0, -0.35f}) / std::max(1e-3f, (dir + Vec2{0, -0.35f}).magnitude());
          // On a tree in leaf the twigs stay within the pads.
          const float len = (length * (1.0f - t) * rng_.range(0.8f, 1.1f) + length * 0.2f) *
                            (bareTwigs ? 1.0f : 0.6f);
          const Vec2 tip = st.point + dir * len;
          Limb twig = taperedLimb(
              bezierLine(st.point, st.point + dir * (len * 0.35f),
                         tip - dir * (len * 0.3f) + Vec2{0, len * 0.06f}, tip, 8),
              st.radius * 0.72f, std::max(H_ * (bareTwigs ? 0.0022f : 0.0012f), st.radius * 0.14f),
              parent.order + 1);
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
  float m_, H_;
  TreeShape shape_;
  std::vector<size_t> trunks_;
};

}  // namespace

TreeShape buildTreeShape(const TreeDesign& d) {
  return Builder(d).build();
}

}  // namespace tarvik::art
