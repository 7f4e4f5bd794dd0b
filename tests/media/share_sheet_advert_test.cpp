// The app's advert and the desktop's share sheet: the advert waits until the sheet is gone.
#include <gtest/gtest.h>

#include "desktop/desktop_fixture.h"
#include "media_scene.h"
#include "platform/ui/desktop_share.h"
#include "platform/ui/desktop_share_chooser.h"

namespace tarvik::testing {
namespace {

// Puts a real desktop share service on the media scene, with the outside programs replaced by
// recording ones. The order of the members matters: path takes its value from tools, so tools must
// be declared first.
class ShareSheetAdvertTest : public MediaSceneTest {
 protected:
  void SetUp() override {
    MediaSceneTest::SetUp();
    // PATH holds nothing but the temporary folder, so a lookup of these two names finds the
    // recording programs and not the system's own.
    for (const char* p : {"xdg-open", "xdg-email"}) recordingProgram(tools.path(), p);
    MediaScene& m = make();
    share = std::make_unique<tv::DesktopShare>(m.world);
  }
  void TearDown() override {
    // The share service was built on the scene's world, so it is released before the scene.
    share.reset();
    media.reset();
    MediaSceneTest::TearDown();
  }
  void frame() { media->frame(); }

  tv::testing_support::TempFolder tools{"share"};
  ScopedEnv path{"PATH", tools.path().string()};
  ScopedEnv display{"DISPLAY", std::nullopt};
  ScopedEnv wayland{"WAYLAND_DISPLAY", std::nullopt};
  std::unique_ptr<tv::DesktopShare> share;
};

TEST_F(ShareSheetAdvertTest, TheAdvertAfterASharedSnapshotWaitsForTheSheetToGo) {
  MediaScene& m = *media;
  m.world.provide<tv::ShareService>(share.get());
  m.advertReady();
  m.snapshot->SavePhoto();
  frame();
  m.saveShare->SharePhoto();
  frame();
  ASSERT_TRUE(share->chooser());
  m.frames(5);
  EXPECT_EQ(m.ads.showCount(), 0) << "nothing covers the sheet";
  // Cancelling counts as the sheet being gone, so the waiting advert shows even though nothing was
  // sent.
  tapObject(
      m.world, [this] { frame(); }, "shareSheetCamera", "shareCancel");
  EXPECT_EQ(m.ads.showCount(), 1);
}

}  // namespace
}  // namespace tarvik::testing
