/*
 * Paints by turning every shape into polygons in target pixels, rasterizing them to coverage, and
 * blending paint through that coverage into premultiplied float pixels. Fills and both kinds of
 * stroke meet in fillPolygons and end in paintCoverage, which applies opacity, clip and blend
 * mode. The layer stack's bottom entry stands for the target itself: drawing goes to the target
 * while that entry is alone, and to the top layer's image otherwise. Each entry's dirty box bounds
 * the pixels that endLayer and blurLayer must process. save and restore cover matrix and clip but
 * not layers, so beginLayer needs its own endLayer.
 */
#include "tools/art/paint/painter.h"

#include <algorithm>
#include <cmath>

#include "tools/art/paint/blur.h"
#include "tools/art/paint/stroke.h"

namespace tarvik::art {

using tv::Color;
using tv::Vec2;

namespace {

// The matrix is applied before curves are split, so this limit holds on the final picture whatever
// the scale.
constexpr float kFlatness = 0.15f;  // pixels

// Source-over of premultiplied `src` onto `dst`, src scaled by k.
inline void over(Color& dst, const Color& src, float k) {
  // With src (0.5, 0.5, 0.5, 0.5) and k = 0.5 over opaque black, ia is 0.75, the channels become
  // 0.25 and alpha stays 0.25 + 0.75 = 1.
  const float ia = 1 - src.a * k;
  dst.r = src.r * k + dst.r * ia;
  dst.g = src.g * k + dst.g * ia;
  dst.b = src.b * k + dst.b * ia;
  dst.a = src.a * k + dst.a * ia;
}

}  // namespace

Painter::Painter(Image& target, Affine view) : target_(target) {
  state_.m = view;
  state_.clipRect = target.rect();
  // This entry's image is not drawn into; it is here for its dirty box, and so that top() is valid
  // from the start.
  layers_.push_back({Image(), {}});
}

void Painter::save() {
  saved_.push_back(state_);
}

void Painter::restore() {
  // A restore without a matching save leaves the state alone.
  if (saved_.empty()) return;
  state_ = saved_.back();
  saved_.pop_back();
}

void Painter::translate(float x, float y) {
  transform(Affine::translation(x, y));
}
void Painter::rotate(float degrees) {
  transform(Affine::rotation(degrees));
}
void Painter::scale(float sx, float sy) {
  transform(Affine::scaling(sx, sy));
}
void Painter::transform(const Affine& m) {
  // The new matrix goes on the right, so it acts on points first: after translate(10, 0) and
  // scale(2, 2), the point (1, 0) becomes (2, 0) and then (12, 0).
  state_.m = state_.m * m;
}

void Painter::fill(const Path& path, const Paint& paint, float opacity, Blend blend,
                   FillRule rule) {
  fillPolygons(path.flatten(state_.m, kFlatness), paint, opacity, blend, rule);
}

void Painter::stroke(const Path& path, float width, const Paint& paint, float opacity, Blend blend,
                     bool roundCaps) {
  std::vector<bool> closed;
  const auto lines = path.flattenOpen(state_.m, kFlatness, &closed);
  // The lines are already in pixels, so the width must be scaled as well; halving it gives the
  // radius strokeOutline expects.
  const float r = 0.5f * width * pixelScale();
  std::vector<Polygon> polys;
  for (size_t i = 0; i < lines.size(); ++i) {
    // A closed contour ends on its first point, so it needs the end discs to join the seam even
    // when round caps are off.
    auto part = strokeOutline(lines[i], {r}, roundCaps || closed[i]);
    polys.insert(polys.end(), part.begin(), part.end());
  }
  // The pieces overlap at every joint. Filling them in one call applies the opacity once to their
  // union, where separate fills would show darker joints.
  fillPolygons(polys, paint, opacity, blend, FillRule::unite);
}

// Points are mapped but not smoothed, so the line runs straight between them. If widths is shorter
// than line, strokeOutline repeats the last radius; if it is empty, nothing is drawn.
void Painter::strokeTapered(const Polygon& line, const std::vector<float>& widths,
                            const Paint& paint, float opacity, Blend blend) {
  Polygon px;
  px.reserve(line.size());
  for (const Vec2& p : line) px.push_back(state_.m.apply(p));
  std::vector<float> radii;
  radii.reserve(widths.size());
  for (float w : widths) radii.push_back(0.5f * w * pixelScale());
  fillPolygons(strokeOutline(px, radii, true), paint, opacity, blend, FillRule::unite);
}

void Painter::clip(const Path& path) {
  const Coverage cov = rasterize(path.flatten(state_.m, kFlatness), state_.clipRect);
  // A new mask is built instead of changing the current one, because states on the saved stack may
  // share that one. It starts at 0, so pixels outside the path's coverage are shut out.
  auto mask = std::make_shared<std::vector<float>>(
      static_cast<size_t>(target_.width()) * static_cast<size_t>(target_.height()), 0.0f);
  const PixelRect& r = cov.rect;
  for (int y = r.y0; y < r.y1; ++y) {
    for (int x = r.x0; x < r.x1; ++x) {
      const size_t i =
          static_cast<size_t>(y) * static_cast<size_t>(target_.width()) + static_cast<size_t>(x);
      // Multiplying by the outer clip means nested clips can only narrow: a pixel half covered by
      // both keeps 0.25.
      const float outer = state_.clip ? (*state_.clip)[i] : 1.0f;
      (*mask)[i] = cov.at(x, y) * outer;
    }
  }
  state_.clip = std::move(mask);
  state_.clipRect = r;
}

void Painter::fillPolygons(const std::vector<Polygon>& polys, const Paint& paint, float opacity,
                           Blend blend, FillRule rule) {
  if (polys.empty() || opacity <= 0) return;
  paintCoverage(rasterize(polys, state_.clipRect, rule), paint, opacity, blend);
}

void Painter::paintCoverage(const Coverage& cov, const Paint& paint, float opacity, Blend blend) {
  const PixelRect& r = cov.rect;
  if (r.empty()) return;
  Image& dst = layers_.size() == 1 ? target_ : top().image;
  // Only over can bring colour to an empty pixel. Atop keeps alpha as it is and erase lowers it,
  // so neither can enlarge the area to composite later.
  if (blend == Blend::over) top().dirty = top().dirty.unite(r);
  // Paints are defined in current units, so each pixel centre is mapped back through the inverse
  // before the paint is asked for its colour.
  const Affine inv = state_.m.inverse();
  const bool solid = paint.isSolid();
  const Color sc = paint.solid();
  const Color solidPre{sc.r * sc.a, sc.g * sc.a, sc.b * sc.a, sc.a};
  // Clip masks have one value per target pixel. Layers are created at the target's size, so the
  // same index works for both.
  const size_t stride = static_cast<size_t>(target_.width());
  for (int y = r.y0; y < r.y1; ++y) {
    Color* row = dst.row(y);
    const float* clipRow = state_.clip ? &(*state_.clip)[static_cast<size_t>(y) * stride] : nullptr;
    for (int x = r.x0; x < r.x1; ++x) {
      float k = cov.at(x, y) * opacity;
      if (clipRow) k *= clipRow[x];
      if (k <= 0) continue;
      Color src = solidPre;
      if (!solid) {
        const Color c =
            paint.at(inv.apply({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f}));
        src = {c.r * c.a, c.g * c.a, c.b * c.a, c.a};
      }
      Color& d = row[x];
      switch (blend) {
        case Blend::over:
          over(d, src, k);
          break;
        // The source is weighted by the alpha already there and d.a is untouched. Opaque white at
        // k = 1 over a pixel of alpha 0.5 gives channels of 0.5, which is still white at half
        // opacity.
        case Blend::atop: {
          const float da = d.a, ia = 1 - src.a * k;
          d.r = src.r * k * da + d.r * ia;
          d.g = src.g * k * da + d.g * ia;
          d.b = src.b * k * da + d.b * ia;
          break;
        }
        // Only the source's alpha counts here; scaling all four channels alike keeps the pixel
        // premultiplied.
        case Blend::erase: {
          const float ia = 1 - src.a * k;
          d.r *= ia;
          d.g *= ia;
          d.b *= ia;
          d.a *= ia;
          break;
        }
      }
    }
  }
}

void Painter::beginLayer() {
  layers_.push_back({Image(target_.width(), target_.height()), {}});
}

void Painter::endLayer(float opacity) {
  endLayer(Shadow{{0, 0, 0, 0}, {}, 0, 1}, opacity);
}

void Painter::endLayer(const Shadow& shadow, float opacity) {
  // The bottom entry is the target and cannot be ended, so a call without a beginLayer does
  // nothing.
  if (layers_.size() < 2) return;
  Layer layer = std::move(layers_.back());
  // The layer must be off the stack before dst is chosen, since top() now means its parent.
  layers_.pop_back();
  Image& dst = layers_.size() == 1 ? target_ : top().image;
  PixelRect area = layer.dirty.intersect(target_.rect());
  if (area.empty()) return;
  if (shadow.color.a > 0) {
    const float s = pixelScale();
    // Three standard deviations hold nearly all of a Gaussian, and one more pixel gives slack. A
    // blur of 2 at scale 1.5 gives 3 pixels, so the margin is 10.
    const int margin = static_cast<int>(std::ceil(shadow.blur * s * 3)) + 1;
    const Vec2 off = state_.m.applyVector(shadow.offset);
    // The offset is rounded to whole pixels so that the shape can be copied without resampling.
    const int ox = static_cast<int>(std::lround(off.x)), oy = static_cast<int>(std::lround(off.y));
    PixelRect sr{area.x0 + ox - margin, area.y0 + oy - margin, area.x1 + ox + margin,
                 area.y1 + oy + margin};
    sr = sr.intersect(target_.rect());
    Image sh(target_.width(), target_.height());
    const Color c = shadow.color;
    for (int y = sr.y0; y < sr.y1; ++y) {
      const int sy = y - oy;
      if (sy < area.y0 || sy >= area.y1) continue;
      for (int x = sr.x0; x < sr.x1; ++x) {
        const int sx = x - ox;
        if (sx < area.x0 || sx >= area.x1) continue;
        const float a = layer.image.at(sx, sy).a * c.a;
        sh.at(x, y) = {c.r * a, c.g * a, c.b * a, a};
      }
    }
    blur(sh, shadow.blur * s, sr);
    const float spread = std::max(1.0f, shadow.spread);
    for (int y = sr.y0; y < sr.y1; ++y) {
      for (int x = sr.x0; x < sr.x1; ++x) {
        Color p = sh.at(x, y);
        if (p.a <= 0) continue;
        if (spread > 1) {
          // The cap keeps a thickened shadow from exceeding its colour's own alpha: 0.2 with
          // spread 3 would be 0.6, but a colour of alpha 0.5 holds it at 0.5. The channels are
          // then rebuilt to match the new alpha.
          const float a = std::min(c.a, p.a * spread);
          p = {c.r * a, c.g * a, c.b * a, a};
        }
        over(dst.at(x, y), p, opacity);
      }
    }
    area = area.unite(sr);
  }
  // The layer goes on after the shadow, so the shadow lies beneath it.
  for (int y = area.y0; y < area.y1; ++y) {
    for (int x = area.x0; x < area.x1; ++x) {
      const Color& p = layer.image.at(x, y);
      if (p.a > 0) over(dst.at(x, y), p, opacity);
    }
  }
  // The parent must count the shadow's pixels too, or its own endLayer would cut them off.
  top().dirty = top().dirty.unite(area);
}

void Painter::blurLayer(float sigma) {
  Layer& l = top();
  Image& img = layers_.size() == 1 ? target_ : l.image;
  const float s = sigma * pixelScale();
  const int margin = static_cast<int>(std::ceil(s * 3)) + 1;
  const PixelRect r =
      PixelRect{l.dirty.x0 - margin, l.dirty.y0 - margin, l.dirty.x1 + margin, l.dirty.y1 + margin}
          .intersect(img.rect());
  blur(img, s, r);
  // Blurring spreads colour past the old box, so the grown box replaces it.
  l.dirty = r;
}

}  // namespace tarvik::art
