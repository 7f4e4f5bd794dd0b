// The toast stands clear of the buttons on every screen and window shape, whatever made it.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "app/app_fixture.h"
#include "notice/toast.h"

namespace tarvik::testing {
namespace {

bool startsWith(const std::string& s, const char* prefix) {
  return s.rfind(prefix, 0) == 0;
}

bool overlaps(const tv::Json& a, const tv::Json& b) {
  const float ax = a[0], ay = a[1], aw = a[2], ah = a[3];
  const float bx = b[0], by = b[1], bw = b[2], bh = b[3];
  return ax < bx + bw && bx < ax + aw && ay < by + bh && by < ay + ah;
}

// A screen of w x h in the language; with the built resources where the art's own sizes matter
// (the start screen's emblem, the library's trees).
AppOptions shape(int w, int h, const char* language, bool builtArt = false) {
  AppOptions o;
  o.width = w;
  o.height = h;
  o.systemLanguage = language;
  if (builtArt) o.resources = std::filesystem::path(TARVIK_BINARY_DIR) / "resources";
  return o;
}

// The start screen's message: a file that is not a picture, picked.
void pickNoPicture(AppFixture& app) {
  app.tap("buttonSelectImage");
  app.run("pick " + app.file("notes.png", "not a picture") + "\nframes 3");
}

// A photo picked: the editing screen.
void pickPhoto(AppFixture& app) {
  app.tap("buttonSelectImage");
  app.run("pick " + app.photo("photo.png", 600, 900) + "\nframes 3");
}

// The picture saved from its preview, which then says so.
void saveFromThePreview(AppFixture& app) {
  app.tap("buttonSave");
  app.tap("buttonSaveDisk");
  app.tap("buttonOkPopup");
  app.frames(3);
}

// Every shown button (and the banner, the strip's and the library's pictures) that the
// toast's plate covers.
std::string coveredButtons(AppFixture& app) {
  const tv::Json state = app.dump();
  EXPECT_FALSE(state["state"]["toast"].is_null()) << "no toast up";
  tv::Json plate;
  for (const tv::Json& o : state["objects"])
    if (o["name"] == "toastPlate" && o.contains("screenRect")) plate = o["screenRect"];
  if (plate.is_null()) return "<no plate shown>";
  std::string covered;
  for (const tv::Json& o : state["objects"]) {
    const std::string name = o["name"];
    if (!o.contains("colliderRect") || o["activeInHierarchy"] != true) continue;
    if (!startsWith(name, "button") && !startsWith(name, "itemImage") && name != "banner") continue;
    if (overlaps(plate, o["colliderRect"])) covered += name + " ";
  }
  return covered;
}

TEST(ToastPlace, ItCoversNoButtonOnAnyScreenOfAnyShape) {
  for (const auto& [w, h] : {std::pair{1080, 1920}, std::pair{1536, 2048}, std::pair{1920, 1080},
                             std::pair{2560, 1080}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    AppFixture app(shape(w, h, "ja_JP.UTF-8"));
    pickNoPicture(app);
    EXPECT_EQ(coveredButtons(app), "") << "start screen";
    // The editing screen.
    pickPhoto(app);
    app.tap("itemImage");
    showToast(app.world(), "toastMemoryFull");
    app.frames(3);
    EXPECT_EQ(coveredButtons(app), "") << "editing screen";
    saveFromThePreview(app);
    EXPECT_EQ(coveredButtons(app), "") << "preview";
  }
}

// The screen rectangle of the first shown object of that name in the dump, or null.
tv::Json shownRect(const tv::Json& dump, const std::string& name) {
  for (const tv::Json& o : dump["objects"])
    if (o["name"] == name && o["activeInHierarchy"] == true && o.contains("screenRect"))
      return o["screenRect"];
  return {};
}

tv::Json plateRect(AppFixture& app) {
  return shownRect(app.dump(), "toastPlate");
}

// Where the plate stands after the screen under it changed is where a message shown on that
// screen stands.
TEST(ToastPlace, ItMovesWithTheScreenShownUnderIt) {
  AppOptions o;
  o.systemLanguage = "en";
  AppFixture app(o);
  auto shownAfresh = [&app] {
    showToast(app.world(), "toastFileUnusable", {ToastArg::key("causeNotPicture")});
    app.frames(1);
    return plateRect(app);
  };
  pickNoPicture(app);
  const tv::Json onStart = plateRect(app);
  pickPhoto(app);
  ASSERT_EQ(app.state()["menuState"], "handleImage");
  const tv::Json onEditing = plateRect(app);
  EXPECT_NE(onEditing, onStart);
  EXPECT_EQ(onEditing, shownAfresh());
  EXPECT_EQ(coveredButtons(app), "") << "editing screen";
  // A window made landscape with the message up.
  app.world().setScreenSize(1920, 1080);
  app.frames(2);
  const tv::Json landscape = plateRect(app);
  EXPECT_EQ(landscape, shownAfresh());
  EXPECT_EQ(coveredButtons(app), "") << "landscape";
}

float centreAcross(const tv::Json& rect) {
  return rect[0].get<float>() + rect[2].get<float>() / 2;
}

// Every shown object of the interface that the plate covers, the screen's backdrop aside.
std::string coveredOnTheStartScreen(const tv::Json& dump, const tv::Json& plate) {
  std::string covered;
  for (const tv::Json& o : dump["objects"])
    if (o["layer"] == 5 && o["activeInHierarchy"] == true && o.contains("screenRect") &&
        o["name"] != "background" && overlaps(plate, o["screenRect"]))
      covered += o["name"].get<std::string>() + " ";
  return covered;
}

// Between side panels a message is centred on the content, not on the window; on the start
// screen it stands in a gap where it covers nothing, the emblem included.
TEST(ToastPlace, ItIsCentredOnTheContentAndOnTheStartScreenCoversNothing) {
  for (const auto& [w, h] : {std::pair{1080, 1920}, std::pair{1536, 2048}, std::pair{1920, 1080},
                             std::pair{2560, 1080}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    AppFixture app(shape(w, h, "vi", true));
    pickNoPicture(app);
    tv::Json dump = app.dump();
    tv::Json plate = shownRect(dump, "toastPlate");
    ASSERT_FALSE(plate.is_null());
    EXPECT_EQ(coveredOnTheStartScreen(dump, plate), "") << "start screen";

    pickPhoto(app);
    showToast(app.world(), "toastMemoryFull");
    app.frames(3);
    dump = app.dump();
    plate = shownRect(dump, "toastPlate");
    const tv::Json canvas = shownRect(dump, "boxBound");
    ASSERT_FALSE(plate.is_null() || canvas.is_null());
    EXPECT_NEAR(centreAcross(plate), centreAcross(canvas), 2.0f) << "editing screen";

    saveFromThePreview(app);
    dump = app.dump();
    plate = shownRect(dump, "toastPlate");
    const tv::Json picture = shownRect(dump, "showImage");
    ASSERT_FALSE(plate.is_null() || picture.is_null());
    EXPECT_NEAR(centreAcross(plate), centreAcross(picture), 2.0f) << "preview";
  }
}

// The plate's rectangle, and every shown text it covers.
std::pair<tv::Json, std::string> plateAndCoveredText(AppFixture& app) {
  const tv::Json state = app.dump();
  tv::Json plate;
  for (const tv::Json& o : state["objects"])
    if (o["name"] == "toastPlate" && o.contains("screenRect")) plate = o["screenRect"];
  std::string covered;
  if (plate.is_null()) return {plate, "<no plate shown>"};
  for (const tv::Json& o : state["objects"])
    if (o.contains("text") && o["name"] != "toastText" && o["activeInHierarchy"] == true &&
        o.contains("screenRect") && !o["text"].get<std::string>().empty() &&
        overlaps(plate, o["screenRect"]))
      covered += o["name"].get<std::string>() + " ";
  return {plate, covered};
}

TEST(ToastPlace, ItCoversNoTextAndOnAFullGridStandsAtItsFoot) {
  for (const auto& [w, h] :
       {std::pair{1080, 1920}, std::pair{1536, 2048}, std::pair{1920, 1080}, std::pair{800, 600}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    AppFixture app(shape(w, h, "vi", true));
    // The start screen, its tagline and title included.
    pickNoPicture(app);
    EXPECT_EQ(plateAndCoveredText(app).second, "") << "start screen";
    // The library's trees: as many as fill a tall screen.
    pickPhoto(app);
    app.tap("buttonShowListLargeImage");
    app.tap("buttonSelectTabChi");
    app.run("wait 0.5");
    showToast(app.world(), "toastMemoryFull");
    app.frames(3);
    const auto [plate, text] = plateAndCoveredText(app);
    EXPECT_EQ(text, "") << "library";
    const std::string buttons = coveredButtons(app);
    // Clear of the tiles where there is room; else at the foot, clear of the header.
    if (!buttons.empty()) {
      EXPECT_EQ(buttons.find("buttonExitListLargeImage"), std::string::npos) << buttons;
      EXPECT_EQ(buttons.find("buttonOffListLargeImage"), std::string::npos) << buttons;
      EXPECT_LT(plate[1].get<float>(), h * 0.05f) << buttons;
    }
  }
}

}  // namespace
}  // namespace tarvik::testing
