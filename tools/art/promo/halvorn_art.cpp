// The advert card and the banner for Halvorn: a castle on a sea cliff at dusk, a lighthouse
// sweeping its beam, a dragon crossing the sunset, and the name in gold.
#include "tools/art/paint/painter.h"
#include "tools/art/promo/halvorn_scene.h"
#include "tools/art/promo/halvorn_title.h"
#include "tools/art/promo/promo.h"

namespace tarvik::art {

using tv::Color;

Image renderHalvornCard() {
  constexpr float W = 1080, H = 1920, horizon = 1240;
  Image img(static_cast<int>(W), static_cast<int>(H));
  Painter p(img);
  const float sunX = 430;
  drawDuskSky(p, W, 0, horizon, sunX, 7);
  drawDuskClouds(p, W, horizon, 1, 8);
  drawRidges(p, W, horizon, 1, 9);
  drawSea(p, W, horizon, H, sunX, 10);
  drawLighthouse(p, 150, 1330, 300, -28);
  drawCliff(p, 560, 1080, 1010, H, 11);
  drawCastle(p, 830, 1015, 450);
  drawDragon(p, 360, 820, 520);
  // Calm bands for the app's labels: deepen the top of the sky and the foot of the sea.
  p.fill(
      Path().addRect(0, 0, W, 260),
      Paint::linear({0, 0}, {0, 260}, Gradient{{{0, hex(0x05061a, 0.7f)}, {1, hex(0x05061a, 0)}}}));
  p.fill(Path().addRect(0, 1560, W, 360),
         Paint::linear({0, 1560}, {0, H},
                       Gradient{{{0, hex(0x04050f, 0)}, {1, hex(0x04050f, 0.85f)}}}));
  drawHalvornTitle(p, {W * 0.5f, 370}, 150);
  return img;
}

Image renderHalvornBanner() {
  constexpr float W = 1000, H = 240, horizon = 170;
  Image img(static_cast<int>(W), static_cast<int>(H));
  Painter p(img);
  const float sunX = 560;
  drawDuskSky(p, W, 0, horizon, sunX, 17);
  drawDuskClouds(p, W, horizon, 0.3f, 18);
  drawRidges(p, W, horizon, 0.35f, 19);
  drawSea(p, W, horizon, H, sunX, 20);
  drawCliff(p, 800, 1000, 120, H, 21);
  drawCastle(p, 900, 124, 120);
  drawLighthouse(p, 700, 200, 70, -160);
  drawDragon(p, 640, 70, 110);
  drawHalvornTitle(p, {300, 105}, 78);
  return img;
}

}  // namespace tarvik::art
