/*
 * Lists one piece per icon size, painted later when its render function is called.
 */
#include "tools/art/build/icon_set.h"

#include "tools/art/promo/promo.h"

namespace tarvik::art {

std::vector<ArtPiece> iconSet(const std::string& name) {
  std::vector<ArtPiece> out;
  for (const int side : kIconSizes) {
    const std::string size = std::to_string(side) + "x" + std::to_string(side);
    // Weight grows with size: 16 gives 1, 512 gives 9.
    out.push_back({"hicolor/" + size + "/apps/" + name + ".png",
                   [side] { return renderAppIcon(side); }, side / 64 + 1});
  }
  return out;
}

}  // namespace tarvik::art
