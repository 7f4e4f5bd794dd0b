// A drawn frame as a flat list of commands in drawing order, made by the render device from
// the cameras and their renderers and carried out by a drawing backend. Everything a command
// draws is in it (its corners, texture and version, colour and clip), so two equal commands
// draw equal pixels: what lets a frame reuse pixels drawn in an earlier one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/math.h"
#include "platform/image/pixel_rect.h"
#include "platform/image/texture.h"
#include "platform/render/glyph_page.h"

namespace tv {

// A corner in target pixels (origin top left) with its texture coordinates (v down); over
// a glyph page, in the page's pixels.
struct DrawVertex {
  Vec2 position;
  Vec2 uv;
};

enum class DrawKind : uint8_t {
  clear,    // sets the clip's pixels to colour, no blending
  shape,    // plain-colour quads, blended
  picture,  // quads of a texture, times colour, blended
  glyphs,   // quads of a glyph page's coverage, in colour
};

struct DrawCommand {
  DrawKind kind = DrawKind::shape;
  // Shapes: edges that are not along the pixel grid fade out over a pixel.
  bool smooth = false;
  PixelRect clip;    // nothing is drawn outside it
  PixelRect bounds;  // the pixels it may touch, inside clip
  Color32 colour;
  TexturePtr texture;    // pictures
  GlyphPagePtr page;     // glyphs
  uint64_t version = 0;  // of the texture or the page
  // Quads of four corners each (lower left, upper left, upper right, lower right of what is
  // drawn) in the list's vertices.
  uint32_t first = 0, count = 0;
  // What made it (a renderer's or a camera's id): commands of one owner go together.
  int64_t owner = 0;
  // Not 0: a number its maker gives only to copies of this very command (corners included),
  // so that two commands of equal number are told equal without comparing them.
  uint64_t made = 0;
};

class DrawList {
 public:
  void clear();
  bool empty() const { return commands_.empty(); }
  size_t size() const { return commands_.size(); }
  const DrawCommand& operator[](size_t i) const { return commands_[i]; }
  const std::vector<DrawCommand>& commands() const { return commands_; }
  const DrawVertex* vertices(const DrawCommand& c) const { return vertices_.data() + c.first; }

  void addClear(const PixelRect& clip, Color32 colour, int64_t owner);
  // count / 4 quads; quads with a corner that is not a finite number are left out, and
  // nothing is added when none is left or none reaches into clip.
  void addQuads(DrawKind kind, const PixelRect& clip, Color32 colour, const TexturePtr& texture,
                const DrawVertex* verts, size_t count, int64_t owner, bool smooth = false);
  // Glyph quads over a page, in the same way.
  void addGlyphs(const PixelRect& clip, Color32 colour, const GlyphPagePtr& page,
                 const DrawVertex* verts, size_t count, int64_t owner);
  // Appends a command as made before, with its count corners.
  void addMade(DrawCommand c, const DrawVertex* verts);
  // Appends command i of another list.
  void append(const DrawList& from, size_t i);
  // Moves commands [from, size()) into into (emptied first), in order.
  void cutTail(size_t from, DrawList& into);
  // Gives command i the number its maker gave it and its copies (DrawCommand::made).
  void number(size_t i, uint64_t made) { commands_[i].made = made; }

  // Whether command i here and command j there draw the same pixels (their numbers alike to
  // the bit, or both copies of one made command).
  bool sameAs(size_t i, const DrawList& other, size_t j) const;

 private:
  // Adds c with count / 4 quads of verts, as addQuads says.
  void add(DrawCommand c, const DrawVertex* verts, size_t count);

  std::vector<DrawCommand> commands_;
  std::vector<DrawVertex> vertices_;
};

}  // namespace tv
