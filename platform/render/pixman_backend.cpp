#include "platform/render/pixman_backend.h"

#include <pixman.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/core/log.h"
#include "platform/render/bilinear_affine.h"
#include "platform/render/pixman_transform.h"
#include "platform/render/quad_mapping.h"

namespace tv {

namespace {

// Rows a band holds at least, and the most bands a frame is cut into; work of
// fewer pixels than kParallelFrom is done in one band.
constexpr int kBandRows = 64;
constexpr int64_t kParallelFrom = 256 * 1024;
constexpr int kMaxBands = 16;
constexpr unsigned kMaxWorkers = 7;
// Rows of the over layer whose touched columns are kept together.
constexpr int kOverBandRows = 32;
// Turned pictures magnified more than this draw through a mask of their
// outline; below it their own edge (half a texel of transparency past the last
// texel) makes a smooth outline.
constexpr double kOutlineMaskAbove = 2.0;

struct ImageUnref {
  void operator()(pixman_image_t* i) const { pixman_image_unref(i); }
};
using Image = std::unique_ptr<pixman_image_t, ImageUnref>;

pixman_color_t colour16(Color32 c) {
  // Premultiplied, 16 bits a channel.
  auto ch = [&](uint8_t v) { return static_cast<uint16_t>((v * c.a + 127) / 255 * 257); };
  return {ch(c.r), ch(c.g), ch(c.b), static_cast<uint16_t>(c.a * 257)};
}

Image solid(Color32 c) {
  const pixman_color_t p = colour16(c);
  return Image(pixman_image_create_solid_fill(&p));
}

// The texels [x, x + w) x [y, y + h) of a picture as an image (no copy).
Image view(const PixmanPicture& p, int x, int y, int w, int h, bool opaqueFormat) {
  auto* bits = const_cast<uint32_t*>(p.data()) + static_cast<ptrdiff_t>(y) * p.width + x;
  return Image(pixman_image_create_bits(opaqueFormat ? PIXMAN_x8r8g8b8 : PIXMAN_a8r8g8b8, w, h,
                                        bits, p.width * 4));
}

// The coverage [x, x + w) x [y, y + h) of a glyph page as an a8 image (no
// copy); x a multiple of 4.
Image coverageOf(const GlyphPage& page, int x, int y, int w, int h) {
  auto* bits = reinterpret_cast<uint32_t*>(const_cast<uint8_t*>(page.row(y)) + x);
  return Image(pixman_image_create_bits(PIXMAN_a8, w, h, bits, page.width()));
}

pixman_box32_t box(const PixelRect& r) {
  return {r.x0, r.y0, r.x1, r.y1};
}

pixman_point_fixed_t fixedPoint(Vec2 p) {
  return {pixman_double_to_fixed(p.x), pixman_double_to_fixed(p.y)};
}

// The polygon as a fan of triangles.
std::vector<pixman_triangle_t> triangles(const ConvexPolygon& poly) {
  std::vector<pixman_triangle_t> tris;
  for (size_t i = 1; i + 1 < poly.size; ++i)
    tris.push_back({fixedPoint(poly.corners[0]), fixedPoint(poly.corners[i]),
                    fixedPoint(poly.corners[i + 1])});
  return tris;
}

PixelRect polygonPixels(const ConvexPolygon& poly, const PixelRect& within) {
  float x0 = poly.corners[0].x, x1 = x0, y0 = poly.corners[0].y, y1 = y0;
  for (size_t i = 1; i < poly.size; ++i) {
    x0 = std::min(x0, poly.corners[i].x);
    x1 = std::max(x1, poly.corners[i].x);
    y0 = std::min(y0, poly.corners[i].y);
    y1 = std::max(y1, poly.corners[i].y);
  }
  return PixelRect{static_cast<int>(std::floor(x0)), static_cast<int>(std::floor(y0)),
                   static_cast<int>(std::ceil(x1)), static_cast<int>(std::ceil(y1))}
      .intersect(within);
}

// An a8 image of the pixels of r covered by the polygon (edges smooth or hard),
// times alpha.
Image outlineMask(const ConvexPolygon& poly, const PixelRect& r, bool smooth, uint8_t alpha) {
  Image mask(
      pixman_image_create_bits(smooth ? PIXMAN_a8 : PIXMAN_a1, r.width(), r.height(), nullptr, 0));
  if (!mask) return nullptr;
  const auto tris = triangles(poly);
  pixman_add_triangles(mask.get(), -r.x0, -r.y0, static_cast<int>(tris.size()), tris.data());
  if (alpha == 255 || !smooth) return mask;
  Image a8(pixman_image_create_bits(PIXMAN_a8, r.width(), r.height(), nullptr, 0));
  if (!a8) return nullptr;
  const Image by = solid({255, 255, 255, alpha});
  pixman_image_composite32(PIXMAN_OP_SRC, mask.get(), by.get(), a8.get(), 0, 0, 0, 0, 0, 0,
                           r.width(), r.height());
  return a8;
}

}  // namespace

// What a band draws into, and the commands' sources.
struct PixmanBackend::Band {
  pixman_image_t* target;
  // The target's own words, for what is drawn without pixman.
  uint32_t* pixels;
  ptrdiff_t stride;
  PixelRect rows;
  const std::vector<Source>& sources;
  size_t begin;

