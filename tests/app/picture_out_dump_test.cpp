// The state dump's fields for the picture going out and the camera, read through the script's
// `dump` the way a script sees them.
#include <gtest/gtest.h>

#include "app/app_fixture.h"

namespace tarvik::testing {
namespace {

TEST(PictureOutDump, PreviewAndAlbumFollowASave) {
  AppFixture app;
  app.tap("buttonSelectImage");
  app.run("pick " + app.photo("garden.png", 600, 800) + "\nframes 2");
  EXPECT_EQ(app.state()["previewShown"], false);
  app.tap("buttonSave");
  EXPECT_EQ(app.state()["previewShown"], true);
  // Saving takes two taps: this one asks, and OK in the pop-up does the save. The preview stays
  // open afterwards until its exit button is tapped.
  app.tap("buttonSaveDisk");
  app.tap("buttonOkPopup");
  const tv::Json saved = app.state();
  ASSERT_EQ(saved["album"].size(), 1u);
  const std::string name = saved["album"][0];
  // rfind with position 0 only matches at the start, which makes this a prefix test.
  EXPECT_EQ(name.rfind("Tarvik_", 0), 0u) << name;
  EXPECT_EQ(name.substr(name.size() - 4), ".png");
  app.tap("buttonExitPreview");
  EXPECT_EQ(app.state()["previewShown"], false);
}

TEST(PictureOutDump, CameraPlayingAndThePhotoTaken) {
  AppOptions o;
  o.width = 540;
  o.height = 960;
  // Declared before the app so that the folder outlives it, as the app is given a camera source
  // inside.
  const tv::testing_support::TempFolder films("film");
  const fs::path view = films / "view.png";
  writePng(view, *solidPicture(320, 240, {90, 120, 200, 255}));
  o.cameraSource = view.string();
  AppFixture app(o);
  EXPECT_EQ(app.state()["cameraPlaying"], false);
  app.tap("buttonTakePhoto");
  app.frames(2);
  tv::Json live = app.state();
  EXPECT_EQ(live["menuState"], "takePhoto");
  EXPECT_EQ(live["cameraPlaying"], true);
  EXPECT_TRUE(live["cameraPhoto"].is_null());
  app.tap("buttonTake");
  const tv::Json taken = app.state();
  EXPECT_EQ(taken["cameraPlaying"], false);
  // The photo has the window's size, 540 x 960, not the 320 x 240 of the source picture. Taking it
  // also stops the camera.
  EXPECT_EQ(taken["cameraPhoto"], tv::Json::array({540, 960}));
  fs::remove(view);
}

}  // namespace
}  // namespace tarvik::testing
