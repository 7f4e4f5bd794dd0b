// The real program in a real X window (on a private Xvfb display): it starts, draws its
// start screen, and ends cleanly when asked to.
#include <gtest/gtest.h>
#include <signal.h>

#include <cerrno>
#include <chrono>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <thread>
#include <vector>

#include "host_fixture.h"
#include "platform/io/file_io.h"
#include "platform/io/image_loader.h"
#include "platform/io/png_codec.h"
#include "support/child_process.h"

namespace tv {
namespace {

using namespace std::chrono_literals;
using testing_support::ChildProcess;
using testing_support::runProgram;
using testing_support::TempFolder;

using testing_support::kProgram;
using testing_support::kResources;
const char* const kXvfb = "/usr/bin/Xvfb";
const char* const kImport = "/usr/bin/import";

class WindowSmoke : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(std::filesystem::exists(kXvfb)) << "xvfb is missing: run ./scripts/setup";
    if (!std::filesystem::exists(kProgram) || !std::filesystem::is_directory(kResources))
      GTEST_SKIP() << "build the tarvik program and its resources first";
    // A display number nobody uses.
    for (int n = 70 + static_cast<int>(::getpid() % 50); n < 400; ++n) {
      if (displayInUse(n)) continue;
      display = ":" + std::to_string(n);
      xvfb = std::make_unique<ChildProcess>(
          std::vector<std::string>{kXvfb, display, "-screen", "0", "720x1280x24", "-nolisten",
                                   "tcp"},
          std::map<std::string, std::string>{}, dir.path());
      const auto socket = "/tmp/.X11-unix/X" + std::to_string(n);
      for (int i = 0; i < 200 && !std::filesystem::exists(socket); ++i)
        std::this_thread::sleep_for(25ms);
      // Two tests may race for the same number: the display is ours only when the lock file
      // that the X server writes holds our server's pid.
      if (std::filesystem::exists(socket) && xvfb->running() && ownsLock(n)) return;
      xvfb.reset();
    }
    FAIL() << "no X display could be started";
  }

  // A display is taken while its lock names a running server. A server that was killed
  // leaves its lock and socket behind: those are cleared, as an X server would.
  static bool displayInUse(int n) {
    const std::string lockFile = "/tmp/.X" + std::to_string(n) + "-lock";
    const std::string socket = "/tmp/.X11-unix/X" + std::to_string(n);
    long pid = 0;
    if (!(std::ifstream(lockFile) >> pid))
      return std::filesystem::exists(lockFile) || std::filesystem::exists(socket);
    if (pid > 0 && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH)) return true;
    std::error_code ec;
    std::filesystem::remove(lockFile, ec);
    std::filesystem::remove(socket, ec);
    return std::filesystem::exists(lockFile) || std::filesystem::exists(socket);
  }

  bool ownsLock(int n) const {
    for (int i = 0; i < 40; ++i) {
      std::ifstream lock("/tmp/.X" + std::to_string(n) + "-lock");
      long pid = 0;
      if (lock >> pid && pid > 0) return pid == static_cast<long>(xvfb->pid()) && xvfb->running();
      std::this_thread::sleep_for(25ms);
    }
    return false;
  }

  std::map<std::string, std::string> env() const {
    // In the sanitizer build, the display's own libraries (X11, D-Bus, GL drivers) hold memory
    // to the end of the process, which the leak checker reports; our code's leaks are covered
    // by the in-process tests.
    return {{"DISPLAY", display},
            {"SDL_VIDEODRIVER", "x11"},
            {"SDL_AUDIODRIVER", "dummy"},
            {"ASAN_OPTIONS", "detect_leaks=0"}};
  }
  // The GPU renderer named, so that it is used on Xvfb's CPU rasteriser too.
  std::map<std::string, std::string> gpuEnv() const {
    auto e = env();
    e["SDL_RENDER_DRIVER"] = "opengl";
    return e;
  }
  std::vector<std::string> args() const {
    return {kProgram,   "--resources",    kResources,    "--data-dir",
            at("data"), "--pictures-dir", at("pictures")};
  }
  std::string at(const char* name) const { return (dir.path() / name).string(); }

  TempFolder dir{"xvfb"};
  std::string display;
  std::unique_ptr<ChildProcess> xvfb;
};