  // Source (and mask) coordinates are the target's unless offsets are given:
  // transformed sources map target pixels to their texels themselves.
  void composite(pixman_op_t op, pixman_image_t* src, pixman_image_t* mask, const PixelRect& r,
                 int maskX = 0, int maskY = 0) const {
    pixman_image_composite32(op, src, mask, target, r.x0, r.y0, maskX, maskY, r.x0, r.y0, r.width(),
                             r.height());
  }
  void copy(pixman_image_t* src, pixman_image_t* mask, const PixelRect& r, int srcX,
            int srcY) const {
    pixman_image_composite32(PIXMAN_OP_OVER, src, mask, target, srcX, srcY, 0, 0, r.x0, r.y0,
                             r.width(), r.height());
  }

  void clear(const DrawCommand& c, const PixelRect& area) const {
    const pixman_color_t col = colour16(c.colour);
    const pixman_box32_t b = box(area);
    pixman_image_fill_boxes(PIXMAN_OP_SRC, target, &col, 1, &b);
  }

  void shape(const DrawCommand& c, const DrawVertex* q, const PixelRect& area) const {
    const Image colour = solid(c.colour);
    if (uprightCorners(q)) {
      const PixelRect r = coveredPixels(q, area);
      if (!r.empty()) composite(PIXMAN_OP_OVER, colour.get(), nullptr, r);
      return;
    }
    const ConvexPolygon poly = clipQuad(q, area);
    if (poly.empty()) return;
    const PixelRect r = polygonPixels(poly, area);
    if (r.empty()) return;
    const Image mask = outlineMask(poly, r, c.smooth, 255);
    if (mask) composite(PIXMAN_OP_OVER, colour.get(), mask.get(), r, 0, 0);
  }

