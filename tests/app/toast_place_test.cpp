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

}  // namespace
}  // namespace tarvik::testing
