// Pictures handed in from outside: named on the command line or dropped onto the window, they
// start a picture on the start screen and become layers on the editing screen, through the
// paths of the gallery pick and the import; files that give no picture change nothing.
#include <gtest/gtest.h>

#include "app/app_fixture.h"
#include "platform/services/file_drops.h"

namespace tarvik::testing {
namespace {

void drop(AppFixture& app, const std::string& path) {
  app.world().service<tv::FileDrops>()->push(path);
}

TEST(DesktopHabits, APictureNamedOnTheCommandLineStartsThePicture) {
  const tv::testing_support::TempFolder pictures("cli");
  const fs::path file = pictures / "named.png";
  writePng(file, *solidPicture(512, 384, {30, 120, 200, 255}));
  AppOptions options;
  options.picture = file.string();
  AppFixture app(options);
  app.frames(1);
  EXPECT_EQ(app.menu().menuState(), MenuState::handleImage);
  tv::GameObject* bg = app.control().mainBG;
  EXPECT_TRUE(bg->activeSelf());
  EXPECT_EQ(app.control().ItemControl(), bg);
  EXPECT_EQ(app.history().listSave.size(), 1u);
  // Sized as a gallery photo: (10 - 1.8) x 100 / 512 x 1080 / 1920.
  EXPECT_NEAR(bg->transform().localScale().x, 8.2f * 100 / 512 * 1080 / 1920, 1e-5f);
  fs::remove(file);
}

TEST(DesktopHabits, DroppedFilesStartAPictureThenBecomeLayers) {
  AppFixture app;
  drop(app, app.photo("first.png", 400, 300));
  app.frames(1);
  ASSERT_EQ(app.menu().menuState(), MenuState::handleImage);
  EXPECT_EQ(app.shownLayers(), 0);
  EXPECT_EQ(app.history().listSave.size(), 1u);

  // Two at once on the editing screen: two layers, one step each, the last selected.
  drop(app, app.photo("second.png", 120, 80));
  drop(app, app.photo("third.png", 60, 90));
  app.frames(1);
  EXPECT_EQ(app.shownLayers(), 2);
  EXPECT_EQ(app.history().listSave.size(), 3u);
  ASSERT_NE(app.control().ItemControl(), nullptr);
  EXPECT_EQ(
      app.control().ItemControl()->getComponent<tv::SpriteRenderer>()->sprite()->texture()->width(),
      60);
}

TEST(DesktopHabits, AFileDroppedOnTheLibraryBecomesALayerOnTheEditingScreen) {
  AppFixture app;
  drop(app, app.photo("first.png", 400, 300));
  app.frames(1);
  app.manager().ShowChooserTabImage();
  drop(app, app.photo("second.png", 120, 80));
  app.frames(1);
  EXPECT_EQ(app.shownLayers(), 1);
  EXPECT_EQ(app.menu().menuState(), MenuState::handleImage);
}

TEST(DesktopHabits, FilesWaitWhileThePopUpIsShown) {
  AppFixture app;
  app.run("key escape");
  ASSERT_TRUE(app.notice().shown());
  drop(app, app.photo("first.png", 400, 300));
  app.frames(2);
  EXPECT_EQ(app.menu().menuState(), MenuState::chooseImage);
  app.tap("buttonCancelPopup");
  app.frames(1);
  EXPECT_EQ(app.menu().menuState(), MenuState::handleImage);
}

TEST(DesktopHabits, FilesThatGiveNoPictureLeaveTheScreenAsItWas) {
  AppFixture app;
  const std::string truncated = [&] {
    std::vector<uint8_t> bytes = *tv::readFile(app.photo("whole.png", 64, 64));
    bytes.resize(bytes.size() / 2);
    const std::string cut = (app.pictures() / "cut.png").string();
    tv::writeFileAtomic(cut, bytes);
    return cut;
  }();
  const std::string bad[] = {app.file("words.jpg", "not a picture at all"), truncated,
                             (app.pictures() / "missing.png").string(), app.pictures().string()};
  for (const std::string& path : bad) {
    drop(app, path);
    app.frames(1);
    EXPECT_EQ(app.menu().menuState(), MenuState::chooseImage) << path;
    EXPECT_FALSE(app.control().mainBG->activeSelf()) << path;
    EXPECT_EQ(app.history().listSave.size(), 0u) << path;
  }
  drop(app, app.photo("good.png", 200, 100));
  app.frames(1);
  ASSERT_EQ(app.menu().menuState(), MenuState::handleImage);
  for (const std::string& path : bad) {
    drop(app, path);
    app.frames(1);
    EXPECT_EQ(app.shownLayers(), 0) << path;
    EXPECT_EQ(app.history().listSave.size(), 1u) << path;
  }
}

TEST(DesktopHabits, APictureTooLargeToLoadLeavesTheStartScreen) {
  AppFixture app;
  // A PNG header that claims a picture far beyond what the loader accepts.
  std::vector<uint8_t> png = *tv::readFile(app.photo("small.png", 8, 8));
  // The IHDR width and height sit at bytes 16..23.
  const uint8_t huge[8] = {0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00};
  std::copy(std::begin(huge), std::end(huge), png.begin() + 16);
  const std::string path = (app.pictures() / "huge.png").string();
  tv::writeFileAtomic(path, png);
  drop(app, path);
  app.frames(1);
  EXPECT_EQ(app.menu().menuState(), MenuState::chooseImage);
  EXPECT_FALSE(app.control().mainBG->activeSelf());
}

}  // namespace
}  // namespace tarvik::testing
