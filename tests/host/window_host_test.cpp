// The window host in-process, on SDL's offscreen video driver.
#include "platform/host/window_host.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "host_fixture.h"
#include "platform/render/camera.h"
#include "platform/render/renderers.h"
#include "platform/services/app_control.h"
#include "platform/services/fake/scripted_gallery.h"
#include "platform/services/file_drops.h"
#include "platform/services/gallery_service.h"

namespace tv {
namespace {

using testing_support::InputProbe;
using testing_support::TempFolder;

// SetUp only fills in the options. Each test calls make itself, so it can change them before the
// host is created from them.
class WindowHostTest : public testing::Test {
 protected:
  void SetUp() override {
    ::setenv("SDL_VIDEODRIVER", "dummy", 0);
    std::filesystem::create_directories(dir.path() / "resources");
    options.resourcesDir = (dir.path() / "resources").string();
    options.dataDir = (dir.path() / "data").string();
    options.picturesDir = (dir.path() / "pictures").string();
  }
  // An ASSERT in here leaves only this function, not the test that called it. The Probe scene is
  // registered but not loaded; a test does that with loadScene or by passing the name to run.
  void make() {
    host = WindowHost::create(options, error);
    ASSERT_TRUE(host) << error;
    host->world().registerScene(
        "Probe", [](World& w) { w.createObject("probe")->addComponent<InputProbe>(); });
  }
  InputProbe* probe() { return host->world().findObjectOfType<InputProbe>(); }

  // Declared before the host and so destroyed after it, which keeps the folder in place for as
  // long as the host lives.
  TempFolder dir{"window"};
  HostOptions options;
  std::unique_ptr<WindowHost> host;
  std::string error;
};

TEST_F(WindowHostTest, TheDefaultWindowIsAPortraitOfNineBySixteenThatFitsTheDisplay) {
  make();
  SDL_Rect usable{};
  ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &usable), 0);
  const int w = host->world().screenWidth();
  const int h = host->world().screenHeight();
  // 94 percent of the usable height, in whole pixels, but at most 960. A usable height of 1080
  // gives 1015 and so 960; one of 768 gives 721.
  EXPECT_EQ(h, std::min(960, usable.h * 94 / 100));
  // The width is a whole number of pixels, so the ratio can only come close to 9:16.
  EXPECT_NEAR(static_cast<float>(w) / static_cast<float>(h), 9.0f / 16, 0.005f);
}

TEST_F(WindowHostTest, SizeSetsTheWindow) {
  options.width = 270;
  options.height = 480;
  make();
  EXPECT_EQ(host->world().screenWidth(), 270);
  EXPECT_EQ(host->world().screenHeight(), 480);
}

TEST_F(WindowHostTest, AQuitEventEndsTheLoop) {
  make();
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  // Queued before the loop starts, since run does not return until something ends it.
  SDL_PushEvent(&quit);
  EXPECT_EQ(host->run("Probe"), 0);
  EXPECT_TRUE(host->closed());
}

TEST_F(WindowHostTest, ClosingTheWindowEndsTheLoop) {
  make();
  SDL_Event close{};
  close.type = SDL_WINDOWEVENT;
  // A close request for the window, without an SDL_QUIT event, has to be enough to end the loop.
  close.window.event = SDL_WINDOWEVENT_CLOSE;
  SDL_PushEvent(&close);
  EXPECT_EQ(host->run("Probe"), 0);
}

