// Interface art painted in code at scene build: rounded plates, discs, gradients and rings,
// from the platform's shape painters. Textures are painted at kArtPpu pixels per world unit,
// which is crisp on a 1080-pixel-wide screen (192 pixels per unit of the 9:16 view).
#pragma once

#include <memory>

#include "platform/core/math.h"
#include "platform/image/shape_painters.h"
#include "platform/image/texture.h"
#include "platform/render/sprite.h"

namespace tarvik::art {

inline constexpr float kArtPpu = 200.0f;
// Backdrops are painted coarser; bilinear filtering keeps them smooth.
inline constexpr float kBackdropPpu = 24.0f;

// A w x h texture painted by fn (tv::Color(tv::Vec2)) at each pixel centre, in pixels from
// the texture's centre (y up); a symmetric look is taken in part and mirrored.
template <class Fn>
tv::TexturePtr paint(int w, int h, const Fn& fn, tv::Symmetry symmetry = tv::Symmetry::none) {
  auto t = std::make_shared<tv::Texture2D>(w, h);
  tv::paintCentred(*t, fn, symmetry);
  return t;
}
// A sprite over the whole texture at kArtPpu, pivot at the centre.
tv::SpritePtr sprite(const tv::TexturePtr& t);

// Pixels for a length in world units.
int pixels(float units);

// A rounded plate of size world units, corners rounded by radius units, with a rim of
// rimWidth units in rimColour (no rim when rimWidth is 0).
tv::TexturePtr plate(tv::Vec2 size, float radius, tv::Color fill, float rimWidth = 0,
                     tv::Color rimColour = tv::Color::clear());
// The same plate with a soft shadow below it (for cards that float over the screen);
// the texture is margin units larger on every side.
tv::TexturePtr raisedPlate(tv::Vec2 size, float radius, tv::Color fill, float margin);
// A filled disc of the given diameter (world units).
tv::TexturePtr disc(float diameter, tv::Color fill, float rimWidth = 0,
                    tv::Color rimColour = tv::Color::clear());
// A vertical gradient from bottom to top colour over size units, with a faint radial glow
// of glow colour centred at glowAt (units from the centre), at kBackdropPpu.
tv::SpritePtr backdrop(tv::Vec2 size, tv::Color bottom, tv::Color top, tv::Color glow,
                       tv::Vec2 glowAt, float glowRadius);
// Draws src over the middle of dst (a picture of an icon on a plate, say) and uploads dst.
void stampCentred(tv::Texture2D& dst, const tv::Texture2D& src);

// One opaque pixel of a colour: stretched by an object's scale, it fills any rectangle.
tv::TexturePtr solid(tv::Color c);

}  // namespace tarvik::art
