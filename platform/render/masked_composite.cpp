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
  int i0, i1;
  float t;
};

std::vector<Tap> taps(int pictureSize, int maskSize) {
  std::vector<Tap> out(static_cast<size_t>(pictureSize));
  for (int i = 0; i < pictureSize; ++i) {
    const float u = (static_cast<float>(i) + 0.5f) / static_cast<float>(pictureSize);
    const float f = u * static_cast<float>(maskSize) - 0.5f;
    const float f0 = std::floor(f);
    auto clampIndex = [maskSize](float v) {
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
  static const std::array<float, 256> table = [] {
    std::array<float, 256> t{};
    for (size_t i = 0; i < t.size(); ++i) t[i] = static_cast<float>(i) / 255.0f;
    return t;
  }();
  return table;
}

}  // namespace

void compositeMasked(const Texture2D& picture, const Texture2D& mask, Texture2D& out) {
  const int w = picture.width(), h = picture.height();
  if (out.width() != w || out.height() != h) {
    logError("compositeMasked: output is " + std::to_string(out.width()) + "x" +
             std::to_string(out.height()) + ", picture is " + std::to_string(w) + "x" +
             std::to_string(h));
    return;
  }
  const Color32* src = picture.data();
  Color32* dst = out.data();
  const size_t count = static_cast<size_t>(w) * static_cast<size_t>(h);
  if (mask.width() == 0 || mask.height() == 0) {
    std::copy(src, src + count, dst);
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
  auto row = [&](int i) -> const float* {
    float* out = across.data() + static_cast<size_t>(i) * static_cast<size_t>(w);
    if (made[static_cast<size_t>(i)]) return out;
    made[static_cast<size_t>(i)] = true;
    const Color32* r = m + static_cast<size_t>(i) * mw;
    for (int x = 0; x < w; ++x) {
      const Tap& tx = xs[static_cast<size_t>(x)];
      const float a0 = unit[r[tx.i0].a], a1 = unit[r[tx.i1].a];
      out[x] = a0 + (a1 - a0) * tx.t;
    }
    return out;
  };
  for (int y = 0; y < h; ++y) {
    const Tap& ty = ys[static_cast<size_t>(y)];
    const float* lo = row(ty.i0);
    const float* hi = row(ty.i1);
    const size_t base = static_cast<size_t>(y) * static_cast<size_t>(w);
    const Color32* in = src + base;
    Color32* out = dst + base;
    for (int x = 0; x < w; ++x) {
      const float masked = lo[x] + (hi[x] - lo[x]) * ty.t;
      const Color32 p = in[x];
      out[x] = {p.r, p.g, p.b, toByte(unit[p.a] * (1.0f - masked))};
    }
  }
}

TexturePtr MaskedTextureCache::get(int64_t key, const TexturePtr& picture, const TexturePtr& mask) {
  Entry& e = entries_[key];
  e.used = true;
  const bool same = e.out && e.picture.lock() == picture && e.mask.lock() == mask &&
                    e.pictureVersion == picture->version() && e.maskVersion == mask->version();
  if (same) return e.out;
  if (!e.out || e.out->width() != picture->width() || e.out->height() != picture->height()) {
    e.out = std::make_shared<Texture2D>(picture->width(), picture->height());
    e.out->setName(picture->name() + " (masked)");
  }
  compositeMasked(*picture, *mask, *e.out);
  e.out->apply();
  e.picture = picture;
  e.mask = mask;
  e.pictureVersion = picture->version();
  e.maskVersion = mask->version();
  return e.out;
}

void MaskedTextureCache::dropUnused() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (!it->second.used) {
      it = entries_.erase(it);
    } else {
      it->second.used = false;
      ++it;
    }
  }
}

}  // namespace tv