TEST_F(WindowSmoke, AScriptedWindowDrawsTheStartScreen) {
  std::ofstream(at("s.txt")) << "frames 10\nshot " << at("window.png") << "\n";
  auto argv = args();
  argv.insert(argv.end(), {"--script", at("s.txt")});
  const auto r = runProgram(argv, env(), dir.path(), 60s);
  ASSERT_EQ(r.status, 0) << r.err;
  TexturePtr shot = loadImageFile(at("window.png"));
  ASSERT_TRUE(shot);
  // Fitted into the 1280-pixel-high display, still nine by sixteen.
  EXPECT_LE(shot->height(), 1280);
  EXPECT_NEAR(static_cast<float>(shot->width()) / static_cast<float>(shot->height()), 9.0f / 16,
              0.01f);
  EXPECT_GT(testing_support::edgePixels(*shot), 1000);
}

// Xvfb's OpenGL rasterises on the CPU (llvmpipe), where pixman draws a frame for less: the
// window draws in software and says so, unless the GPU driver is asked for by name.
TEST_F(WindowSmoke, OnACpuRasteriserTheWindowDrawsInSoftwareUnlessTheGpuIsNamed) {
  std::ofstream(at("s.txt")) << "frames 3\n";
  auto argv = args();
  argv.insert(argv.end(), {"--script", at("s.txt")});
  const auto chosen = runProgram(argv, env(), dir.path(), 60s);
  ASSERT_EQ(chosen.status, 0) << chosen.err;
  if (chosen.err.find("no GPU renderer") != std::string::npos)
    GTEST_SKIP() << "no OpenGL on this display: " << chosen.err;
  EXPECT_NE(chosen.err.find("rasterises on the CPU"), std::string::npos) << chosen.err;
  const auto named = runProgram(argv, gpuEnv(), dir.path(), 60s);
  ASSERT_EQ(named.status, 0) << named.err;
  EXPECT_EQ(named.err.find("drawing in software"), std::string::npos) << named.err;
}

TEST_F(WindowSmoke, TheWindowShowsOnTheDisplayAndEndsOnTerminate) {
  ChildProcess app(args(), env(), dir.path());
  ASSERT_TRUE(app.started());
  // Wait for the window's pixels to reach the screen.
  int edges = 0;
  const auto end = std::chrono::steady_clock::now() + 20s;
  while (std::chrono::steady_clock::now() < end && edges < 1000) {
    std::this_thread::sleep_for(250ms);
    ASSERT_TRUE(app.running()) << app.err();
    if (!std::filesystem::exists(kImport)) continue;
    const auto shot = runProgram({kImport, "-window", "root", at("root.png")},
                                 {{"DISPLAY", display}}, dir.path(), 20s);
    if (shot.status != 0) continue;
    if (TexturePtr t = loadImageFile(at("root.png"))) edges = testing_support::edgePixels(*t);
  }
  if (std::filesystem::exists(kImport)) {
    EXPECT_GT(edges, 1000) << "the start screen never showed";
  }
  app.signal(SIGTERM);
  EXPECT_EQ(app.wait(10s), std::optional<int>(0)) << app.err();
}

// What the task bar reads: the class that ties the window to the app's launcher, its name,
// and the icon the window carries.
TEST_F(WindowSmoke, TheWindowCarriesItsLaunchersClassNameAndIcon) {
  const char* const xwininfo = "/usr/bin/xwininfo";
  const char* const xprop = "/usr/bin/xprop";
  ASSERT_TRUE(std::filesystem::exists(xprop)) << "x11-utils is missing: run ./scripts/setup";
  ChildProcess app(args(), env(), dir.path());
  ASSERT_TRUE(app.started());
  std::string window;
  const auto end = std::chrono::steady_clock::now() + 20s;
  while (window.empty() && std::chrono::steady_clock::now() < end) {
    std::this_thread::sleep_for(100ms);
    ASSERT_TRUE(app.running()) << app.err();
    const auto tree = runProgram({xwininfo, "-root", "-tree"}, {{"DISPLAY", display}}, dir.path());
    const size_t at = tree.out.find("\"Tarvik\"");
    if (at == std::string::npos) continue;
    const size_t start = tree.out.rfind("0x", at);
    window = tree.out.substr(start, tree.out.find(' ', start) - start);
  }
  ASSERT_FALSE(window.empty()) << "no window named Tarvik";
  const auto props = runProgram({xprop, "-id", window, "WM_CLASS", "_NET_WM_NAME"},
                                {{"DISPLAY", display}}, dir.path());
  EXPECT_NE(props.out.find("WM_CLASS(STRING) = \"app.tarvik.bonsai\", \"app.tarvik.bonsai\""),
            std::string::npos)
      << props.out;
  EXPECT_NE(props.out.find("_NET_WM_NAME(UTF8_STRING) = \"Tarvik\""), std::string::npos)
      << props.out;
  // Width and height first, then the pixels: the 256-pixel icon of the resources. It comes a
  // moment after the window, once the resources are open.
  std::string icon;
  while (icon.rfind("_NET_WM_ICON(CARDINAL)", 0) != 0 && std::chrono::steady_clock::now() < end) {
    icon = runProgram({xprop, "-id", window, "-f", "_NET_WM_ICON", "32c", "_NET_WM_ICON"},
                      {{"DISPLAY", display}}, dir.path())
               .out;
    std::this_thread::sleep_for(100ms);
  }
  EXPECT_EQ(icon.rfind("_NET_WM_ICON(CARDINAL) = 256, 256, ", 0), 0u) << icon.substr(0, 80);
  app.signal(SIGTERM);
  EXPECT_EQ(app.wait(10s), std::optional<int>(0)) << app.err();
}

