#include <gtest/gtest.h>

#include "desktop_fixture.h"
#include "desktop_world.h"
#include "platform/ui/desktop_gallery.h"
#include "platform/ui/desktop_gallery_picker.h"
#include "platform/ui/theme.h"

namespace tarvik::testing {
namespace {

// Counts the presses an app component sees.
class PressProbe : public tv::Component {
 public:
  int presses = 0;
  int backs = 0;
  void update() override {
    // Counts frames that carry the flag, so a flag left set over two frames would count twice.
    presses += world().input().pointerDown ? 1 : 0;
    backs += world().input().backDown ? 1 : 0;
  }
};

class PickerTest : public DesktopTest {
 protected:
  void SetUp() override {
    DesktopTest::SetUp();
    // Comes before the world and the gallery, so that a search made while they are built already
    // sees the private PATH.
    pathEnv = std::make_unique<ScopedEnv>("PATH", tools.string());
    DesktopWorld& m = make();
    gallery = std::make_unique<tv::DesktopGallery>(m.world, m.paths.picturesDir);
    std::filesystem::create_directories(m.paths.picturesDir);
  }
  void TearDown() override {
    // The gallery was built on desk's world, so it has to go before desk does.
    gallery.reset();
    desk.reset();
    pathEnv.reset();
    DesktopTest::TearDown();
  }
  // Pictures p0 (oldest) .. p{n-1} (newest), each of its own colour.
  void pictures(int n) {
    // One moment serves for all files, so the gaps between their times are exact.
    const auto now = std::filesystem::file_time_type::clock::now();
    for (int i = 0; i < n; ++i) {
      const std::filesystem::path f = desk->paths.picturesDir / ("p" + std::to_string(i) + ".png");
      // The cast wraps from p26 on (260 becomes 4), but the reds stay distinct for the 30 pictures
      // used here: 4, 14, 24 and 34 are no multiples of ten.
      writePicture(f, 300 + i, 200, {static_cast<uint8_t>(10 * i), 80, 160, 255});
      // Times are set by hand because files written in quick succession could share one. With n =
      // 5, p0 is five minutes old and p4 one.
      std::filesystem::last_write_time(f, now - std::chrono::minutes(n - i));
    }
  }
  void open() {
    // Emptied here so that a test opening the picker more than once sees the answers of the latest
    // pick alone.
    answers.clear();
    gallery->pickImage("Select Image", "image/*", 512,
                       [this](const std::string& p) { answers.push_back(p); });
  }
  void frame() { desk->frame(); }
  void frames(int n) { desk->frames(n); }
  // False if there is no picker or too few thumbnails after about five seconds. The picker is
  // checked first in each round, since it is null when none is open.
  bool waitForThumbnails(size_t n) {
    return frameUntil([this] { frame(); },
                      [&] { return gallery->picker() && gallery->picker()->thumbsShown() >= n; });
  }
  // Taps the centre of the K-th shown object named name, through the picker's camera.
  void tap(const std::string& name, int k = 0) {
    tapObject(
        desk->world, [this] { frame(); }, "pickerCamera", name, k);
  }

  // Must stand before tools, which is initialised from it; members are initialised in the order of
  // their declaration.
  tv::testing_support::TempFolder toolsFolder{"tools"};
  std::filesystem::path tools = toolsFolder.path();
  std::unique_ptr<ScopedEnv> pathEnv;
  std::unique_ptr<tv::DesktopGallery> gallery;
  std::vector<std::string> answers;
};

TEST_F(PickerTest, ShowsThePicturesNewestFirstAndATapPicksOne) {
  pictures(5);
  open();
  ASSERT_TRUE(waitForThumbnails(5));
  const auto& files = gallery->picker()->files();
  ASSERT_EQ(files.size(), 5u);
  EXPECT_EQ(files.front().filename(), "p4.png");
  EXPECT_EQ(files.back().filename(), "p0.png");
  // Newest first, the five tiles are p4, p3, p2, p1, p0, so index 1 is p3.
  tap("pickerTile", 1);
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0], (desk->paths.picturesDir / "p3.png").string());
  EXPECT_FALSE(gallery->picker());
}

