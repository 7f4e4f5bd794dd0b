// The app's icon for the desktop's icon theme: one PNG per usual size, each painted at its
// size, laid out as the hicolor theme's folders (hicolor/48x48/apps/NAME.png, ...). The
// scalable one is promo.h's appIconSvg().
#pragma once

#include <string>
#include <vector>

#include "tools/art/build/catalog.h"

namespace tarvik::art {

inline constexpr int kIconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256, 512};

std::vector<ArtPiece> iconSet(const std::string& name);

}  // namespace tarvik::art