// A session's frames in the window, kept layers and all, show what a headless run of the same
// script draws: on the GPU (llvmpipe here) alike but for filtering, and for pictures that
// software draws on whole pixels (a layer left in the middle of a drag shows all of them);
// drawn in software and shown on the window's surface, exactly.
TEST_F(WindowSmoke, KeptLayersInTheWindowShowWhatAHeadlessRunDraws) {
  Texture2D photo(600, 450);
  for (int y = 0; y < 450; ++y)
    for (int x = 0; x < 600; ++x)
      photo.setPixel32(x, y, {uint8_t(x * 3), uint8_t(y * 5), uint8_t(x ^ y), 255});
  std::filesystem::create_directories(at("pictures"));
  ASSERT_TRUE(writeFileAtomic(at("pictures/photo.png"), *encodePng(photo)));
  auto script = [&](const std::string& tag) {
    const std::string s = at(("s_" + tag + ".txt").c_str());
    std::ofstream(s) << "frames 5\ntap buttonSelectImage\npick " << at("pictures/photo.png")
                     << "\nframes 4\ntap itemImage 1\nframes 4\ntap itemImage 2\nframes 6\n"
                     << "wdown 0 1\nwmove 0.2 1.2\nwmove 0.4 1.4\nwmove 0.6 1.6\nframes 1\n"
                     << "shot " << at((tag + "_mid.png").c_str()) << "\nwmove 0.8 1.2\nup\n"
                     << "frames 8\nshot " << at((tag + "_end.png").c_str()) << "\n";
    return s;
  };
  auto argv = args();
  argv.insert(argv.end(), {"--size", "540x960", "--script", script("gpu")});
  ASSERT_EQ(runProgram(argv, gpuEnv(), dir.path(), 60s).status, 0);
  auto software = env();
  software["SDL_RENDER_DRIVER"] = "software";
  argv = args();
  argv.insert(argv.end(), {"--size", "540x960", "--script", script("soft")});
  ASSERT_EQ(runProgram(argv, software, dir.path(), 60s).status, 0);
  argv = args();
  argv.insert(argv.end(), {"--headless", "--size", "540x960", "--script", script("headless")});
  ASSERT_EQ(runProgram(argv, env(), dir.path(), 60s).status, 0);
  for (const char* when : {"mid", "end"}) {
    const TexturePtr headless =
        loadImageFile(at(("headless_" + std::string(when) + ".png").c_str()));
    ASSERT_TRUE(headless);
    for (const char* how : {"gpu", "soft"}) {
      const TexturePtr window = loadImageFile(at((std::string(how) + "_" + when + ".png").c_str()));
      ASSERT_TRUE(window) << how;
      ASSERT_EQ(window->width(), headless->width()) << how;
      ASSERT_EQ(window->height(), headless->height()) << how;
      int off = 0;
      for (int y = 0; y < window->height(); ++y)
        for (int x = 0; x < window->width(); ++x) {
          const Color32 a = window->getPixel32(x, y), b = headless->getPixel32(x, y);
          off += std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}) > 24;
        }
      if (std::string(how) == "soft")
        EXPECT_EQ(off, 0) << when;
      else
        EXPECT_LT(off, window->width() * window->height() * 3 / 100) << when;
    }
  }
}