TEST_F(WindowHostTest, MouseAndKeysBecomeTheFramesInput) {
  make();
  host->world().loadScene("Probe");
  // The first frame builds the scene and is recorded at index 0, before any input. The events
  // below therefore show up from index 1 on.
  ASSERT_TRUE(host->loopOnce());
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = 100;
  e.button.y = 60;
  host->handleEvent(e);
  // Only the type changes; button and position stay as set for the press. Both events arrive
  // before the next frame.
  e.type = SDL_MOUSEBUTTONUP;
  host->handleEvent(e);
  SDL_Event right = e;
  right.type = SDL_MOUSEBUTTONDOWN;
  right.button.button = SDL_BUTTON_RIGHT;
  host->handleEvent(right);
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_ESCAPE;
  host->handleEvent(key);
  ASSERT_TRUE(host->loopOnce());
  ASSERT_TRUE(host->loopOnce());
  ASSERT_TRUE(host->loopOnce());
  const auto& seen = probe()->seen;
  ASSERT_EQ(seen.size(), 4u);
  // Screen pixels count from the lower left.
  EXPECT_TRUE(seen[1].input.pointerDown);
  const auto h = static_cast<float>(host->world().screenHeight());
  // SDL counts y from the top, the world's input from the bottom: 60 pixels down becomes h - 60.
  EXPECT_EQ(seen[1].input.pointer, Vec2(100, h - 60));
  EXPECT_TRUE(seen[1].input.backDown);
  // Press and release came between the same two frames, yet the release is reported one frame
  // later. A quick click would be lost if both fell into one.
  EXPECT_TRUE(seen[2].input.pointerUp);
  EXPECT_FALSE(seen[2].input.backDown);
  // The right button is no pointer.
  EXPECT_FALSE(seen[3].input.pointerDown || seen[3].input.pointerHeld);
}

TEST_F(WindowHostTest, KeysWithTheirModifiersAndWheelTurnsReachTheFrames) {
  make();
  host->world().loadScene("Probe");
  ASSERT_TRUE(host->loopOnce());
  // Hands a key press straight to the host. A repeat other than 0 marks one that the keyboard
  // sends while the key is held.
  auto key = [&](SDL_Keycode sym, Uint16 mod, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    e.key.repeat = repeat;
    host->handleEvent(e);
  };
  key(SDLK_z, KMOD_LCTRL);
  key(SDLK_F1, KMOD_NONE);  // not a key of the app's
  key(SDLK_LEFT, KMOD_LSHIFT, 1);
  key(SDLK_ESCAPE, KMOD_NONE, 1);  // a held back key goes once
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  // Only the precise value is set, so the fraction has to come from there and not from the
  // whole-step field.
  wheel.wheel.preciseY = -1.5f;
  wheel.wheel.mouseX = 30;
  wheel.wheel.mouseY = 40;
  host->handleEvent(wheel);
  ASSERT_TRUE(host->loopOnce());
  ASSERT_TRUE(host->loopOnce());
  ASSERT_TRUE(host->loopOnce());
  const auto& seen = probe()->seen;
  ASSERT_EQ(seen.size(), 4u);
  // One key goes to each frame, in the order of arrival: Ctrl+Z here, Shift+Left in the next. The
  // wheel does not wait for the second key and arrives in this frame.
  EXPECT_EQ(seen[1].input.key, (KeyPress{letterKey('z'), true, false}));
  EXPECT_EQ(seen[1].input.wheel, Vec2(0, -1.5f));
  const auto h = static_cast<float>(host->world().screenHeight());
  EXPECT_EQ(seen[1].input.wheelAt, Vec2(30, h - 40));
  // The last two flags are Shift and repeat: a held arrow key goes on reaching the app, marked as
  // repeated.
  EXPECT_EQ(seen[2].input.key, (KeyPress{Key::left, false, true, true}));
  EXPECT_EQ(seen[2].input.wheel, Vec2(0, 0));
  // Nothing is left for the third frame, as F1 and the repeated Escape were both dropped. The
  // Escape sets no backDown either.
  EXPECT_FALSE(seen[3].input.key.has_value());
  EXPECT_FALSE(seen[3].input.backDown);
  // Tab, with Shift for backwards, and Space move and press the focus.
  key(SDLK_TAB, KMOD_LSHIFT);
  key(SDLK_SPACE, KMOD_NONE);
  ASSERT_TRUE(host->loopOnce());
  ASSERT_TRUE(host->loopOnce());
  // The reference taken above still names the probe's list, which has grown by the two new frames.
  ASSERT_EQ(seen.size(), 6u);
  EXPECT_EQ(seen[4].input.key, (KeyPress{Key::tab, false, true}));
  EXPECT_EQ(seen[5].input.key, (KeyPress{Key::space}));
}