  // atDrawnSize: the quad is on whole pixels over exactly the picture's texels
  // (DrawnSize).
  void picture(const DrawCommand& c, const PixmanPicture& p, const DrawVertex* q,
               const PixelRect& area, bool atDrawnSize = false) const {
    const auto m = mapQuad(q, p.width, p.height);
    if (!m) return;
    // The texels the quad shows, whole.
    const int tx0 = static_cast<int>(std::floor(m->u0)), ty0 = static_cast<int>(std::floor(m->v0));
    const int tx1 = static_cast<int>(std::ceil(m->u1)), ty1 = static_cast<int>(std::ceil(m->v1));
    if (tx1 <= tx0 || ty1 <= ty0) return;
    Affine2 toTarget = m->oneToOne ? snappedToPixels(*m) : m->toTarget;
    auto toTexel = toTarget.inverse();
    if (!toTexel) return;
    toTexel->e -= tx0;
    toTexel->f -= ty0;
    const Image opacity = c.colour.a < 255 ? solid({255, 255, 255, c.colour.a}) : nullptr;

    if (m->upright) {
      const PixelRect r = coveredPixels(q, area);
      if (r.empty()) return;
      const Image src = view(p, tx0, ty0, tx1 - tx0, ty1 - ty0, p.opaque);
      if (!src) return;
      // Edge texels hold past the edge, as a GPU clamps: the quad's own pixels
      // set the edge.
      pixman_image_set_repeat(src.get(), PIXMAN_REPEAT_PAD);
      if (m->oneToOne && toTarget.a == 1 && toTarget.d == 1) {
        // Texels straight onto pixels: a copy, far faster than the same through
        // a transform.
        copy(src.get(), opacity.get(), r, r.x0 - static_cast<int>(toTarget.e) - tx0,
             r.y0 - static_cast<int>(toTarget.f) - ty0);
        return;
      }
      // Mirrored or a quarter turned one to one, every pixel falls on a texel's
      // centre.
      pixman_image_set_filter(
          src.get(), m->oneToOne ? PIXMAN_FILTER_NEAREST : PIXMAN_FILTER_BILINEAR, nullptr, 0);
      if (atDrawnSize && !m->oneToOne && toTarget.a > 0 && toTarget.d > 0) {
        // Sampled at the very points a copy resampled to this size is
        // (PixmanPrescaled).
        const PixelRect rect = coveredPixels(q, {-(1 << 30), -(1 << 30), 1 << 30, 1 << 30});
        pixman_transform_t scale;
        pixman_transform_init_scale(
            &scale, pixman_double_to_fixed(static_cast<double>(p.width) / rect.width()),
            pixman_double_to_fixed(static_cast<double>(p.height) / rect.height()));
        pixman_image_set_transform(src.get(), &scale);
        copy(src.get(), opacity.get(), r, r.x0 - rect.x0, r.y0 - rect.y0);
        return;
      }
      if (!setPixmanTransform(src.get(), *toTexel)) return;
      composite(PIXMAN_OP_OVER, src.get(), opacity.get(), r);
      return;
    }
    const ConvexPolygon poly = clipQuad(q, area);
    if (poly.empty()) return;
    const PixelRect r = polygonPixels(poly, area).intersect(area);
    if (r.empty()) return;
    if (m->magnification <= kOutlineMaskAbove) {
      // pixman's bilinear affine fetch is several times slower than this.
      const TexelRows texels{p.data() + static_cast<ptrdiff_t>(ty0) * p.width + tx0, tx1 - tx0,
                             ty1 - ty0, p.width};
      drawBilinearAffine(texels, *toTexel, c.colour.a, pixels, stride, r);
      return;
    }
    const Image src = view(p, tx0, ty0, tx1 - tx0, ty1 - ty0, false);
    if (!src) return;
    pixman_image_set_filter(src.get(), PIXMAN_FILTER_BILINEAR, nullptr, 0);
    if (!setPixmanTransform(src.get(), *toTexel)) return;
    pixman_image_set_repeat(src.get(), PIXMAN_REPEAT_PAD);
    const Image mask = outlineMask(poly, r, true, c.colour.a);
    if (mask) composite(PIXMAN_OP_OVER, src.get(), mask.get(), r, 0, 0);
  }

