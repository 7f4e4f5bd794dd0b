#include "tools/art/accents/accent_parts.h"

namespace tarvik::art {

void drawAccent(Painter& p, const AccentDesign& d) {
  switch (d.kind) {
    case AccentKind::rock:
    case AccentKind::scholarStone:
    case AccentKind::slabRock:
    case AccentKind::mossyRock:
    case AccentKind::rockGroup:
      drawRock(p, d);
      break;
    case AccentKind::moss:
    case AccentKind::gravel:
    case AccentKind::pebbles:
    case AccentKind::steppingStones:
    case AccentKind::mushrooms:
      drawGroundCover(p, d);
      break;
    case AccentKind::fisherman:
    case AccentKind::sage:
    case AccentKind::scholar:
    case AccentKind::monk:
      drawFigure(p, d);
      break;
    case AccentKind::pagoda:
    case AccentKind::hut:
    case AccentKind::pavilion:
    case AccentKind::gate:
    case AccentKind::boat:
      drawBuilding(p, d);
      break;
    case AccentKind::lantern:
    case AccentKind::snowLantern:
    case AccentKind::bridge:
    case AccentKind::plankBridge:
    case AccentKind::waterBasin:
      drawStonework(p, d);
      break;
    case AccentKind::deer:
    case AccentKind::stag:
    case AccentKind::crane:
    case AccentKind::flyingCrane:
    case AccentKind::turtle:
    case AccentKind::rabbit:
      drawAnimal(p, d);
      break;
  }
}

}  // namespace tarvik::art
