// Outline tracing of a sprite's alpha by marching squares over the pixel centres, with the
// islands' outer boundaries kept and their holes dropped.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/physics/colliders.h"
#include "platform/physics/simplify_path.h"

namespace tv {

namespace {

// Pixels of tolerance when simplifying the traced outline.
constexpr float kSimplifyTolerance = 1.0f;

// Cell corners: bit 0 lower left, 1 lower right, 2 upper right, 3 upper left. Edges:
// 0 bottom, 1 right, 2 top, 3 left. Segments run with the opaque side on their left, so
// outer boundaries come out counter-clockwise and holes clockwise. In the two saddle
// cases the opaque corners are joined (diagonal neighbours form one island).
struct CellSegments {
  int count;
  int from[2], to[2];
};
constexpr CellSegments kCases[16] = {
    {0, {0, 0}, {0, 0}},  // 0: all clear
    {1, {0, 0}, {3, 0}},  // 1: lower left
    {1, {1, 0}, {0, 0}},  // 2: lower right
    {1, {1, 0}, {3, 0}},  // 3: bottom half
    {1, {2, 0}, {1, 0}},  // 4: upper right
    {2, {0, 2}, {1, 3}},  // 5: lower left + upper right
    {1, {2, 0}, {0, 0}},  // 6: right half
    {1, {2, 0}, {3, 0}},  // 7: all but upper left
    {1, {3, 0}, {2, 0}},  // 8: upper left
    {1, {0, 0}, {2, 0}},  // 9: left half
    {2, {3, 1}, {0, 2}},  // 10: lower right + upper left
    {1, {1, 0}, {2, 0}},  // 11: all but upper right
    {1, {3, 0}, {1, 0}},  // 12: top half
    {1, {0, 0}, {1, 0}},  // 13: all but lower right
    {1, {3, 0}, {0, 0}},  // 14: all but lower left
    {0, {0, 0}, {0, 0}},  // 15: all opaque
};

class OutlineTracer {
 public:
  OutlineTracer(const Texture2D& tex, int x0, int y0, int w, int h, float threshold)
      : w_(w), h_(h), sw_(w + 2), sh_(h + 2), threshold_(threshold) {
    // Samples: the rectangle's alpha with a clear border of one pixel all round.
    alpha_.assign(static_cast<size_t>(sw_) * static_cast<size_t>(sh_), 0);
    for (int y = 0; y < h; ++y) {
      const Color32* row = tex.row(y0 + y) + x0;
      uint8_t* out = &alpha_[static_cast<size_t>(y + 1) * static_cast<size_t>(sw_) + 1];
      for (int x = 0; x < w; ++x) out[x] = row[x].a;
    }
    // Opaque means alpha above the threshold.
    const int limit = static_cast<int>(std::floor(threshold * 255.0f));
    inside_.resize(alpha_.size());
    for (size_t i = 0; i < alpha_.size(); ++i) inside_[i] = alpha_[i] > limit ? 1 : 0;
    horizontalEdges_ = static_cast<size_t>(sw_ - 1) * static_cast<size_t>(sh_);
    next_.assign(horizontalEdges_ + static_cast<size_t>(sw_) * static_cast<size_t>(sh_ - 1), -1);
  }

  // Closed outer boundaries in rectangle pixels (origin at its lower left).
  std::vector<std::vector<Vec2>> trace() {
    linkSegments();
    std::vector<std::vector<Vec2>> loops;
    std::vector<char> seen(next_.size(), 0);
    for (size_t start = 0; start < next_.size(); ++start) {
      if (next_[start] < 0 || seen[start]) continue;
      std::vector<Vec2> loop;
      size_t e = start;
      while (!seen[e] && next_[e] >= 0) {
        seen[e] = 1;
        loop.push_back(crossing(e));
        e = static_cast<size_t>(next_[e]);
      }
      if (loop.size() >= 3 && signedArea(loop) > 0) loops.push_back(std::move(loop));
    }
    return loops;
  }

 private:
  size_t sample(int i, int j) const {
    return static_cast<size_t>(j) * static_cast<size_t>(sw_) + static_cast<size_t>(i);
  }
  size_t hEdge(int i, int j) const {
    return static_cast<size_t>(j) * static_cast<size_t>(sw_ - 1) + static_cast<size_t>(i);
  }
  size_t vEdge(int i, int j) const {
    return horizontalEdges_ + static_cast<size_t>(j) * static_cast<size_t>(sw_) +
           static_cast<size_t>(i);
  }