  void glyphs(const GlyphPage& page, const DrawVertex* inPixels, const PixelRect& area,
              pixman_image_t* ink, pixman_image_t* pageImage) const {
    std::array<DrawVertex, 4> q;
    for (int i = 0; i < 4; ++i)
      q[i] = {inPixels[i].position,
              {inPixels[i].uv.x / static_cast<float>(page.width()),
               inPixels[i].uv.y / static_cast<float>(page.height())}};
    const auto m = mapQuad(q.data(), page.width(), page.height());
    if (!m) return;
    const Affine2 s = snappedToPixels(m->toTarget);
    if (m->oneToOne && s.a == 1 && s.d == 1) {
      // Within a pixel of its raster size: a straight copy of coverage, placed
      // by the glyph's own corner (the rest of its page, scaled a little, would
      // land elsewhere).
      const PixelRect r = coveredPixels(q.data(), area);
      if (r.empty()) return;
      const Vec2 corner = m->toTarget.apply(m->u0, m->v0);
      const auto dx = static_cast<int>(std::lround(corner.x - m->u0));
      const auto dy = static_cast<int>(std::lround(corner.y - m->v0));
      composite(PIXMAN_OP_OVER, ink, pageImage, r, r.x0 - dx, r.y0 - dy);
      return;
    }
    // The glyph's texels, from a word boundary: rows of a8 images start on
    // whole words.
    const int tx0 = static_cast<int>(std::floor(m->u0)) & ~3;
    const int ty0 = static_cast<int>(std::floor(m->v0));
    const int tx1 = static_cast<int>(std::ceil(m->u1)), ty1 = static_cast<int>(std::ceil(m->v1));
    if (tx1 <= tx0 || ty1 <= ty0) return;
    auto toTexel = m->toTarget.inverse();
    if (!toTexel) return;
    toTexel->e -= tx0;
    toTexel->f -= ty0;
    const ConvexPolygon poly = clipQuad(q.data(), area);
    if (poly.empty()) return;
    const PixelRect r = polygonPixels(poly, area);
    if (r.empty()) return;
    const Image coverage = coverageOf(page, tx0, ty0, tx1 - tx0, ty1 - ty0);
    if (!coverage) return;
    // Glyphs have clear texels around them, so their edges fade out by
    // themselves. Text drawn smaller than its raster (scaled, turned) is
    // sampled over each pixel's footprint, so its thin strokes keep their ink.
    pixman_image_set_repeat(coverage.get(), PIXMAN_REPEAT_NONE);
    if (!setPixmanSampling(coverage.get(), *toTexel) ||
        !setPixmanTransform(coverage.get(), *toTexel))
      return;
    composite(PIXMAN_OP_OVER, ink, coverage.get(), r, r.x0, r.y0);
  }

  void run(const DrawList& list, size_t i) const {
    const DrawCommand& c = list[i];
    const PixelRect area = c.bounds.intersect(rows);
    if (area.empty()) return;
    const DrawVertex* v = list.vertices(c);
    const Source& from = sources[i - begin];
    const PixmanPicture* source = from.picture;
    switch (c.kind) {
      case DrawKind::clear:
        clear(c, area);
        break;
      case DrawKind::shape:
        for (uint32_t k = 0; k + 3 < c.count; k += 4) shape(c, v + k, area);
        break;
      case DrawKind::picture:
        if (!source) break;
        if (from.resampled) {
          picture(c, *source, from.quad.data(), area, true);
          break;
        }
        for (uint32_t k = 0; k + 3 < c.count; k += 4) picture(c, *source, v + k, area);
        break;
      case DrawKind::glyphs: {
        if (!c.page || c.page->height() == 0) break;
        const Image ink = solid(c.colour);
        const Image page = coverageOf(*c.page, 0, 0, c.page->width(), c.page->height());
        if (!ink || !page) break;
        for (uint32_t k = 0; k + 3 < c.count; k += 4)
          glyphs(*c.page, v + k, area, ink.get(), page.get());
        break;
      }
    }
  }
};

PixmanBackend::PixmanBackend(int width, int height, Presenter present)
    : width_(std::max(1, width)),
      height_(std::max(1, height)),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_), 0xff000000u),
      present_(std::move(present)),
      pool_(std::make_unique<WorkerPool>(WorkerPool::suggestedWorkers(kMaxWorkers))) {}

PixmanBackend::~PixmanBackend() = default;

