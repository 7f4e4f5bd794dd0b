#include "platform/ui/desktop_overlay.h"

#include <gtest/gtest.h>

#include "desktop_world.h"
#include "platform/render/sprite.h"
#include "platform/ui/theme.h"

namespace tarvik::testing {
namespace {

const tv::Texture2D* pictureOf(const tv::OverlayPanel& p) {
  return p->sprite()->texture().get();
}

TEST_F(DesktopTest, APanelResizedAgainAndAgainKeepsOnlyThePicturesStillShown) {
  DesktopWorld& m = make();
  tv::Handle<tv::FrameHook> hook = tv::makeFrameHook(m.world, "hook", 30, {});
  tv::Overlay overlay(m.world, hook->transform(), "test", 30, 900, std::nullopt);
  tv::OverlayPanel growing =
      overlay.panel("growing", {}, 2, 1, tv::theme::kSurface, tv::theme::kCardRadius);
  const tv::OverlayPanel still =
      overlay.panel("still", {}, 3, 1, tv::theme::kSurface, tv::theme::kCardRadius);
  const tv::Texture2D* stillPicture = pictureOf(still);
  // As when a window is dragged larger with a screen open: a new size every frame.
  for (int i = 1; i <= 40; ++i) overlay.resizePanel(growing, 2 + 0.1f * i, 1);
  // The growing panel's picture, the one it showed last, and the still panel's.
  EXPECT_LE(overlay.art().keptCount(), 3u);
  EXPECT_EQ(pictureOf(still), stillPicture);
  ASSERT_EQ(pictureOf(growing)->width(), 600);
  // A size shown before is painted again only once it has gone.
  overlay.resizePanel(growing, 3, 1);
  EXPECT_EQ(pictureOf(growing), stillPicture) << "the same size shares one picture";
}

// The colour at (x, y) of a picture, in bytes.
tv::Color32 at(const tv::Texture2D& t, int x, int y) {
  return t.row(y)[x];
}

void expectNear(tv::Color32 got, tv::Color want, const char* where) {
  const tv::Color32 w = tv::toColor32(want);
  EXPECT_NEAR(got.r, w.r, 3) << where;
  EXPECT_NEAR(got.g, w.g, 3) << where;
  EXPECT_NEAR(got.b, w.b, 3) << where;
  EXPECT_NEAR(got.a, w.a, 3) << where;
}

TEST_F(DesktopTest, ARimmedButtonPaintsItsEdgeAndDarkensWholeWhenPressed) {
  DesktopWorld& m = make();
  tv::Handle<tv::FrameHook> hook = tv::makeFrameHook(m.world, "hook", 30, {});
  tv::Overlay overlay(m.world, hook->transform(), "test", 30, 900, std::nullopt);
  tv::OverlayPanel b = overlay.button("b", {}, 3, 1, tv::theme::kSurface, 0.2f, {.text = "Go"});
  overlay.giveRim(b, tv::theme::kSurfaceRim);
  for (const float width : {3.0f, 4.5f}) {
    overlay.resizePanel(b, width, 1);
    const tv::Texture2D& t = *pictureOf(b);
    ASSERT_EQ(t.width(), static_cast<int>(width * 100));
    // The rim along the edge, the fill inside, nothing past the rounded corner.
    expectNear(at(t, t.width() / 2, 0), tv::theme::kSurfaceRim, "bottom edge");
    expectNear(at(t, 0, t.height() / 2), tv::theme::kSurfaceRim, "left edge");
    expectNear(at(t, t.width() / 2, t.height() / 2), tv::theme::kSurface, "middle");
    EXPECT_EQ(at(t, 0, 0).a, 0);
    EXPECT_EQ(b->color(), tv::Color::white());
  }
  tv::Overlay::setPressed(b, true);
  EXPECT_EQ(b->color(), tv::theme::pressed(tv::Color::white()));
  tv::Overlay::setPressed(b, false);
  EXPECT_EQ(b->color(), tv::Color::white());

  // A panel without a rim stays a white mask tinted with its colour.
  tv::OverlayPanel plain = overlay.panel("plain", {}, 3, 1, tv::theme::kSurface, 0.2f);
  expectNear(at(*pictureOf(plain), 150, 0), tv::Color::white(), "plain edge");
  EXPECT_EQ(plain->color(), tv::theme::kSurface);
  tv::Overlay::setPressed(plain, true);
  EXPECT_EQ(plain->color(), tv::theme::pressed(tv::theme::kSurface));
}

}  // namespace
}  // namespace tarvik::testing