  void linkSegments() {
    for (int j = 0; j < sh_ - 1; ++j) {
      for (int i = 0; i < sw_ - 1; ++i) {
        const int c = inside_[sample(i, j)] | inside_[sample(i + 1, j)] << 1 |
                      inside_[sample(i + 1, j + 1)] << 2 | inside_[sample(i, j + 1)] << 3;
        const CellSegments& seg = kCases[c];
        if (seg.count == 0) continue;
        const size_t edges[4] = {hEdge(i, j), vEdge(i + 1, j), hEdge(i, j + 1), vEdge(i, j)};
        for (int k = 0; k < seg.count; ++k)
          next_[edges[seg.from[k]]] = static_cast<int32_t>(edges[seg.to[k]]);
      }
    }
  }

  // Where the outline crosses an edge, interpolated on alpha, in rectangle pixels and
  // kept inside the rectangle.
  Vec2 crossing(size_t edge) const {
    int i, j, di, dj;
    if (edge < horizontalEdges_) {
      i = static_cast<int>(edge % static_cast<size_t>(sw_ - 1));
      j = static_cast<int>(edge / static_cast<size_t>(sw_ - 1));
      di = 1;
      dj = 0;
    } else {
      const size_t v = edge - horizontalEdges_;
      i = static_cast<int>(v % static_cast<size_t>(sw_));
      j = static_cast<int>(v / static_cast<size_t>(sw_));
      di = 0;
      dj = 1;
    }
    const float a0 = alpha_[sample(i, j)] / 255.0f, a1 = alpha_[sample(i + di, j + dj)] / 255.0f;
    float t = a1 != a0 ? (threshold_ - a0) / (a1 - a0) : 0.5f;
    t = std::clamp(t, 0.0f, 1.0f);
    // Sample (i, j) is the centre of pixel (i - 1, j - 1).
    const float x = static_cast<float>(i) + t * static_cast<float>(di) - 0.5f;
    const float y = static_cast<float>(j) + t * static_cast<float>(dj) - 0.5f;
    return {std::clamp(x, 0.0f, static_cast<float>(w_)),
            std::clamp(y, 0.0f, static_cast<float>(h_))};
  }

  static float signedArea(const std::vector<Vec2>& loop) {
    double twice = 0;
    for (size_t i = 0, j = loop.size() - 1; i < loop.size(); j = i++)
      twice +=
          static_cast<double>(loop[j].x) * loop[i].y - static_cast<double>(loop[i].x) * loop[j].y;
    return static_cast<float>(twice * 0.5);
  }

  int w_, h_, sw_, sh_;
  float threshold_;
  std::vector<uint8_t> alpha_, inside_;
  size_t horizontalEdges_ = 0;
  std::vector<int32_t> next_;  // per edge: the edge its outgoing segment leads to
};

}  // namespace

std::vector<std::vector<Vec2>> traceSpriteOutline(const Sprite& sprite, float alphaThreshold) {
  const TexturePtr& tex = sprite.texture();
  if (!tex || tex->width() == 0 || tex->height() == 0) return {};
  const Rect r = sprite.rect();
  const int x0 = std::clamp(static_cast<int>(std::floor(r.x)), 0, tex->width());
  const int y0 = std::clamp(static_cast<int>(std::floor(r.y)), 0, tex->height());
  const int w = std::clamp(static_cast<int>(std::lround(r.width)), 0, tex->width() - x0);
  const int h = std::clamp(static_cast<int>(std::lround(r.height)), 0, tex->height() - y0);
  if (w == 0 || h == 0) return {};

  OutlineTracer tracer(*tex, x0, y0, w, h, alphaThreshold);
  const Vec2 origin{sprite.pivot().x * r.width, sprite.pivot().y * r.height};
  const float ppu = sprite.pixelsPerUnit();
  std::vector<std::vector<Vec2>> paths;
  for (const auto& loop : tracer.trace()) {
    std::vector<Vec2> simple = simplifyClosedPath(loop, kSimplifyTolerance);
    if (simple.size() < 3) simple = loop;  // a speck: keep its full outline
    for (Vec2& p : simple) p = (p - origin) / ppu;
    paths.push_back(std::move(simple));
  }
  return paths;
}

}  // namespace tv
