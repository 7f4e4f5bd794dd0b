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
    AppOptions o;
    o.width = w;
    o.height = h;
    o.systemLanguage = "ja_JP.UTF-8";
    AppFixture app(o);
    // The start screen: a file that is not a picture.
    app.tap("buttonSelectImage");
    app.run("pick " + app.file("notes.png", "not a picture") + "\nframes 3");
    EXPECT_EQ(coveredButtons(app), "") << "start screen";
    // The editing screen.
    app.tap("buttonSelectImage");
    app.run("pick " + app.photo("photo.png", 600, 900) + "\nframes 3");
    app.tap("itemImage");
    showToast(app.world(), "toastMemoryFull");
    app.frames(3);
    EXPECT_EQ(coveredButtons(app), "") << "editing screen";
    // The preview, once the picture is saved.
    app.tap("buttonSave");
    app.tap("buttonSaveDisk");
    app.tap("buttonOkPopup");
    app.frames(3);
    EXPECT_EQ(coveredButtons(app), "") << "preview";
  }
}

tv::Json plateRect(AppFixture& app) {
  const tv::Json state = app.dump();
  for (const tv::Json& o : state["objects"])
    if (o["name"] == "toastPlate" && o.contains("screenRect")) return o["screenRect"];
  return {};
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
  app.tap("buttonSelectImage");
  app.run("pick " + app.file("notes.png", "not a picture") + "\nframes 3");
  const tv::Json onStart = plateRect(app);
  app.tap("buttonSelectImage");
  app.run("pick " + app.photo("photo.png", 600, 900) + "\nframes 3");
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
    AppOptions o;
    o.width = w;
    o.height = h;
    o.systemLanguage = "vi";
    o.resources = std::filesystem::path(TARVIK_BINARY_DIR) / "resources";
    AppFixture app(o);
    // The start screen, its tagline and title included.
    app.tap("buttonSelectImage");
    app.run("pick " + app.file("notes.png", "not a picture") + "\nframes 3");
    EXPECT_EQ(plateAndCoveredText(app).second, "") << "start screen";
    // The library's trees: as many as fill a tall screen.
    app.tap("buttonSelectImage");
    app.run("pick " + app.photo("photo.png", 600, 900) + "\nframes 3");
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