// A still scene with a timed routine: once it has been drawn the window draws nothing more,
// runs a frame only now and then, and draws again once the window is uncovered or something
// shown changes.
class Ticker : public Component {
 public:
  void start() override { startRoutine(tick()); }
  // Never finishes by itself. It is suspended in the wait and counts once each time it is resumed,
  // so the count tells whether timed routines go on while the window idles.
  Routine tick() {
    for (;;) {
      co_await waitSeconds(0.2f);
      ++ticks;
    }
  }
  int ticks = 0;
};

TEST_F(WindowHostTest, AnIdleWindowDrawsNothingAndRunsFewFrames) {
  make();
  host->world().registerScene("Still", [](World& w) {
    w.createObject("probe")->addComponent<InputProbe>();
    w.createObject("ticker")->addComponent<Ticker>();
    GameObject* cam = w.createObject("camera");
    cam->transform().setPosition({0, 0, -10});
    cam->addComponent<Camera>();
    GameObject* dot = w.createObject("dot");
    auto tex = std::make_shared<Texture2D>(8, 8);
    dot->addComponent<SpriteRenderer>()->setSprite(Sprite::fromTexture(tex));
  });
  host->world().loadScene("Still");
  // Runs the loop for a stretch of real time, because how often an idle window runs a frame
  // depends on the clock and not on the number of calls. The ASSERT inside leaves only the lambda.
  auto runFor = [&](double seconds) {
    const Uint64 end =
        SDL_GetPerformanceCounter() +
        static_cast<Uint64>(seconds * static_cast<double>(SDL_GetPerformanceFrequency()));
    while (SDL_GetPerformanceCounter() < end) ASSERT_TRUE(host->loopOnce());
  };
  runFor(0.8);  // the first frames draw, the linger passes
  const uint64_t drawn = host->device().framesDrawn();
  ASSERT_GT(drawn, 0u);
  const size_t frames = probe()->seen.size();
  runFor(1.0);
  EXPECT_EQ(host->device().framesDrawn(), drawn);
  const size_t idleFrames = probe()->seen.size() - frames;
  // At 60 frames a second there would be about 60. At most 15 shows that the loop slowed down, at
  // least 3 that it did not stop.
  EXPECT_LE(idleFrames, 15u);
  EXPECT_GE(idleFrames, 3u);
  // The timed routine kept its time.
  EXPECT_GE(host->world().findObjectOfType<Ticker>()->ticks, 4);

  SDL_Event exposed{};
  exposed.type = SDL_WINDOWEVENT;
  exposed.window.event = SDL_WINDOWEVENT_EXPOSED;
  host->handleEvent(exposed);
  runFor(0.1);
  // Being uncovered costs exactly one drawing although many calls of the loop ran, and the moved
  // sprite below costs one more.
  EXPECT_EQ(host->device().framesDrawn(), drawn + 1);
  host->world().find("dot")->transform().setPosition({1, 0, 0});
  runFor(0.1);
  EXPECT_EQ(host->device().framesDrawn(), drawn + 2);
}

TEST_F(WindowHostTest, FingersAreTouchesWithTheFirstAsThePointer) {
  make();
  host->world().loadScene("Probe");
  ASSERT_TRUE(host->loopOnce());
  SDL_Event f{};
  f.type = SDL_FINGERDOWN;
  f.tfinger.fingerId = 3;
  f.tfinger.x = 0.5f;
  f.tfinger.y = 0.25f;
  host->handleEvent(f);
  // Finger 4 goes down after finger 3 and at another x, so the pointer's position tells which of
  // them it follows.
  f.tfinger.fingerId = 4;
  f.tfinger.x = 0.1f;
  host->handleEvent(f);
  ASSERT_TRUE(host->loopOnce());
  const auto& in = probe()->seen.back().input;
  EXPECT_TRUE(in.pointerDown);
  const auto w = static_cast<float>(host->world().screenWidth());
  const auto h = static_cast<float>(host->world().screenHeight());
  // SDL gives finger positions as fractions of the window with y from the top, so 0.25 down is
  // 0.75 up.
  EXPECT_EQ(in.pointer, Vec2(0.5f * w, 0.75f * h));
  EXPECT_EQ(in.touchCount, 2);
}

