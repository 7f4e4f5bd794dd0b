// A person's session, driven through the automation script on the real scene: start a
// picture from a photo, add a second photo as a layer with the import button, move it, flip
// it, duplicate it, lock it, delete it, undo and redo, start over, switch the language and
// see the labels change, and ask to quit with Esc in that language. State and pixels are
// checked along the way.
#include <gtest/gtest.h>

#include "app/app_fixture.h"
#include "platform/io/image_loader.h"
#include "platform/render/camera.h"

namespace tarvik::testing {
namespace {

// A picture whose left half is red and right half blue.
tv::TexturePtr twoColours(int w, int h) {
  auto t = std::make_shared<tv::Texture2D>(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      t->setPixel32(x, y,
                    x < w / 2 ? tv::Color32{230, 20, 20, 255} : tv::Color32{20, 20, 230, 255});
  t->apply();
  return t;
}

class Session : public ::testing::Test {
 protected:
  // The pixel of the last shot at a world point of the canvas.
  tv::Color32 pixelAt(tv::Vec2 world) {
    const fs::path file = app.dataDir() / "shot.png";
    app.run("shot " + file.string());
    tv::TexturePtr shot = tv::loadImageFile(file);
    EXPECT_TRUE(shot);
    if (!shot) return {};
    const tv::Vec3 p = app.control().cameraView->worldToScreenPoint({world.x, world.y, 0});
    return shot->getPixel32(static_cast<int>(p.x), static_cast<int>(p.y));
  }
  std::string w(tv::Vec2 p) { return std::to_string(p.x) + " " + std::to_string(p.y); }

  AppFixture app;
};

bool reddish(tv::Color32 c) {
  return c.r > 150 && c.b < 90;
}
bool bluish(tv::Color32 c) {
  return c.b > 150 && c.r < 90;
}

TEST_F(Session, FromAPhotoToALayeredPictureAndBackToTheStartInAnotherLanguage) {
  const std::string background = app.photo("garden.png", 800, 600, {40, 160, 60, 255});
  const fs::path second = app.pictures() / "pot.png";
  writePng(second, *twoColours(200, 100));

  // Start a picture from a photo.
  app.run("tap buttonSelectImage\npick " + background + "\nframes 1");
  ASSERT_EQ(app.menu().menuState(), MenuState::handleImage);
  EXPECT_EQ(app.control().ItemControl(), app.control().mainBG);
  EXPECT_EQ(app.history().listSave.size(), 1u);
  const tv::Color32 photo = pixelAt({0, 1.1f});
  EXPECT_EQ(photo.g, 160);

  // A second photo as a layer, from the import button.
  app.run("tap buttonImportLayer\npick " + second.string() + "\nframes 1");
  ASSERT_EQ(app.shownLayers(), 1);
  tv::GameObject* layer = app.control().ItemControl();
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(app.history().listSave.size(), 2u);
  // 200 x 100 pixels at 100 a unit: 2 x 1 units, centred on the background's origin.
  const tv::Vec2 at = app.control().ItemControlPosition().xy();
  EXPECT_TRUE(reddish(pixelAt(at + tv::Vec2{-0.5f, 0})));
  EXPECT_TRUE(bluish(pixelAt(at + tv::Vec2{0.5f, 0})));

  // Move it one unit right and half a unit down.
  app.run("wdown " + w(at) + "\nwmove " + w(at + tv::Vec2{0.5f, -0.25f}) + "\nwmove " +
          w(at + tv::Vec2{1, -0.5f}) + "\nup");
  const tv::Vec2 moved = app.control().ItemControlPosition().xy();
  EXPECT_NEAR(moved.x, at.x + 1, 0.01f);
  EXPECT_NEAR(moved.y, at.y - 0.5f, 0.01f);
  EXPECT_EQ(app.history().listSave.size(), 3u);

  // Flip it: the blue half is now on the left.
  app.tap("buttonFlipX");
  EXPECT_LT(layer->transform().localScale().x, 0);
  EXPECT_TRUE(bluish(pixelAt(moved + tv::Vec2{-0.5f, 0})));
  EXPECT_TRUE(reddish(pixelAt(moved + tv::Vec2{0.5f, 0})));

  // Duplicate it: a flipped copy 0.3 up and right, selected.
  app.tap("buttonDuplicatesLayer");
  EXPECT_EQ(app.shownLayers(), 2);
  tv::GameObject* copy = app.control().ItemControl();
  ASSERT_NE(copy, layer);
  EXPECT_NEAR(copy->transform().position().x, layer->transform().position().x + 0.3f, 1e-4f);
  EXPECT_LT(copy->transform().localScale().x, 0);
  EXPECT_EQ(app.history().listSave.size(), 4u);

  // Lock the copy: a drag no longer moves it.
  app.tap("buttonLockLayer");
  EXPECT_EQ(app.control().tool(), Tool::lockLayer);
  const tv::Vec2 locked = app.control().ItemControlPosition().xy();
  app.run("wdown " + w(locked) + "\nwmove " + w(locked + tv::Vec2{1, 1}) + "\nup");
  EXPECT_EQ(app.control().ItemControlPosition().xy(), locked);

  // Delete it, undo the deletion, redo it.
  app.run("wdown " + w(locked) + "\nup");  // selected again by a tap
  app.tap("buttonDelete");
  EXPECT_EQ(app.shownLayers(), 1);
  app.tap("buttonUndo");
  EXPECT_EQ(app.shownLayers(), 2);
  app.tap("buttonRedo");
  EXPECT_EQ(app.shownLayers(), 1);
  EXPECT_EQ(app.history().index, static_cast<int>(app.history().listSave.size()) - 1);

  // Start over: the discard asks first.
  app.tap("buttonCancel");
  ASSERT_TRUE(app.notice().shown());
  app.run("tap buttonOkPopup\nframes 2");
  ASSERT_EQ(app.menu().menuState(), MenuState::chooseImage);
  EXPECT_EQ(app.shownLayers(), 0);

  // Switch to Japanese (the next language after English) and see the labels change.
  EXPECT_EQ(app.caption("buttonTakePhoto"), "Take photo");
  app.tap("buttonLanguage");
  EXPECT_EQ(app.caption("buttonTakePhoto"), "写真を撮る");
  EXPECT_EQ(app.caption("buttonSelectImage"), "写真を選ぶ");
  EXPECT_EQ(app.caption("buttonLanguage"), "日本語");

  // Esc on the start screen asks to quit, in Japanese; OK ends the app.
  app.run("key escape");
  ASSERT_TRUE(app.notice().shown());
  EXPECT_EQ(app.notice().shownText(), "アプリを終了しますか？");
  EXPECT_EQ(app.caption("buttonOkPopup"), "OK");
  EXPECT_EQ(app.caption("buttonCancelPopup"), "キャンセル");
  app.tap("buttonOkPopup");
  EXPECT_TRUE(app.host->quitRequested());
}

TEST_F(Session, APickThatIsNoPictureLeavesTheStartScreenShowing) {
  const std::string text = app.file("letter.jpg", "Dear gardener, ...");
  app.run("tap buttonSelectImage\npick " + text + "\nframes 1");
  EXPECT_EQ(app.menu().menuState(), MenuState::chooseImage);
  EXPECT_FALSE(app.control().mainBG->activeSelf());
  app.run("tap buttonSelectImage\npick cancel\nframes 1");
  EXPECT_EQ(app.menu().menuState(), MenuState::chooseImage);
  // And the next good pick works.
  app.run("tap buttonSelectImage\npick " + app.photo("ok.png", 64, 48) + "\nframes 1");
  EXPECT_EQ(app.menu().menuState(), MenuState::handleImage);
}

}  // namespace
}  // namespace tarvik::testing
