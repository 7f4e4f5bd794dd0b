// What the app says after a save or a share, in the user's language, and the advert that
// follows only once it has been read (or once the share sheet has gone).
#include <gtest/gtest.h>

#include <fstream>

#include "app/app_fixture.h"

namespace tarvik::testing {
namespace {

// A composition on the editing screen, its snapshot in the preview.
void preview(AppFixture& app) {
  app.tap("buttonSelectImage");
  app.run("pick " + app.photo("garden.png", 600, 800) + "\nframes 2");
  app.tap("buttonSave");
}

void saveAndConfirm(AppFixture& app) {
  app.tap("buttonSaveDisk");
  app.tap("buttonOkPopup");
}

struct Language {
  const char* system;
  const char* savedTo;  // the saved message up to the file name
  const char* albumNotAFolder;
  const char* cacheNotWritten;
};

const Language kLanguages[] = {
    {"en_GB.UTF-8", "Saved to Tarvik\n", "Could not save the picture: the album is not a folder",
     "Could not share the picture: the file cannot be written"},
    {"ja_JP.UTF-8", "Tarvik に保存しました\n",
     "画像を保存できませんでした：アルバムがフォルダーではありません",
     "画像を共有できませんでした：ファイルを書き込めません"},
};

std::unique_ptr<AppFixture> appIn(const Language& l) {
  AppOptions o;
  o.systemLanguage = l.system;
  return std::make_unique<AppFixture>(o);
}

TEST(PictureOutToast, ASaveSaysWhereThePictureWentThenTheAdvertComes) {
  for (const Language& l : kLanguages) {
    SCOPED_TRACE(l.system);
    const auto fixture = appIn(l);
    AppFixture& app = *fixture;
    preview(app);
    app.run("wait 1");  // the advert has loaded
    saveAndConfirm(app);
    const tv::Json state = app.state();
    ASSERT_EQ(state["album"].size(), 1u);
    EXPECT_EQ(state["toast"], std::string(l.savedTo) + state["album"][0].get<std::string>());
    EXPECT_EQ(state["adsShown"], 0) << "the advert waits until the message has been read";
    app.run("wait 2.1");
    EXPECT_TRUE(app.state()["toast"].is_null());
    EXPECT_EQ(app.state()["adsShown"], 1);
  }
}

TEST(PictureOutToast, ASaveThatFailsSaysWhyAndShowsNoAdvert) {
  for (const Language& l : kLanguages) {
    SCOPED_TRACE(l.system);
    const auto fixture = appIn(l);
    AppFixture& app = *fixture;
    std::ofstream(app.pictures() / "Tarvik") << "a file where the album would go";
    preview(app);
    app.run("wait 1");
    saveAndConfirm(app);
    EXPECT_EQ(app.state()["toast"], l.albumNotAFolder);
    EXPECT_TRUE(app.state()["album"].empty());
    EXPECT_EQ(app.state()["previewShown"], true);  // the picture is still there to try again
    app.run("wait 2.5");
    EXPECT_EQ(app.state()["adsShown"], 0);
  }
}

TEST(PictureOutToast, AShareThatCannotWriteItsFileSaysWhy) {
  for (const Language& l : kLanguages) {
    SCOPED_TRACE(l.system);
    const auto fixture = appIn(l);
    AppFixture& app = *fixture;
    fs::create_directories(app.dataDir() / "PhotoCache.png" / "in-the-way");
    preview(app);
    app.tap("buttonShareImage");
    const tv::Json state = app.state();
    EXPECT_EQ(state["toast"], l.cacheNotWritten);
    EXPECT_TRUE(state["shares"].empty());
  }
}

TEST(PictureOutToast, AShareGoesToTheSheetFirstAndTheAdvertAfterIt) {
  AppFixture app;
  preview(app);
  app.run("wait 1");
  app.tap("buttonShareImage");
  const tv::Json state = app.state();
  // The scripted sheet hands the file over at once; the advert comes after it.
  ASSERT_EQ(state["shares"].size(), 1u);
  EXPECT_EQ(state["adsShown"], 1);
  EXPECT_TRUE(state["toast"].is_null());
}

}  // namespace
}  // namespace tarvik::testing