TEST_F(WindowHostTest, ADroppedFileGoesToTheAppsHandler) {
  make();
  std::vector<std::string> dropped;
  host->setFileDropHandler([&](const std::string& p) { dropped.push_back(p); });
  SDL_Event drop{};
  drop.type = SDL_DROPFILE;
  // SDL hands over the name of a dropped file in memory from its own allocator, to be released
  // with SDL_free. The test allocates it the same way, since a string literal could not be freed.
  drop.drop.file = SDL_strdup("/home/someone/bonsai.jpg");
  host->handleEvent(drop);
  EXPECT_EQ(dropped, std::vector<std::string>{"/home/someone/bonsai.jpg"});
}

TEST_F(WindowHostTest, DroppedFilesReachTheAppAfterTheCommandLinesPicture) {
  // Has to be set before make, because the host gets its options when it is created.
  options.picture = "/photos/first.png";
  make();
  SDL_Event drop{};
  drop.type = SDL_DROPFILE;
  drop.drop.file = SDL_strdup("/home/someone/bonsai.jpg");
  host->handleEvent(drop);
  auto* drops = host->world().service<FileDrops>();
  ASSERT_NE(drops, nullptr);
  // No handler is set here, so the paths wait until the app takes them, in the order in which they
  // came.
  EXPECT_EQ(drops->take(),
            (std::vector<std::string>{"/photos/first.png", "/home/someone/bonsai.jpg"}));
}

// The app hears of its window minimised, hidden and back, once for each change.
TEST_F(WindowHostTest, TheWindowHiddenAndShownAgainReachesTheApp) {
  make();
  std::vector<bool> heard;
  host->world().service<AppControl>()->whenHidden([&](bool hidden) { heard.push_back(hidden); });
  for (const SDL_WindowEventID id :
       {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_RESTORED,
        SDL_WINDOWEVENT_SHOWN, SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_MAXIMIZED,
        SDL_WINDOWEVENT_FOCUS_LOST}) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = id;
    host->handleEvent(e);
  }
  // Of the seven events four change the state. Minimised hides the window and the hidden event
  // after it adds nothing; restored shows it and shown adds nothing. Then it is hidden again, and
  // maximised brings it back. Losing the focus does not count as hidden.
  EXPECT_EQ(heard, (std::vector<bool>{true, false, true, false}));
}

TEST_F(WindowHostTest, AWindowWithoutAScriptUsesTheDesktopServices) {
  make();
  // The scripted gallery is absent here, yet the world still offers a gallery service for the app
  // to ask.
  EXPECT_EQ(host->scriptedGallery(), nullptr);
  EXPECT_NE(host->world().service<GalleryService>(), nullptr);
}

TEST_F(WindowHostTest, AQuitRequestFromTheAppEndsTheLoop) {
  make();
  host->world().loadScene("Probe");
  ASSERT_TRUE(host->loopOnce());
  // The request comes from the app's side with no SDL event, and the very next pass of the loop
  // reports the end.
  host->services().appControl().quit();
  EXPECT_FALSE(host->loopOnce());
}

// The requested size, the usable size of the display and the window size expected from them.
struct Fit {
  int reqW, reqH, usableW, usableH, w, h;
};

class WindowFit : public testing::TestWithParam<Fit> {};

TEST_P(WindowFit, KeepsTheShapeAndNeverGrows) {
  const Fit& c = GetParam();
  int w = 0, h = 0;
  fitWindowSize(c.reqW, c.reqH, c.usableW, c.usableH, w, h);
  EXPECT_EQ(w, c.w);
  EXPECT_EQ(h, c.h);
}

// Row two: 960 must shrink to 720, a factor of 0.75, so 540 becomes 405. Row three is limited by
// the width: 960 * 400 / 540 is 711.1, cut to 711. A usable size of 0 by 0 sets no limit and
// leaves the request alone. The first and last rows fit already and are not enlarged.
INSTANTIATE_TEST_SUITE_P(Table, WindowFit,
                         testing::Values(Fit{540, 960, 1920, 1080, 540, 960},
                                         Fit{540, 960, 1280, 720, 405, 720},
                                         Fit{540, 960, 400, 2000, 400, 711},
                                         Fit{540, 960, 0, 0, 540, 960},
                                         Fit{1080, 1920, 3840, 2160, 1080, 1920}));

}  // namespace
}  // namespace tv
