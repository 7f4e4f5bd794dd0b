// The app's own pictures: the advert card and banner for the maker's other game, the
// watermark glyph and the window icon.
#pragma once

#include <optional>
#include <string>

#include "tools/art/paint/image.h"

namespace tarvik::art {

// 1080 x 1920 portrait card; calm sky at the top and calm sea at the bottom for labels.
Image renderHalvornCard();
// 1000 x 240 banner of the same game.
Image renderHalvornBanner();
// A small white bonsai with a soft dark outline on a transparent ground, about 256 px.
Image renderWatermark();
// The app's icon, side x side (256 in the resources): a bonsai in a pot on a rounded tile.
Image renderAppIcon(int side = 256);
// The same icon as a 256 x 256 SVG document; nullopt (logged) when it cannot be written.
std::optional<std::string> appIconSvg();

}  // namespace tarvik::art
