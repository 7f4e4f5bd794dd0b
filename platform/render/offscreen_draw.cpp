/*
 * Replays a recorded command list at the wanted size and hands back the result as a texture.
 * Masked pictures are composited first, since the commands that use them must be given the
 * composited texture when the list is rebuilt. The list is then rewritten in target pixels, or
 * used as it stands when nothing would change, drawn in one go by a backend made for this call,
 * and read back in strips.
 */
#include "platform/render/offscreen_draw.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

#include "platform/core/log.h"
#include "platform/image/pixel_words.h"
#include "platform/render/masked_composite.h"
#include "platform/render/pixman_backend.h"

namespace tv {

namespace {

// Rows read back at a time, so the copy out never holds a second whole picture.
constexpr int kReadRows = 64;

// Edges are rounded, not sizes, so rectangles that touch still touch: at 1.5, [0, 3) and [3, 5)
// become [0, 5) and [5, 8).
PixelRect scaled(const PixelRect& r, float sx, float sy) {
  return {static_cast<int>(std::lround(r.x0 * sx)), static_cast<int>(std::lround(r.y0 * sy)),
          static_cast<int>(std::lround(r.x1 * sx)), static_cast<int>(std::lround(r.y1 * sy))};
}

}  // namespace

TexturePtr drawOffscreen(const OffscreenFrame& frame, float scale, TextureFormat format) {
  // Written as !(scale > 0) so that NaN is turned away too.
  if (frame.width <= 0 || frame.height <= 0 || !(scale > 0.0f) || !std::isfinite(scale)) {
    logError("offscreen drawing: nothing to draw into");
    return nullptr;
  }
  const int width = std::max(1, static_cast<int>(std::lround(frame.width * scale)));
  const int height = std::max(1, static_cast<int>(std::lround(frame.height * scale)));
  // Taken from the rounded size, not from scale, so the drawing reaches the last column: 101 wide
  // at 0.5 gives 51 pixels and a factor of 51/101.
  const float sx = static_cast<float>(width) / static_cast<float>(frame.width);
  const float sy = static_cast<float>(height) / static_cast<float>(frame.height);
  try {
    // Masked pictures drawn through their masks, in place of the plain ones.
    std::vector<TexturePtr> replaced(frame.list.size());
    for (const OffscreenMask& m : frame.masks) {
      // A mask that cannot be applied is passed over and its command keeps its own texture.
      if (m.command >= replaced.size() || !m.picture || !m.mask) continue;
      auto out = std::make_shared<Texture2D>(m.picture->width(), m.picture->height());
      compositeMasked(*m.picture, *m.mask, *out);
      replaced[m.command] = std::move(out);
    }
    const bool asRecorded = sx == 1.0f && sy == 1.0f && frame.masks.empty();
    DrawList list;
    if (!asRecorded) {
      std::vector<DrawVertex> verts;
      for (size_t i = 0; i < frame.list.size(); ++i) {
        const DrawCommand& c = frame.list[i];
        const PixelRect clip = scaled(c.clip, sx, sy);
        if (c.kind == DrawKind::clear) {
          list.addClear(clip, c.colour, c.owner);
          continue;
        }
        const DrawVertex* v = frame.list.vertices(c);
        // The recorded frame is const, so positions are scaled in a copy; uv stays as it was.
        verts.assign(v, v + c.count);
        for (DrawVertex& d : verts) d.position = {d.position.x * sx, d.position.y * sy};
        // Text keeps its page: the quads' corners are in the page's pixels.
        if (c.kind == DrawKind::glyphs) {
          list.addGlyphs(clip, c.colour, c.page, verts.data(), verts.size(), c.owner);
          continue;
        }
        list.addQuads(c.kind, clip, c.colour, replaced[i] ? replaced[i] : c.texture, verts.data(),
                      verts.size(), c.owner, c.smooth);
      }
    }
    PixmanBackend backend(width, height);
    const DrawList& drawn = asRecorded ? frame.list : list;
    backend.draw(drawn, 0, drawn.size());

    auto out = std::make_shared<Texture2D>(width, height, format);
    if (out->width() != width || out->height() != height) return nullptr;
    // Sized for a full strip; the last may be shorter, as with 150 rows: 64, 64 and 22.
    std::vector<uint32_t> rows(static_cast<size_t>(width) * kReadRows);
    for (int y0 = 0; y0 < height; y0 += kReadRows) {
      const int y1 = std::min(height, y0 + kReadRows);
      if (!backend.readPixels({0, y0, width, y1}, rows.data())) return nullptr;
      for (int y = y0; y < y1; ++y) {
        const uint32_t* in = rows.data() + static_cast<size_t>(y - y0) * static_cast<size_t>(width);
        Color32* o = out->topDownRow(y);
        for (int x = 0; x < width; ++x) o[x] = opaqueFromRgbWord(in[x]);
      }
    }
    out->setName("offscreen");
    out->apply();
    return out;
  } catch (const std::bad_alloc&) {
    logError("offscreen drawing: no memory for a " + std::to_string(width) + "x" +
             std::to_string(height) + " picture");
    return nullptr;
  }
}

}  // namespace tv