bool PixmanBackend::fit(int width, int height) {
  if (width == width_ && height == height_) return true;
  if (width <= 0 || height <= 0) return false;
  width_ = width;
  height_ = height;
  pixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), 0xff000000u);
  // The layers are made again at the new size when next drawn into.
  under_.clear();
  over_.clear();
  target_ = DrawLayer::screen;
  return true;
}

std::vector<uint32_t>& PixmanBackend::pixelsOf(DrawLayer layer) {
  switch (layer) {
    case DrawLayer::under:
      return under_;
    case DrawLayer::over:
      return over_;
    case DrawLayer::screen:
      break;
  }
  return pixels_;
}

bool PixmanBackend::drawInto(DrawLayer layer) {
  target_ = layer;
  if (layer == DrawLayer::screen) return true;
  std::vector<uint32_t>& px = pixelsOf(layer);
  const size_t size = static_cast<size_t>(width_) * static_cast<size_t>(height_);
  if (px.size() != size) px.assign(size, 0);
  if (layer == DrawLayer::over) {
    std::fill(px.begin(), px.end(), 0u);
    overTouched_.assign(static_cast<size_t>((height_ + kOverBandRows - 1) / kOverBandRows),
                        PixelRect{});
  }
  return true;
}

void PixmanBackend::inBands(const PixelRect& rows, int64_t pixels,
                            const std::function<void(const PixelRect&)>& task) {
  // Small work is done at once: waking the workers would cost more than it
  // saves.
  const int most = pixels < kParallelFrom
                       ? 1
                       : static_cast<int>(std::min<unsigned>(kMaxBands, pool_->threads() * 2));
  const int bands = std::clamp(rows.height() / kBandRows, 1, most);
  if (bands == 1) {
    task(rows);
    return;
  }
  pool_->run(static_cast<size_t>(bands), [&](size_t b, unsigned) {
    const int64_t h = rows.height();
    const int y0 = rows.y0 + static_cast<int>(h * static_cast<int64_t>(b) / bands);
    const int y1 = rows.y0 + static_cast<int>(h * static_cast<int64_t>(b + 1) / bands);
    task({rows.x0, y0, rows.x1, y1});
  });
}

void PixmanBackend::showUnder(const PixelRect& area) {
  const PixelRect r = area.intersect({0, 0, width_, height_});
  if (under_.size() != pixels_.size() || r.empty()) return;
  inBands(r, static_cast<int64_t>(r.width()) * r.height(), [&](const PixelRect& rows) {
    for (int y = rows.y0; y < rows.y1; ++y) {
      const size_t from =
          static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(rows.x0);
      std::memcpy(pixels_.data() + from, under_.data() + from,
                  static_cast<size_t>(rows.width()) * 4);
    }
  });
}

void PixmanBackend::showOver(const PixelRect& area) {
  const PixelRect r = area.intersect({0, 0, width_, height_});
  if (over_.size() != pixels_.size() || r.empty()) return;
  inBands(r, static_cast<int64_t>(r.width()) * r.height(), [&](const PixelRect& rows) {
    Image screen(
        pixman_image_create_bits(PIXMAN_x8r8g8b8, width_, height_, pixels_.data(), width_ * 4));
    Image over(
        pixman_image_create_bits(PIXMAN_a8r8g8b8, width_, height_, over_.data(), width_ * 4));
    if (!screen || !over) return;
    for (const PixelRect& touched : overTouched_) {
      const PixelRect t = touched.intersect(rows);
      if (t.empty()) continue;
      pixman_image_composite32(PIXMAN_OP_OVER, over.get(), nullptr, screen.get(), t.x0, t.y0, 0, 0,
                               t.x0, t.y0, t.width(), t.height());
    }
  });
}

TextureFacts PixmanBackend::prepare(const TexturePtr& texture) {
  const PixmanPicture* p = textures_.get(texture);
  if (!p) return {};
  return {true, p->opaque, p->uniform};
}

