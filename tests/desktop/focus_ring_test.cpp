// The focus ring takes its corners from the plate it goes round: none for a square picture,
// the radius of a rounded plate, half the side of a disc; clear and empty pictures give none.
// Its box stands out as far all round, less where the view's edge is nearer, and keeps to the
// view where a control reaches past it.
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

TEST(FocusRing, ItsBoxKeepsToTheView) {
  // A view 10 x 10 about the origin, the ring 0.1 out.
  const Bounds view{{0, 0, 0}, {5, 5, 0}};
  struct Case {
    const char* name;
    Bounds control, ring;
  };
  const Case cases[] = {
      {"room all round", {{0, 0, 0}, {1, 0.5f, 0}}, {{0, 0, 0}, {1.1f, 0.6f, 0}}},
      {"near the top: as near all round",
       {{0, 4.45f, 0}, {1, 0.5f, 0}},
       {{0, 4.45f, 0}, {1.05f, 0.55f, 0}}},
      {"on the left edge: on its own edge", {{-4, 0, 0}, {1, 0.5f, 0}}, {{-4, 0, 0}, {1, 0.5f, 0}}},
      {"past the right edge: cut there",
       {{4.5f, 0, 0}, {1, 0.5f, 0}},
       Bounds::fromMinMax({3.4f, -0.6f, 0}, {5, 0.6f, 0})},
      {"out of view: whole", {{7, 0, 0}, {1, 0.5f, 0}}, {{7, 0, 0}, {1.1f, 0.6f, 0}}},
  };
  for (const Case& c : cases) {
    const Bounds got = FocusRing::frame(c.control, 0.1f, view);
    EXPECT_NEAR(got.center.x, c.ring.center.x, 1e-4f) << c.name;
    EXPECT_NEAR(got.center.y, c.ring.center.y, 1e-4f) << c.name;
    EXPECT_NEAR(got.extents.x, c.ring.extents.x, 1e-4f) << c.name;
    EXPECT_NEAR(got.extents.y, c.ring.extents.y, 1e-4f) << c.name;
  }
}

}  // namespace
}  // namespace tv
