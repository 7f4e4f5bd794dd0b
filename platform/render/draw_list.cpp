/*
 * Stores a frame as two growing arrays, commands and corners, where each command names its corners
 * by first and count. Whatever appends a command with corners puts them at the end of the corner
 * array in the same step, so the ranges follow command order. Cutting a tail off relies on that
 * order to split both arrays at one place.
 */
#include "platform/render/draw_list.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace tv {

namespace {

bool finite(const DrawVertex& v) {
  return std::isfinite(v.position.x) && std::isfinite(v.position.y) && std::isfinite(v.uv.x) &&
         std::isfinite(v.uv.y);
}

// Whole pixels around the corners, a pixel wider for soft edges and filtering; far-off
// corners are held to a range that fits an int.
int floorPixel(float v) {
  // The clamp comes before the cast because converting a float outside int's range is undefined. A
  // left edge at 10.3 gives 9, and a right edge at 10.3 gives 12.
  return static_cast<int>(std::clamp(std::floor(v) - 1.0f, -1e9f, 1e9f));
}
int ceilPixel(float v) {
  return static_cast<int>(std::clamp(std::ceil(v) + 1.0f, -1e9f, 1e9f));
}

}  // namespace

void DrawList::clear() {
  commands_.clear();
  vertices_.clear();
}

void DrawList::addClear(const PixelRect& clip, Color32 colour, int64_t owner) {
  if (clip.empty()) return;
  DrawCommand c;
  c.kind = DrawKind::clear;
  c.clip = c.bounds = clip;
  c.colour = colour;
  c.owner = owner;
  commands_.push_back(std::move(c));
}

void DrawList::addQuads(DrawKind kind, const PixelRect& clip, Color32 colour,
                        const TexturePtr& texture, const DrawVertex* verts, size_t count,
                        int64_t owner, bool smooth) {
  // The version is taken now, so a texture changed later no longer compares equal to this command.
  // The empty braces are the bounds, which add fills in.
  DrawCommand c{kind, smooth, clip, {}, colour, texture, nullptr, texture ? texture->version() : 0};
  c.owner = owner;
  add(std::move(c), verts, count);
}

void DrawList::addGlyphs(const PixelRect& clip, Color32 colour, const GlyphPagePtr& page,
                         const DrawVertex* verts, size_t count, int64_t owner) {
  DrawCommand c{DrawKind::glyphs, false,   clip, {},
                colour,           nullptr, page, page ? page->version() : 0};
  c.owner = owner;
  add(std::move(c), verts, count);
}

void DrawList::add(DrawCommand c, const DrawVertex* verts, size_t count) {
  // Zero alpha adds nothing to a blended draw. Clears do not come through here, since clearing to
  // a transparent colour still sets pixels.
  if (c.clip.empty() || c.colour.a == 0) return;
  const size_t start = vertices_.size();
  // Starts inside out and beyond the 1e9 limit of the pixel helpers, so the first corner replaces
  // all four sides.
  PixelRect box{1 << 30, 1 << 30, -(1 << 30), -(1 << 30)};
  for (size_t q = 0; q + 3 < count; q += 4) {
    const DrawVertex* v = verts + q;
    // One bad corner drops its whole quad, which keeps count a multiple of four.
    if (!std::all_of(v, v + 4, finite)) continue;
    vertices_.insert(vertices_.end(), v, v + 4);
    for (int i = 0; i < 4; ++i) {
      box.x0 = std::min(box.x0, floorPixel(v[i].position.x));
      box.y0 = std::min(box.y0, floorPixel(v[i].position.y));
      box.x1 = std::max(box.x1, ceilPixel(v[i].position.x));
      box.y1 = std::max(box.y1, ceilPixel(v[i].position.y));
    }
  }
  c.bounds = box.intersect(c.clip);
  // Corners already appended are taken back, so a rejected command leaves no trace in the list.
  if (vertices_.size() == start || c.bounds.empty()) {
    vertices_.resize(start);
    return;
  }
  c.first = static_cast<uint32_t>(start);
  c.count = static_cast<uint32_t>(vertices_.size() - start);
  commands_.push_back(std::move(c));
}

// Nothing is checked or worked out again: bounds, version and made number stay as given. verts
// must not point into this list's own corners, as the insert may move them.
void DrawList::addMade(DrawCommand c, const DrawVertex* verts) {
  c.first = static_cast<uint32_t>(vertices_.size());
  vertices_.insert(vertices_.end(), verts, verts + c.count);
  commands_.push_back(std::move(c));
}

void DrawList::append(const DrawList& from, size_t i) {
  // The copy keeps its made number, so sameAs can match it to the original without reading
  // corners.
  DrawCommand c = from.commands_[i];
  const DrawVertex* v = from.vertices(c);
  c.first = static_cast<uint32_t>(vertices_.size());
  vertices_.insert(vertices_.end(), v, v + c.count);
  commands_.push_back(std::move(c));
}

// into must be a different list, because it is emptied before anything is read. When no command in
// the tail has corners, base stays at the end and no corners move.
void DrawList::cutTail(size_t from, DrawList& into) {
  into.clear();
  if (from >= commands_.size()) return;
  // Commands hold their vertices in order; those without any (clears) name none.
  size_t base = vertices_.size();
  for (size_t i = from; i < commands_.size(); ++i)
    if (commands_[i].count > 0) {
      base = commands_[i].first;
      break;
    }
  into.vertices_.assign(vertices_.begin() + static_cast<std::ptrdiff_t>(base), vertices_.end());
  into.commands_.reserve(commands_.size() - from);
  for (size_t i = from; i < commands_.size(); ++i) {
    DrawCommand& c = into.commands_.emplace_back(std::move(commands_[i]));
    // Ranges are shifted to start at the new list's beginning: with base 4, a command whose first
    // was 12 now has 8.
    c.first = c.count > 0 ? c.first - static_cast<uint32_t>(base) : 0;
  }
  commands_.resize(from);
  vertices_.resize(base);
}

bool DrawList::sameAs(size_t i, const DrawList& other, size_t j) const {
  const DrawCommand& a = commands_[i];
  const DrawCommand& b = other.commands_[j];
  // Zero means unnumbered, so two zeros prove nothing and the full comparison follows.
  if (a.made != 0 && a.made == b.made) return true;
  // Bounds and owner are left out: neither changes the pixels that clip, corners and the other
  // fields describe.
  if (a.kind != b.kind || a.smooth != b.smooth || !(a.clip == b.clip) || !(a.colour == b.colour) ||
      a.texture != b.texture || a.page != b.page || a.version != b.version || a.count != b.count)
    return false;
  // An empty command has no vertices to compare (and memcmp may not be given null).
  return a.count == 0 ||
         std::memcmp(vertices(a), other.vertices(b), sizeof(DrawVertex) * a.count) == 0;
}

}  // namespace tv