void PixmanBackend::drawBand(const DrawList& list, size_t begin, size_t end,
                             const PixelRect& rows) {
  uint32_t* pixels = pixelsOf(target_).data();
  Image target(
      pixman_image_create_bits(target_ == DrawLayer::over ? PIXMAN_a8r8g8b8 : PIXMAN_x8r8g8b8,
                               width_, height_, pixels, width_ * 4));
  if (!target) return;
  const Band band{target.get(), pixels, width_, rows, sources_, begin};
  for (size_t i = begin; i < end; ++i) band.run(list, i);
}

void PixmanBackend::draw(const DrawList& list, size_t begin, size_t end) {
  if (begin >= end) return;
  // Copies are made here, on one thread (resampling on the pool); the bands
  // only read them.
  sources_.assign(end - begin, Source{});
  PixelRect touched{width_, height_, 0, 0};
  int64_t pixels = 0;
  for (size_t i = begin; i < end; ++i) {
    const DrawCommand& c = list[i];
    const PixelRect b = c.bounds.intersect({0, 0, width_, height_});
    if (b.empty()) continue;
    pixels += static_cast<int64_t>(b.width()) * b.height();
    touched = {std::min(touched.x0, b.x0), std::min(touched.y0, b.y0), std::max(touched.x1, b.x1),
               std::max(touched.y1, b.y1)};
    if (target_ == DrawLayer::over)
      for (int band = b.y0 / kOverBandRows; band * kOverBandRows < b.y1; ++band) {
        PixelRect& t = overTouched_[static_cast<size_t>(band)];
        const PixelRect rows{b.x0, std::max(b.y0, band * kOverBandRows), b.x1,
                             std::min(b.y1, (band + 1) * kOverBandRows)};
        t = t.empty() ? rows
                      : PixelRect{std::min(t.x0, rows.x0), std::min(t.y0, rows.y0),
                                  std::max(t.x1, rows.x1), std::max(t.y1, rows.y1)};
      }
    if (!c.texture) continue;
    Source& src = sources_[i - begin];
    const bool tinted = c.kind == DrawKind::picture &&
                        (c.colour.r != 255 || c.colour.g != 255 || c.colour.b != 255);
    src.picture = tinted ? textures_.tinted(c.texture, c.colour) : textures_.get(c.texture);
    if (c.kind != DrawKind::picture || c.count != 4 || !src.picture) continue;
    const auto d = drawnSize(list.vertices(c), src.picture->width, src.picture->height);
    if (!d) continue;
    // Drawn from exactly the texels it shows (averaged, if much shrunk), and
    // from a copy at its size when one is kept.
    const PixmanPicture* from = src.picture;
    if (d->halvings > 0 || d->texels != PixelRect{0, 0, from->width, from->height})
      from = prescaled_.halved(*from, d->texels, d->halvings);
    if (const PixmanPicture* copy = prescaled_.resized(*from, d->width, d->height, *pool_))
      from = copy;
    src.picture = from;
    src.resampled = true;
    src.quad = d->quad;
  }
  if (touched.x1 > touched.x0 && touched.y1 > touched.y0)
    inBands({0, touched.y0, width_, touched.y1}, pixels,
            [&](const PixelRect& rows) { drawBand(list, begin, end, rows); });
}

bool PixmanBackend::readPixels(const PixelRect& r, uint32_t* out) {
  if (r.empty() || r.intersect({0, 0, width_, height_}) != r) {
    logError("cannot read pixels outside the screen");
    return false;
  }
  for (int y = r.y0; y < r.y1; ++y)
    std::memcpy(out + static_cast<size_t>(y - r.y0) * static_cast<size_t>(r.width()),
                pixels_.data() + static_cast<size_t>(y) * static_cast<size_t>(width_) +
                    static_cast<size_t>(r.x0),
                static_cast<size_t>(r.width()) * 4);
  return true;
}

void PixmanBackend::present() {
  if (present_) present_(pixels_.data(), width_, height_);
}

void PixmanBackend::endFrame() {
  textures_.dropUnused();
  prescaled_.endFrame();
}

}  // namespace tv
