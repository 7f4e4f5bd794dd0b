/*
 * Decides when an upright quad amounts to a plain resize, and keeps the cropped, halved and
 * resized copies such quads are drawn from. drawnSize gives the texels, halvings, size and
 * whole-pixel quad; the caller passes the first two to halved when they call for it, then the size
 * to resized. Both caches are keyed by the source's serial and stamped with the current frame,
 * which endFrame advances. The pointers handed out lead into the caches, so they must not outlive
 * their entries.
 */
#include "platform/render/pixman_prescaled.h"

#include <pixman.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/render/quad_mapping.h"

namespace tv {

namespace {

// Copies larger than this, or longer than kMaxCopySide (well inside pixman's 16.16 fixed
// point), are not made: a picture zoomed far past the screen is drawn from its own texels.
constexpr int64_t kMaxCopyPixels = int64_t{4} << 20;
constexpr double kMaxCopySide = 8192;
// Rows of a copy resampled in one piece, and the pixels worth splitting over the pool.
constexpr int kRowsPerTask = 64;
constexpr int64_t kParallelCopyFrom = 256 * 1024;

// Releases the image only: the pixels are borrowed from a PixmanPicture, which must outlive it.
struct CopyImageUnref {
  void operator()(pixman_image_t* i) const { pixman_image_unref(i); }
};
using CopyImage = std::unique_ptr<pixman_image_t, CopyImageUnref>;

// The texels of r alone.
PixmanPicture cropped(const PixmanPicture& src, const PixelRect& r) {
  PixmanPicture out;
  out.width = r.width();
  out.height = r.height();
  out.opaque = src.opaque;
  // Rows are packed to the new width, so the copy no longer has the source's stride. r must lie
  // inside src; nothing here checks it.
  out.pixels.resize(static_cast<size_t>(out.width) * static_cast<size_t>(out.height));
  for (int y = 0; y < out.height; ++y)
    std::copy_n(src.data() + static_cast<size_t>(r.y0 + y) * static_cast<size_t>(src.width) +
                    static_cast<size_t>(r.x0),
                out.width, out.data() + static_cast<size_t>(y) * static_cast<size_t>(out.width));
  return out;
}

// The texels of r at half the size each way (rounded up), each the average of the two by two
// it covers (one by two, or one, at an odd edge).
PixmanPicture halvedTexels(const PixmanPicture& src, const PixelRect& r) {
  PixmanPicture out;
  out.width = (r.width() + 1) / 2;
  out.height = (r.height() + 1) / 2;
  out.opaque = src.opaque;
  out.pixels.resize(static_cast<size_t>(out.width) * static_cast<size_t>(out.height));
  for (int y = 0; y < out.height; ++y) {
    // At an odd edge the second index is held on the last texel, which then counts twice: of 5
    // columns, the third output texel reads column 4 both times.
    const int sy0 = r.y0 + 2 * y, sy1 = std::min(sy0 + 1, r.y1 - 1);
    const uint32_t* row0 = src.data() + static_cast<size_t>(sy0) * static_cast<size_t>(src.width);
    const uint32_t* row1 = src.data() + static_cast<size_t>(sy1) * static_cast<size_t>(src.width);
    uint32_t* o = out.data() + static_cast<size_t>(y) * static_cast<size_t>(out.width);
    for (int x = 0; x < out.width; ++x) {
      const int sx0 = r.x0 + 2 * x, sx1 = std::min(sx0 + 1, r.x1 - 1);
      const uint32_t p[4] = {row0[sx0], row0[sx1], row1[sx0], row1[sx1]};
      uint32_t v = 0;
      // Each channel is summed apart, at most 1020, so nothing carries into its neighbour. Adding
      // 2 rounds to nearest: 255, 255, 0, 0 gives 512 / 4 = 128.
      for (int shift = 0; shift < 32; shift += 8) {
        const uint32_t sum = ((p[0] >> shift) & 255) + ((p[1] >> shift) & 255) +
                             ((p[2] >> shift) & 255) + ((p[3] >> shift) & 255);
        v |= ((sum + 2) / 4) << shift;
      }
      o[x] = v;
    }
  }
  return out;
}

// Rows [y0, y1) of out, resampled from the texels r of src with bilinear filtering.
void resampleRows(const PixmanPicture& src, const PixelRect& r, PixmanPicture& out, int y0,
                  int y1) {
  // pixman takes a mutable pointer, but this image is only ever a source.
  auto* bits = const_cast<uint32_t*>(src.data()) + static_cast<ptrdiff_t>(r.y0) * src.width + r.x0;
  CopyImage from(pixman_image_create_bits(src.opaque ? PIXMAN_x8r8g8b8 : PIXMAN_a8r8g8b8, r.width(),
                                          r.height(), bits, src.width * 4));
  CopyImage to(
      pixman_image_create_bits(PIXMAN_a8r8g8b8, out.width, out.height, out.data(), out.width * 4));
  if (!from || !to) return;
  pixman_transform_t scale;
  // The transform leads from output pixels back to texels, so it is source over output: 300 texels
  // onto 200 pixels steps by 1.5.
  pixman_transform_init_scale(&scale,
                              pixman_double_to_fixed(static_cast<double>(r.width()) / out.width),
                              pixman_double_to_fixed(static_cast<double>(r.height()) / out.height));
  pixman_image_set_transform(from.get(), &scale);
  // Samples past the border take the edge texel; otherwise the copy's rim would blend with
  // transparency.
  pixman_image_set_repeat(from.get(), PIXMAN_REPEAT_PAD);
  pixman_image_set_filter(from.get(), PIXMAN_FILTER_BILINEAR, nullptr, 0);
  // The source offset is y0 as well, so each piece samples where a single pass would and the
  // pieces join without seams.
  pixman_image_composite32(PIXMAN_OP_SRC, from.get(), nullptr, to.get(), 0, y0, 0, 0, 0, y0,
                           out.width, y1 - y0);
}

PixmanPicture resample(const PixmanPicture& src, int width, int height, WorkerPool& pool) {
  PixmanPicture out;
  out.width = width;
  out.height = height;
  out.opaque = src.opaque;
  // Allocated in full before the pool starts, because the tasks write their own rows of this one
  // buffer at the same time.
  out.pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
  const int64_t pixels = static_cast<int64_t>(width) * height;
  const int tasks =
      pixels < kParallelCopyFrom ? 1 : std::max(1, (height + kRowsPerTask - 1) / kRowsPerTask);
  const PixelRect all{0, 0, src.width, src.height};
  pool.run(static_cast<size_t>(tasks), [&](size_t i, unsigned) {
    // Cut in proportion so the pieces meet exactly: 1000 rows in 16 tasks start at 0, 62, 125 and
    // so on. The product is 64 bits wide to keep it from overflowing.
    const int y0 = static_cast<int>(static_cast<int64_t>(height) * static_cast<int64_t>(i) / tasks);
    const int y1 =
        static_cast<int>(static_cast<int64_t>(height) * static_cast<int64_t>(i + 1) / tasks);
    resampleRows(src, all, out, y0, y1);
  });
  return out;
}

}  // namespace

// Without a value the quad is left to be drawn through its own transform: it is turned, already
// one to one, shows no texels, or its size is out of range. width and height follow the texture's
// axes, not the screen's.
std::optional<DrawnSize> drawnSize(const DrawVertex* q, int texWidth, int texHeight) {
  const auto m = mapQuad(q, texWidth, texHeight);
  if (!m || !m->upright || m->oneToOne) return std::nullopt;
  const Affine2& a = m->toTarget;
  DrawnSize d;
  d.texels = {static_cast<int>(std::floor(m->u0)), static_cast<int>(std::floor(m->v0)),
              static_cast<int>(std::ceil(m->u1)), static_cast<int>(std::ceil(m->v1))};
  if (d.texels.empty()) return std::nullopt;
  // The length of a texel's step on screen, which also holds for a quarter turn, where a.a and a.d
  // are 0.
  const double w = std::round(d.texels.width() * std::hypot(a.a, a.c));
  const double h = std::round(d.texels.height() * std::hypot(a.b, a.d));
  if (!(w >= 1 && h >= 1) || w > kMaxCopySide || h > kMaxCopySide) return std::nullopt;
  d.width = static_cast<int>(w);
  d.height = static_cast<int>(h);
  int rw = d.texels.width(), rh = d.texels.height();
  // Bilinear filtering reads two texels each way, so shrinking by more than two would skip some.
  // 1000 texels drawn 100 wide go to 500, 250, then 125: three halvings. The rounding up matches
  // halvedTexels, and both sides are halved even if only one needs it.
  while (rw > 2 * d.width || rh > 2 * d.height) {
    rw = (rw + 1) / 2;
    rh = (rh + 1) / 2;
    ++d.halvings;
  }
  // On screen the texture's columns run along rows when the quad is a quarter turned.
  const bool across = std::abs(a.a) < std::abs(a.c);
  float x0 = q[0].position.x, x1 = x0, y0 = q[0].position.y, y1 = y0;
  for (int i = 1; i < 4; ++i) {
    x0 = std::min(x0, q[i].position.x);
    x1 = std::max(x1, q[i].position.x);
    y0 = std::min(y0, q[i].position.y);
    y1 = std::max(y1, q[i].position.y);
  }
  // Only the near corner is rounded and the size is added to it, so the rectangle matches the
  // copy: 10.4 to 20.6 becomes 10 to 20, where rounding both edges would give 11 pixels. A moving
  // quad can thus keep using one copy.
  const float left = std::round(x0), top = std::round(y0);
  const float right = left + static_cast<float>(across ? d.height : d.width);
  const float bottom = top + static_cast<float>(across ? d.width : d.height);
  const float cx = (x0 + x1) * 0.5f, cy = (y0 + y1) * 0.5f;
  const double cu = (m->u0 + m->u1) * 0.5, cv = (m->v0 + m->v1) * 0.5;
  for (int i = 0; i < 4; ++i) {
    // Each corner to its side of the whole-pixel rectangle, showing the edge of the texels.
    d.quad[i].position = {q[i].position.x < cx ? left : right, q[i].position.y < cy ? top : bottom};
    // The edges are 0 and 1 because the quad will show a picture holding just these texels.
    // Comparing with the middle keeps mirrored and turned quads as they were.
    d.quad[i].uv = {q[i].uv.x * texWidth < cu ? 0.0f : 1.0f,
                    q[i].uv.y * texHeight < cv ? 0.0f : 1.0f};
  }
  return d;
}

const PixmanPicture* PixmanPrescaled::halved(const PixmanPicture& picture, const PixelRect& texels,
                                             int halvings) {
  const Key key{picture.serial, texels.x0, texels.y0, texels.x1, texels.y1, halvings};
  auto it = halved_.find(key);
  if (it == halved_.end()) {
    PixmanPicture out = cropped(picture, texels);
    for (int i = 0; i < halvings; ++i) out = halvedTexels(out, {0, 0, out.width, out.height});
    // A fresh serial for each copy made, since resized looks pictures up by serial and must not
    // match a copy of other texels.
    out.serial = kResampledSerials + ++serials_;
    it = halved_.emplace(key, Entry{std::move(out), frame_}).first;
  }
  it->second.lastUse = frame_;
  return &it->second.picture;
}

const PixmanPicture* PixmanPrescaled::resized(const PixmanPicture& picture, int width, int height,
                                              WorkerPool& pool) {
  // The whole picture is resampled, so the texel fields of the key carry the wanted size instead.
  const Key key{picture.serial, 0, 0, width, height, 0};
  if (auto it = resized_.find(key); it != resized_.end()) {
    it->second.lastUse = frame_;
    return &it->second.picture;
  }
  const size_t bytes = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
  // The caller gets nullptr when a copy is too large to keep, and draws from the picture it
  // already has.
  if (static_cast<int64_t>(width) * height > kMaxCopyPixels || bytes > kBudgetBytes) return nullptr;
  // Room is made by dropping copies no frame has drawn from since the last one.
  while (resizedBytes_ + bytes > kBudgetBytes) {
    auto oldest = std::min_element(
        resized_.begin(), resized_.end(),
        [](const auto& x, const auto& y) { return x.second.lastUse < y.second.lastUse; });
    // Copies used in this frame may still be pointed to by commands waiting to be drawn, so they
    // are not dropped, even if that leaves no room.
    if (oldest == resized_.end() || oldest->second.lastUse >= frame_) return nullptr;
    resizedBytes_ -= oldest->second.picture.pixels.size() * 4;
    resized_.erase(oldest);
  }
  resizedBytes_ += bytes;
  return &resized_.emplace(key, Entry{resample(picture, width, height, pool), frame_})
              .first->second.picture;
}

void PixmanPrescaled::endFrame() {
  // Halved copies last only while each frame uses them; resized ones stay until room is needed.
  // This runs before frame_ advances, or the copies just used would count as old and go too.
  for (auto it = halved_.begin(); it != halved_.end();)
    it = it->second.lastUse < frame_ ? halved_.erase(it) : std::next(it);
  ++frame_;
}

}  // namespace tv