// The editing screen's captions, small enough to be rastered larger than they show and drawn
// scaled down, read in the window as a headless run draws them: each glyph comes from its own
// place on the glyph page, on the GPU as in software.
TEST_F(WindowSmoke, SmallCaptionsInTheWindowReadAsAHeadlessRunDrawsThem) {
  Texture2D photo(400, 300);
  for (int y = 0; y < 300; ++y)
    for (int x = 0; x < 400; ++x) photo.setPixel32(x, y, {uint8_t(x / 2), 90, uint8_t(y), 255});
  std::filesystem::create_directories(at("pictures"));
  ASSERT_TRUE(writeFileAtomic(at("pictures/photo.png"), *encodePng(photo)));
  auto script = [&](const std::string& tag) {
    const std::string s = at(("c_" + tag + ".txt").c_str());
    std::ofstream(s) << "frames 5\ntap buttonSelectImage\npick " << at("pictures/photo.png")
                     << "\nframes 4\ntap itemImage 1\nframes 6\ndump "
                     << at((tag + ".json").c_str()) << "\nshot " << at((tag + ".png").c_str())
                     << "\n";
    return s;
  };
  auto run = [&](const std::string& tag, std::vector<std::string> extra,
                 std::map<std::string, std::string> environment) {
    auto argv = args();
    argv.insert(argv.end(), {"--size", "540x960", "--script", script(tag)});
    argv.insert(argv.end(), extra.begin(), extra.end());
    return runProgram(argv, environment, dir.path(), 60s).status;
  };
  ASSERT_EQ(run("headless", {"--headless"}, env()), 0);
  ASSERT_EQ(run("gpu", {}, gpuEnv()), 0);
  auto software = env();
  software["SDL_RENDER_DRIVER"] = "software";
  ASSERT_EQ(run("soft", {}, software), 0);

  const TexturePtr headless = loadImageFile(at("headless.png"));
  ASSERT_TRUE(headless);
  const int w = headless->width(), h = headless->height();
  // Every caption shown, from the headless run's state, a pixel wider all round.
  struct Caption {
    std::string text;
    int x0, y0, x1, y1;
  };
  std::vector<Caption> captions;
  std::ifstream in(at("headless.json"));
  const nlohmann::json state = nlohmann::json::parse(in);
  for (const auto& o : state["objects"]) {
    if (o.value("name", "") != "caption" || !o.value("activeInHierarchy", false) ||
        !o.contains("screenRect"))
      continue;
    const auto& r = o["screenRect"];
    const float x = r[0].get<float>(), y = r[1].get<float>();
    captions.push_back({o.value("text", ""), std::max(0, static_cast<int>(x) - 1),
                        std::max(0, static_cast<int>(y) - 1),
                        std::min(w, static_cast<int>(x + r[2].get<float>()) + 2),
                        std::min(h, static_cast<int>(y + r[3].get<float>()) + 2)});
  }
  ASSERT_GE(captions.size(), 10u) << "the editing screen's tool and layer buttons";
  // A caption's ink: how much lighter than its plate's darkest pixel it is, summed. Filtering
  // and where a scaled glyph's samples fall move it about; a glyph missing or drawn elsewhere
  // takes its share away.
  auto ink = [](const Texture2D& t, const Caption& c) {
    int darkest = 3 * 255;
    for (int y = c.y0; y < c.y1; ++y)
      for (int x = c.x0; x < c.x1; ++x) {
        const Color32 p = t.getPixel32(x, y);
        darkest = std::min(darkest, p.r + p.g + p.b);
      }
    double sum = 0;
    for (int y = c.y0; y < c.y1; ++y)
      for (int x = c.x0; x < c.x1; ++x) {
        const Color32 p = t.getPixel32(x, y);
        sum += p.r + p.g + p.b - darkest;
      }
    return sum;
  };
  for (const char* how : {"gpu", "soft"}) {
    const TexturePtr window = loadImageFile(at((std::string(how) + ".png").c_str()));
    ASSERT_TRUE(window) << how;
    ASSERT_EQ(window->width(), w) << how;
    ASSERT_EQ(window->height(), h) << how;
    for (const Caption& c : captions) {
      const double expected = ink(*headless, c);
      ASSERT_GT(expected, 0) << c.text;
      EXPECT_GT(ink(*window, c) / expected, 0.85) << how << ": " << c.text;
    }
  }
}

}  // namespace
}  // namespace tv
