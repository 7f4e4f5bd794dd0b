// The focus ring takes its corners from the plate it goes round: none for a square picture,
// the radius of a rounded plate, half the side of a disc; clear and empty pictures give none.
#include "platform/ui/focus_ring.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/image/shape_painters.h"
#include "platform/render/sprite.h"

namespace tv {
namespace {

SpritePtr plate(int w, int h, float radius, float alpha = 1) {
  auto t = std::make_shared<Texture2D>(w, h);
  const Plate p{{w * 0.5f, h * 0.5f}, radius, {1, 1, 1, alpha}};
  paintCentred(*t, [&p](Vec2 at) { return p.at(at); });
  return Sprite::fromTexture(t, 100);
}

TEST(FocusRing, CornersFollowThePlate) {
  struct Case {
    const char* name;
    SpritePtr sprite;
    float radius;  // units at 100 pixels a unit
  };
  const Case cases[] = {
      {"square", plate(200, 100, 0), 0},    {"rounded", plate(300, 120, 30), 0.3f},
      {"pill", plate(400, 90, 45), 0.45f},  {"disc", plate(110, 110, 55), 0.55f},
      {"clear", plate(100, 100, 20, 0), 0},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(FocusRing::cornerOf(*c.sprite), c.radius, 0.05f) << c.name;
}

}  // namespace
}  // namespace tv
