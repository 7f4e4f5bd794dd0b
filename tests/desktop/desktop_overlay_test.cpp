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

}  // namespace
}  // namespace tarvik::testing