TEST_F(PickerTest, KeysWalkTheGridScrollingItAndPickWhatTheFocusIsOn) {
  pictures(30);
  open();
  ASSERT_TRUE(waitForThumbnails(30));
  tv::PickerScreen& p = *gallery->picker();
  // One key for one frame: the input is cleared again afterwards, or the next frame would see the
  // same press.
  auto press = [&](tv::KeyPress k) {
    desk->world.input() = {};
    desk->world.input().key = k;
    frame();
    desk->world.input() = {};
  };
  EXPECT_FALSE(p.focusShown());
  // Tab: the back button, then the pictures in order (no file dialog here).
  press({tv::Key::tab});
  EXPECT_TRUE(p.focusShown());
  // No tile has the focus while it is on the back button.
  EXPECT_EQ(p.focusedTile(), std::nullopt);
  press({tv::Key::tab});
  EXPECT_EQ(p.focusedTile(), 0u);
  press({tv::Key::right});
  EXPECT_EQ(p.focusedTile(), 1u);
  // The grid has three columns, so down adds three: 1 becomes 4.
  press({tv::Key::down});
  EXPECT_EQ(p.focusedTile(), 4u);
  press({tv::Key::left});
  press({tv::Key::left});  // the row's first stays
  EXPECT_EQ(p.focusedTile(), 3u);
  // Down the grid past the screen's foot: it scrolls so the focused picture shows.
  EXPECT_EQ(p.scroll(), 0.0f);
  // Eight presses lead from 3 to 27 (3 + 8 * 3); the ninth finds no tile 30 and leaves the focus
  // where it is.
  for (int i = 0; i < 9; ++i) press({tv::Key::down});
  EXPECT_EQ(p.focusedTile(), 27u);
  EXPECT_GT(p.scroll(), 0.0f);
  tv::GameObject* ring = desk->world.find("pickerFocus");
  ASSERT_NE(ring, nullptr);
  EXPECT_TRUE(ring->activeSelf());
  // Shift+Tab from the back button wraps to the last picture.
  press({tv::Key::up});
  // The third value is Shift. Up has moved the focus from 27 to 24, and this steps back one, to
  // 23.
  press({tv::Key::tab, false, true});
  EXPECT_EQ(p.focusedTile(), 23u);
  // A press of the pointer hides the ring and keeps the focus.
  tv::testing_support::tapAt(desk->world, [this] { frame(); }, {540, 1870});  // on the title
  EXPECT_FALSE(p.focusShown());
  ASSERT_TRUE(answers.empty());
  EXPECT_FALSE(ring->activeSelf());
  // Enter shows the picture pressed for a frame, as a finger does, and takes it in the next.
  press({tv::Key::enter});
  EXPECT_TRUE(answers.empty());
  const tv::SpriteRenderer* thumb = nullptr;
  int k = 0;
  desk->world.forEachInHierarchy([&](tv::GameObject& go) {
    // k counts only objects with this name, because && stops before k++ for the others. Match 23
    // belongs to the focused tile.
    if (go.name() == "pickerThumb" && k++ == 23) thumb = go.getComponent<tv::SpriteRenderer>();
  });
  ASSERT_NE(thumb, nullptr);
  EXPECT_EQ(thumb->color(), tv::theme::pressed(tv::Color::white()));
  frame();
  ASSERT_EQ(answers.size(), 1u);
  // Index 23 of 30 with the newest first is p6, since 29 - 23 = 6. It also shows that the tap on
  // the title left the focus in place.
  EXPECT_EQ(answers[0], (desk->paths.picturesDir / "p6.png").string());  // newest first
}

TEST_F(PickerTest, BackAndEscapeCancel) {
  pictures(2);
  // Both rounds use the same gallery, so the second also shows that a pick can be opened after a
  // cancelled one.
  for (const bool useEscape : {false, true}) {
    SCOPED_TRACE(useEscape ? "escape" : "back button");
    open();
    frame();
    if (useEscape) {
      desk->world.input() = {};
      desk->world.input().backDown = true;
      frame();
      desk->world.input() = {};
    } else {
      tap("pickerBack");
    }
    // Exactly one answer: a cancel reported twice would fail here too.
    EXPECT_EQ(answers, std::vector<std::string>{""});
    EXPECT_FALSE(gallery->picker());
  }
}

TEST_F(PickerTest, TheAppBeneathGetsNoTouchWhileThePickerIsOpen) {
  pictures(1);
  auto* probe = desk->world.createObject("probe")->addComponent<PressProbe>();
  open();
  frame();
  tv::testing_support::tapAt(desk->world, [this] { frame(); }, {540, 300});
  // This also closes the picker, yet the probe must not see the press in that closing frame
  // either.
  desk->world.input().backDown = true;
  frame();
  desk->world.input() = {};
  EXPECT_EQ(probe->presses, 0);
  EXPECT_EQ(probe->backs, 0);
  // Once it has gone, the app has the pointer again.
  tv::testing_support::tapAt(desk->world, [this] { frame(); }, {540, 300});
  EXPECT_EQ(probe->presses, 1);
}

TEST_F(PickerTest, ANewPickReplacesTheOpenOneWhichHearsACancel) {
  pictures(1);
  std::vector<std::string> first;
  gallery->pickImage("Select Image", "image/*", 512,
                     [&](const std::string& p) { first.push_back(p); });
  frame();
  open();
  // The replaced pick is told in the next frame; a callback run inside pickImage would re-enter a
  // caller still busy starting the new pick.
  EXPECT_TRUE(first.empty());  // not inside the call
  frame();
  EXPECT_EQ(first, std::vector<std::string>{""});
  EXPECT_TRUE(gallery->picker());
  // The cancel went to the old callback and not to the new one.
  EXPECT_TRUE(answers.empty());
}

