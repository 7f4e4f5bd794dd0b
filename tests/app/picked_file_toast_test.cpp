// A picked or dropped file that cannot be used says why, in the user's language, and leaves
// the screen as it was.
#include <gtest/gtest.h>

#include "app/app_fixture.h"

namespace tarvik::testing {
namespace {

// The field what both selects the file badFile makes and labels the trace; the other two are the
// exact toasts expected.
struct Bad {
  const char* what;
  const char* english;
  const char* vietnamese;
};

const Bad kBad[] = {
    {"words", "This file cannot be used: it is not a picture",
     "Không dùng được tệp này: đây không phải là ảnh"},
    {"truncated", "This file cannot be used: the picture is damaged",
     "Không dùng được tệp này: ảnh bị hỏng"},
    {"huge", "This file cannot be used: the picture is too large",
     "Không dùng được tệp này: ảnh quá lớn"},
    {"folder", "This file cannot be used: it cannot be read",
     "Không dùng được tệp này: không đọc được tệp"},
};

// The file of each kind, in the pictures folder.
std::string badFile(AppFixture& app, const std::string& what) {
  // Plain text under a .png name, so the extension alone cannot make it pass as a picture.
  if (what == "words") return app.file("notes.png", "not a picture at all");
  const fs::path png = app.photo("photo.png", 40, 30);
  std::vector<uint8_t> bytes = *tv::readFile(png);
  // A PNG ends with a 12-byte IEND chunk, so cutting 20 bytes removes it and 8 bytes of the chunk
  // before. The header stays whole, and the file still starts like a real picture.
  if (what == "truncated") bytes.resize(bytes.size() - 20);
  // Bytes 16 and 20 start the PNG header's big-endian width and height; 00 00 9c 40 is 40000. The
  // pixel data stays that of a 40 x 30 photo, so the size can only be known from the header.
  if (what == "huge")  // its header says 40000 x 40000: 1.6 gigapixels
    for (size_t at : {16u, 20u})
      bytes[at] = 0, bytes[at + 1] = 0, bytes[at + 2] = 0x9c, bytes[at + 3] = 0x40;
  // A folder with a picture's name: the path exists but has no bytes to read. It returns early
  // because nothing is to be written there.
  if (what == "folder") {
    fs::create_directories(app.pictures() / "album.png");
    return (app.pictures() / "album.png").string();
  }
  const fs::path out = app.pictures() / (what + ".png");
  tv::writeFileAtomic(out, bytes);
  return out.string();
}

TEST(PickedFileToast, EachCauseIsToldInTheLanguageAndTheStartScreenStays) {
  for (const char* language : {"en_GB.UTF-8", "vi_VN.UTF-8"}) {
    for (const Bad& b : kBad) {
      SCOPED_TRACE(std::string(language) + " " + b.what);
      AppOptions o;
      o.systemLanguage = language;
      // A fresh app for each of the eight language and file pairs, so a toast left by one case
      // cannot satisfy the next.
      AppFixture app(o);
      app.tap("buttonSelectImage");
      app.run("pick " + badFile(app, b.what) + "\nframes 1");
      const tv::Json state = app.state();
      EXPECT_EQ(state["toast"], language[0] == 'e' ? b.english : b.vietnamese);
      EXPECT_EQ(state["menuState"], "chooseImage");
    }
  }
}

TEST(PickedFileToast, AnImportThatCannotBeUsedSaysWhyAndAddsNoLayer) {
  AppFixture app;
  app.tap("buttonSelectImage");
  app.run("pick " + app.photo("garden.png", 300, 400) + "\nframes 2");
  const int layers = app.shownLayers();
  app.tap("buttonImportLayer");
  app.run("pick " + app.file("notes.png", "words") + "\nframes 1");
  EXPECT_EQ(app.state()["toast"], "This file cannot be used: it is not a picture");
  EXPECT_EQ(app.shownLayers(), layers);
  // A cancelled pick says nothing.
  app.run("wait 2.1");
  // The earlier toast has to be gone by now, or the null check below would see it instead of the
  // cancelled pick's result.
  app.tap("buttonImportLayer");
  app.run("pick cancel\nframes 1");
  EXPECT_TRUE(app.state()["toast"].is_null());
}

}  // namespace
}  // namespace tarvik::testing
