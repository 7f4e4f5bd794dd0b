/*
 * Blends a mask's alpha into a picture's opacity, using for every picture column and row two mask
 * indices and a weight worked out beforehand. compositeMasked() makes the whole picture, while
 * compositeChanges() compares the mask with the alphas stored in the entry and redoes spans of the
 * affected rows. MaskedTextureCache::get() returns the stored composite, patches it or makes it
 * afresh, in that order of preference. Entries are marked with the current round as they are used,
 * and dropUnused() ends the round, so it belongs after the drawers have asked for theirs.
 */
#include "platform/render/masked_composite.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "platform/core/log.h"

namespace tv {

namespace {

// Where a texel centre of the picture falls between two mask texels: the same texel-centre
// convention as Texture2D::sampleBilinear.
struct Tap {
  // i0 and i1 are neighbouring mask indices, equal where clamped at an edge; t is the weight of
  // i1.
  int i0, i1;
  float t;
};

std::vector<Tap> taps(int pictureSize, int maskSize) {
  std::vector<Tap> out(static_cast<size_t>(pictureSize));
  for (int i = 0; i < pictureSize; ++i) {
    const float u = (static_cast<float>(i) + 0.5f) / static_cast<float>(pictureSize);
    // With 4 picture pixels over 2 mask texels, pixel 1 gives 0.375 * 2 - 0.5 = 0.25, so texels 0
    // and 1 with weight 0.25. Pixel 0 gives -0.25, and both its indices clamp to 0, which repeats
    // the edge texel.
    const float f = u * static_cast<float>(maskSize) - 0.5f;
    const float f0 = std::floor(f);
    auto clampIndex = [maskSize](float v) {
      // Compared as floats before the cast, so the index stays within the mask; the negated test
      // also sends NaN to 0.
      if (!(v > 0.0f)) return 0;
      if (v >= static_cast<float>(maskSize - 1)) return maskSize - 1;
      return static_cast<int>(v);
    };
    out[static_cast<size_t>(i)] = {clampIndex(f0), clampIndex(f0 + 1.0f), f - f0};
  }
  return out;
}

// Byte to [0, 1], the same values as toColor gives.
const std::array<float, 256>& unitTable() {
  // Built on the first call and shared by later ones.
  static const std::array<float, 256> table = [] {
    std::array<float, 256> t{};
    for (size_t i = 0; i < t.size(); ++i) t[i] = static_cast<float>(i) / 255.0f;
    return t;
  }();
  return table;
}

// Composites the picture pixels in columns [x0, x1) and rows [y0, y1).
void compositeRegion(const Texture2D& picture, const Texture2D& mask, Texture2D& out, int x0,
                     int x1, int y0, int y1) {
  const int w = picture.width(), h = picture.height();
  const Color32* src = picture.data();
  Color32* dst = out.data();
  // An empty mask hides nothing, and there is no texel to sample, so the pixels are copied as they
  // are.
  if (mask.width() == 0 || mask.height() == 0) {
    for (int y = y0; y < y1; ++y) {
      const size_t base = static_cast<size_t>(y) * static_cast<size_t>(w);
      std::copy(src + base + x0, src + base + x1, dst + base + x0);
    }
    return;
  }
  const std::vector<Tap> xs = taps(w, mask.width());
  const std::vector<Tap> ys = taps(h, mask.height());
  const Color32* m = mask.data();
  const size_t mw = static_cast<size_t>(mask.width());
  const std::array<float, 256>& unit = unitTable();
  // Mask rows resampled across to the picture's width, each made once when first needed
  // (neighbouring picture rows share mask rows).
  std::vector<float> across(static_cast<size_t>(mask.height()) * static_cast<size_t>(w));
  std::vector<bool> made(static_cast<size_t>(mask.height()), false);
  // The buffer has its full size from the start, so the pointer for one row stays valid while
  // another is made. Only columns x0 to x1 are filled, which is all the loop below reads.
  auto row = [&](int i) -> const float* {
    float* r = across.data() + static_cast<size_t>(i) * static_cast<size_t>(w);
    if (made[static_cast<size_t>(i)]) return r;
    made[static_cast<size_t>(i)] = true;
    const Color32* mr = m + static_cast<size_t>(i) * mw;
    for (int x = x0; x < x1; ++x) {
      const Tap& tx = xs[static_cast<size_t>(x)];
      const float a0 = unit[mr[tx.i0].a], a1 = unit[mr[tx.i1].a];
      r[x] = a0 + (a1 - a0) * tx.t;
    }
    return r;
  };
  for (int y = y0; y < y1; ++y) {
    const Tap& ty = ys[static_cast<size_t>(y)];
    const float* lo = row(ty.i0);
    const float* hi = row(ty.i1);
    const size_t base = static_cast<size_t>(y) * static_cast<size_t>(w);
    const Color32* in = src + base;
    Color32* o = dst + base;
    for (int x = x0; x < x1; ++x) {
      const float masked = lo[x] + (hi[x] - lo[x]) * ty.t;
      const Color32 p = in[x];
      // The colour is not multiplied by the opacity. A picture alpha of 200 under a mask value of
      // 0.25 comes out at about 150.
      o[x] = {p.r, p.g, p.b, toByte(unit[p.a] * (1.0f - masked))};
    }
  }
}

}  // namespace

// Leaves out's version alone: the caller calls apply() once the pixels are written, as get() does.
void compositeMasked(const Texture2D& picture, const Texture2D& mask, Texture2D& out) {
  const int w = picture.width(), h = picture.height();
  // Both textures are indexed with the picture's width, so another size would put pixels in the
  // wrong place or past the end.
  if (out.width() != w || out.height() != h) {
    logError("compositeMasked: output is " + std::to_string(out.width()) + "x" +
             std::to_string(out.height()) + ", picture is " + std::to_string(w) + "x" +
             std::to_string(h));
    return;
  }
  compositeRegion(picture, mask, out, 0, w, 0, h);
}

// Needs e.out to hold the composite of this same picture version, because pixels outside the
// redone spans are left as they are. It returns false before changing anything, so get() can still
// make the whole composite.
bool MaskedTextureCache::compositeChanges(Entry& e, const Texture2D& picture,
                                          const Texture2D& mask) {
  const int mw = mask.width(), mh = mask.height();
  const size_t n = static_cast<size_t>(mw) * static_cast<size_t>(mh);
  // Only the texel count is compared here.
  if (e.maskAlpha.size() != n || mw == 0 || mh == 0) return false;
  // Per mask row, the span of texels whose alpha changed (a stroke is a thin band, so a
  // bounding box would be most of the picture for a diagonal one).
  std::vector<std::pair<int, int>> spans(static_cast<size_t>(mh), {mw, -1});
  bool any = false;
  const Color32* m = mask.data();
  for (int y = 0; y < mh; ++y) {
    const size_t base = static_cast<size_t>(y) * static_cast<size_t>(mw);
    auto& span = spans[static_cast<size_t>(y)];
    for (int x = 0; x < mw; ++x) {
      const uint8_t a = m[base + static_cast<size_t>(x)].a;
      uint8_t& was = e.maskAlpha[base + static_cast<size_t>(x)];
      if (a == was) continue;
      // Writes through to e.maskAlpha, so the stored alphas match the mask when the scan ends.
      was = a;
      span.first = std::min(span.first, x);
      // x only rises within a row, so the last assignment is the maximum.
      span.second = x;
      any = true;
    }
  }
  if (!any) return true;  // a new version with the same alphas: the composite stands

  const int w = picture.width(), h = picture.height();
  const std::vector<Tap> xs = taps(w, mw);
  const std::vector<Tap> ys = taps(h, mh);
  // For each mask column, the first and last picture column that reads it.
  std::vector<int> firstX(static_cast<size_t>(mw), w), lastX(static_cast<size_t>(mw), -1);
  for (int x = 0; x < w; ++x)
    for (int i : {xs[static_cast<size_t>(x)].i0, xs[static_cast<size_t>(x)].i1}) {
      firstX[static_cast<size_t>(i)] = std::min(firstX[static_cast<size_t>(i)], x);
      lastX[static_cast<size_t>(i)] = std::max(lastX[static_cast<size_t>(i)], x);
    }
  const std::array<float, 256>& unit = unitTable();
  const Color32* src = picture.data();
  Color32* dst = e.out->data();
  for (int y = 0; y < h; ++y) {
    const Tap& ty = ys[static_cast<size_t>(y)];
    const auto& s0 = spans[static_cast<size_t>(ty.i0)];
    const auto& s1 = spans[static_cast<size_t>(ty.i1)];
    // A picture row depends on two mask rows, so their spans are joined. An unchanged row holds
    // {mw, -1}, which affects neither the minimum nor the maximum; two such rows leave hi below lo
    // and the picture row is skipped.
    const int lo = std::min(s0.first, s1.first), hi = std::max(s0.second, s1.second);
    if (hi < lo) continue;
    const int x0 = firstX[static_cast<size_t>(lo)], x1 = lastX[static_cast<size_t>(hi)];
    const Color32* r0 = m + static_cast<size_t>(ty.i0) * static_cast<size_t>(mw);
    const Color32* r1 = m + static_cast<size_t>(ty.i1) * static_cast<size_t>(mw);
    const size_t base = static_cast<size_t>(y) * static_cast<size_t>(w);
    for (int x = x0; x <= x1; ++x) {
      const Tap& tx = xs[static_cast<size_t>(x)];
      // Across the two mask rows first and then between them, the same order as in
      // compositeRegion().
      const float a00 = unit[r0[tx.i0].a], a01 = unit[r0[tx.i1].a];
      const float a10 = unit[r1[tx.i0].a], a11 = unit[r1[tx.i1].a];
      const float lo0 = a00 + (a01 - a00) * tx.t, hi0 = a10 + (a11 - a10) * tx.t;
      const float masked = lo0 + (hi0 - lo0) * ty.t;
      const Color32 p = src[base + static_cast<size_t>(x)];
      dst[base + static_cast<size_t>(x)] = {p.r, p.g, p.b, toByte(unit[p.a] * (1.0f - masked))};
    }
  }
  e.out->apply();
  return true;
}

// Both textures must be non-null. The result is rewritten in place while the picture keeps its
// size, so a pointer from an earlier call shows the newer pixels.
TexturePtr MaskedTextureCache::get(int64_t key, const TexturePtr& picture, const TexturePtr& mask) {
  Entry& e = entries_[key];
  // Marked before the early returns, so a composite that needed no work also survives
  // dropUnused().
  markUsed(e);
  const bool samePair = e.out && e.pictureAt == picture.get() && !e.picture.expired() &&
                        e.maskAt == mask.get() && !e.mask.expired() &&
                        e.pictureVersion == picture->version();
  if (samePair && e.maskVersion == mask->version()) return e.out;
  // Only the mask changed (a brush stroke): redo just the part of the picture it touched.
  if (samePair && compositeChanges(e, *picture, *mask)) {
    e.maskVersion = mask->version();
    return e.out;
  }
  // The old texture is reused when the size fits; otherwise a new one is made, and holders of the
  // old one keep it unchanged.
  if (!e.out || e.out->width() != picture->width() || e.out->height() != picture->height()) {
    e.out = std::make_shared<Texture2D>(picture->width(), picture->height());
    e.out->setName(picture->name() + " (masked)");
  }
  compositeMasked(*picture, *mask, *e.out);
  e.out->apply();
  // The snapshot that the next compositeChanges() compares the mask with.
  e.maskAlpha.resize(static_cast<size_t>(mask->width()) * static_cast<size_t>(mask->height()));
  for (size_t i = 0; i < e.maskAlpha.size(); ++i) e.maskAlpha[i] = mask->data()[i].a;
  e.picture = picture;
  e.mask = mask;
  e.pictureAt = picture.get();
  e.maskAt = mask.get();
  e.pictureVersion = picture->version();
  e.maskVersion = mask->version();
  return e.out;
}

void MaskedTextureCache::hold(int64_t key, bool held) {
  const auto it = entries_.find(key);
  // A key without an entry is ignored, so an entry that get() makes later starts out not held.
  // Repeating the same state returns here too, or held_ would count it twice.
  if (it == entries_.end() || it->second.held == held) return;
  Entry& e = it->second;
  // usedThisRound_ leaves out held entries, so one already used in this round moves from one count
  // to the other and is never in both.
  const bool usedNow = e.usedIn == round_;
  e.held = held;
  if (held) {
    ++held_;
    if (usedNow) --usedThisRound_;
  } else {
    --held_;
    if (usedNow) ++usedThisRound_;
  }
}

void MaskedTextureCache::dropUnused() {
  // The two counts do not overlap, so their sum reaches the size exactly when nothing can go. With
  // 10 entries, 3 held and 7 used, the search is skipped; with 6 used, it runs and erases one.
  if (usedThisRound_ + held_ < entries_.size())
    std::erase_if(entries_,
                  [this](const auto& kv) { return !kv.second.held && kv.second.usedIn != round_; });
  // Moving the round on makes the marks of all entries stale without visiting them.
  ++round_;
  usedThisRound_ = 0;
}

}  // namespace tv