TEST_F(PickerTest, DraggingScrollsALongGrid) {
  pictures(30);
  open();
  ASSERT_TRUE(
      frameUntil([this] { frame(); },
                 [&] { return gallery->picker() && gallery->picker()->tileCount() == 30; }));
  tv::World& w = desk->world;
  w.input() = {};
  w.input().pointer = {540, 600};
  w.input().pointerDown = w.input().pointerHeld = true;
  frame();
  // The host reports the held pointer anew every frame.
  for (int y = 700; y <= 1200; y += 100) {
    w.input() = {};
    w.input().pointer = {540, static_cast<float>(y)};
    w.input().pointerHeld = true;
    frame();
  }
  const float scrolled = gallery->picker()->scroll();
  EXPECT_GT(scrolled, 2.0f);
  w.input() = {};
  // Released where the last move ended, so the release adds no movement of its own.
  w.input().pointer = {540, 1200};
  w.input().pointerUp = true;
  frame();
  w.input() = {};
  EXPECT_TRUE(answers.empty());  // a drag picks nothing
}

TEST_F(PickerTest, UndecodablePicturesCannotBePicked) {
  // The name is enough to get a tile; only the content cannot be decoded.
  std::ofstream(desk->paths.picturesDir / "broken.png") << "not a picture";
  open();
  ASSERT_TRUE(frameUntil([this] { frame(); },
                         [&] { return gallery->picker() && gallery->picker()->tileCount() == 1; }));
  frames(20);
  tap("pickerTile", 0);
  EXPECT_TRUE(answers.empty());
  EXPECT_TRUE(gallery->picker());
}

TEST_F(PickerTest, BrowseIsOfferedOnlyWithADialogAndPicksWhatItAnswers) {
  pictures(1);
  open();
  frame();
  EXPECT_FALSE(gallery->picker()->browseShown());
  tap("pickerBack");

  // Added after the first pick was closed: the dialog is looked for again at each pick, not once
  // for the gallery's lifetime.
  fakeProgram(tools, "zenity", "printf '%s\\n' '/elsewhere/chosen.png'");
  open();
  frame();
  ASSERT_TRUE(gallery->picker()->browseShown());
  tap("pickerBrowse");
  ASSERT_TRUE(frameUntil([this] { frame(); }, [&] { return answers.size() == 1; }));
  // The line break that the program prints after the path is not part of the answer.
  EXPECT_EQ(answers[0], "/elsewhere/chosen.png");
}

TEST_F(PickerTest, ACancelledDialogComesBackToTheGrid) {
  pictures(1);
  fakeProgram(tools, "zenity", "exit 1");
  open();
  frame();
  tap("pickerBrowse");
  ASSERT_TRUE(gallery->picker());
  // The dialog is a real process: wait for it to end, however busy the machine is.
  ASSERT_TRUE(frameUntil([this] { frame(); }, [&] { return !gallery->picker()->browsing(); }));
  EXPECT_TRUE(answers.empty());
  ASSERT_TRUE(gallery->picker());
  ASSERT_TRUE(waitForThumbnails(1));
  tap("pickerTile", 0);
  EXPECT_EQ(answers.size(), 1u);
}

TEST_F(PickerTest, AnEmptyFolderSaysSo) {
  open();
  ASSERT_TRUE(frameUntil([this] { frame(); },
                         [&] {
                           // rfind from position 0 can match only at the very start, so this tests
                           // the prefix and leaves the rest of the text open.
                           tv::GameObject* s = desk->world.find("pickerStatus");
                           return s && s->getComponent<tv::TextLabel>()->text().rfind(
                                           "No pictures in", 0) == 0;
                         }));
  EXPECT_EQ(gallery->picker()->tileCount(), 0u);
}

TEST_F(PickerTest, LoadingKeepsTheBoundAndRefusesWhatIsNoPicture) {
  pictures(1);
  const tv::TexturePtr t = gallery->loadImage((desk->paths.picturesDir / "p0.png").string(), 100);
  ASSERT_TRUE(t);
  // The picture is 300 wide, so it was scaled down to the bound of 100.
  EXPECT_EQ(t->width(), 100);
  // An empty path is what a cancelled pick answers, so passing it straight on gives no texture.
  EXPECT_FALSE(gallery->loadImage("", 512));
  std::ofstream(desk->paths.picturesDir / "x.png") << "x";
  EXPECT_FALSE(gallery->loadImage((desk->paths.picturesDir / "x.png").string(), 512));
  EXPECT_TRUE(gallery->requestPermission());
}

}  // namespace
}  // namespace tarvik::testing
