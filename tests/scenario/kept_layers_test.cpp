// Frames that keep what does not change in layers never show a stale picture: over a session
// with every command on the real scene and the built library (pictures with soft, transparent
// edges), each frame as drawn is compared with the same frame drawn from scratch by a device
// that keeps nothing. Also while the window changes shape, the language changes, or a layer is
// deleted, brought back or mirrored in the middle of a drag, and with 200 layers.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/app_facts.h"
#include "app/manager.h"
#include "canvas/control_item.h"
#include "canvas/create_layer.h"
#include "platform/host/headless_host.h"
#include "platform/host/script_runner.h"
#include "platform/io/file_io.h"
#include "platform/io/png_codec.h"
#include "platform/io/resources.h"
#include "platform/render/render_device.h"
#include "platform/scene/world.h"
#include "scenes/main_scene.h"
#include "support/temp_folder.h"

namespace tarvik::testing {
namespace {

namespace fs = std::filesystem;

// Rounding of colours blended into the over layer before it is laid on the screen, against
// blending them onto the screen one by one: a level or two where soft edges overlap.
constexpr int kRounding = 2;

// At the end of every frame: the frame the host drew against the same world drawn anew.
class FromScratch : public tv::Component {
 public:
  tv::RenderDevice* reference = nullptr;
  int compared = 0;
  int staleFrames = 0;
  std::string firstStale;

  void start() override { startRoutine(watch()); }

 private:
  tv::Routine watch() {
    for (;;) {
      co_await tv::endOfFrame();
      compare();
    }
  }
  // The whole screen, as a screenshot reads it, into a picture kept from frame to frame: two
  // fresh screen-sized pictures a frame cost more than drawing and comparing them.
  bool readScreen(tv::RenderDevice& device, std::optional<tv::Texture2D>& shot) {
    if (!device.drewThisFrame()) device.drawNow(world());
    const int w = device.width(), h = device.height();
    if (!shot || shot->width() != w || shot->height() != h) shot.emplace(w, h);
    return device.readPixels({0, 0, static_cast<float>(w), static_cast<float>(h)}, *shot, 0, 0);
  }
  void compare() {
    const bool keptRead = readScreen(*world().service<tv::RenderDevice>(), keptShot_);
    reference->drawNow(world());
    const bool freshRead = readScreen(*reference, freshShot_);
    ++compared;
    const tv::Texture2D* kept = keptRead ? &*keptShot_ : nullptr;
    const tv::Texture2D* fresh = freshRead ? &*freshShot_ : nullptr;
    if (!kept || !fresh || kept->width() != fresh->width() || kept->height() != fresh->height()) {
      ++staleFrames;
      return;
    }
    int worst = 0, wrong = 0;
    const size_t w = static_cast<size_t>(kept->width());
    for (size_t y = 0; y < static_cast<size_t>(kept->height()); ++y) {
      const tv::Color32* a = kept->data() + y * w;
      const tv::Color32* b = fresh->data() + y * w;
      // Most rows match to the byte; only the others are compared channel by channel.
      if (std::memcmp(a, b, w * sizeof(tv::Color32)) == 0) continue;
      for (size_t x = 0; x < w; ++x) {
        const int d = std::max(
            {std::abs(a[x].r - b[x].r), std::abs(a[x].g - b[x].g), std::abs(a[x].b - b[x].b)});
        worst = std::max(worst, d);
        wrong += d > kRounding;
      }
    }
    if (wrong == 0) return;
    if (staleFrames++ == 0)
      firstStale = "frame " + std::to_string(world().frameCount()) + ": " + std::to_string(wrong) +
                   " pixels off, by up to " + std::to_string(worst);
  }

  std::optional<tv::Texture2D> keptShot_, freshShot_;
};

class KeptLayers : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(dir / "pictures");
    tv::HostOptions o;
    o.headless = true;
    o.resourcesDir = std::string(TARVIK_BINARY_DIR) + "/resources";
    o.dataDir = (dir / "data").string();
    o.picturesDir = (dir / "pictures").string();
    o.systemLanguage = "en";
    std::string error;
    host = tv::HeadlessHost::create(o, error, appFacts());
    ASSERT_TRUE(host) << error;
    runner = std::make_unique<tv::ScriptRunner>(*host);
    registerMainScene(host->world());
    host->world().loadScene(kMainSceneName);
    reference = tv::RenderDevice::createHeadless(1080, 1920);
    ASSERT_TRUE(reference);
    reference->setFrameCache(false);
    tv::GameObject* go = host->world().createObject("fromScratch");
    go->dontDestroyOnLoad();
    checker = go->addComponent<FromScratch>();
    checker->reference = reference.get();
    photo = writePhoto("garden.png", 1200, 900, 0);
    second = writePhoto("second.png", 500, 700, 1);
  }
  void TearDown() override {
    runner.reset();
    host.reset();
  }
  // A photo with detail in it, so that anything out of place shows.
  std::string writePhoto(const std::string& name, int w, int h, int seed) {
    tv::Texture2D t(w, h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        t.setPixel32(x, y,
                     {uint8_t((x * 3 + seed * 70) & 255), uint8_t((y * 5) & 255),
                      uint8_t(((x ^ y) + seed * 40) & 255), 255});
    const fs::path file = dir / "pictures" / name;
    tv::writeFileAtomic(file, *tv::encodePng(t));
    return file.string();
  }
  void run(const std::string& script) {
    const tv::ScriptOutcome out = runner->run(script);
    ASSERT_EQ(out.exitCode, 0) << out.message;
  }
  tv::World& world() { return host->world(); }
  Manager& manager() { return *world().findObjectOfType<Manager>(true); }
  ControlItem& control() { return *world().findObjectOfType<ControlItem>(true); }
  static std::string at(tv::Vec2 p) { return std::to_string(p.x) + " " + std::to_string(p.y); }
  tv::Vec2 selected() { return control().ItemControlPosition().xy(); }
  int shownLayers() {
    int n = 0;
    for (tv::Transform* t : control().mainBG->transform().children())
      n += t->gameObject().activeSelf() ? 1 : 0;
    return n;
  }
  void expectNothingStale(int frames) {
    EXPECT_EQ(checker->staleFrames, 0) << checker->firstStale;
    EXPECT_GT(checker->compared, frames);
    // The cache did its work: most frames drew from kept layers.
    EXPECT_GT(host->device().framesFromKeptLayers(), static_cast<uint64_t>(checker->compared / 2));
  }

  tv::testing_support::TempFolder folder{"kept"};
  fs::path dir = folder.path();
  std::unique_ptr<tv::HeadlessHost> host;
  std::unique_ptr<tv::ScriptRunner> runner;
  std::unique_ptr<tv::RenderDevice> reference;
  FromScratch* checker = nullptr;
  std::string photo, second;
};

TEST_F(KeptLayers, EveryCommandOfASessionShowsWhatADeviceKeepingNothingDraws) {
  run("frames 4\ntap buttonLanguage\nframes 4\ntap buttonSelectImage\npick " + photo +
      "\nframes 5");
  // Library pictures as layers: tapped, and one dragged out of the strip onto the canvas.
  run("tap itemImage 3\nframes 4\ntap itemImage 4\nframes 4\ntap itemImage 9\nframes 4");
  run("press itemImage 2\nwmove 0 2\nwmove 0.5 2.5\nwmove 0.6 2.4\nup\nframes 4");
  ASSERT_EQ(shownLayers(), 4);
  // A photo imported as a layer.
  run("tap buttonImportLayer\npick " + second + "\nframes 4");
  // Move, stretch by a handle, turn by the rotation handle.
  tv::Vec2 p = selected();
  run("wdown " + at(p) + "\nwmove " + at(p + tv::Vec2{0.4f, 0.2f}) + "\nwmove " +
      at(p + tv::Vec2{0.8f, -0.3f}) + "\nup\nframes 4");
  run("press scaleRight\nmove 900 1000\nmove 950 1010\nup\nframes 4");
  run("press rotate\nmove 700 1500\nmove 600 1600\nmove 500 1620\nup\nframes 4");
  // Mirror, duplicate, lock and unlock, undo and redo.
  run("tap buttonFlipX\nframes 3\ntap buttonFlipY\nframes 3\ntap buttonDuplicatesLayer\nframes 3");
  run("tap buttonLockLayer\nframes 3\ntap buttonLockLayer\nframes 3");
  run("tap buttonUndo\nframes 3\ntap buttonUndo\nframes 3\ntap buttonRedo\nframes 3");
  // Erase: strokes, a wider brush, done.
  run("tap buttonErase\nframes 3");
  p = selected();
  run("wdown " + at(p) + "\nwmove " + at(p + tv::Vec2{0.3f, 0.1f}) + "\nwmove " +
      at(p + tv::Vec2{0.6f, 0.3f}) + "\nwmove " + at(p + tv::Vec2{0.2f, 0.5f}) + "\nup\nframes 3");
  run("press handleBrushSize\nmove 700 300\nup\nframes 3");
  run("wdown " + at(p) + "\nwmove " + at(p + tv::Vec2{-0.4f, -0.2f}) + "\nup\nframes 3");
  run("tap buttonEraseDone\nframes 4");
  // Delete and bring back; the library screen, its tabs and its grid scrolled.
  run("tap buttonDelete\nframes 3\ntap buttonUndo\nframes 3");
  run("tap buttonShowListLargeImage\nframes 4\ntap buttonSelectTabChau\nframes 4");
  run("down 540 1200\nmove 540 1000\nmove 540 800\nup\nframes 20");
  run("tap buttonExitListLargeImage\nframes 3\ntap buttonSelectTabAll\nframes 3");
  run("tap itemImageLarge 1\nframes 6");
  // The strip scrolled and coasting.
  run("down 900 420\nmove 700 420\nmove 400 420\nup\nframes 30");
  // Save: the preview, the album, out of the preview.
  run("tap buttonSave\nframes 6\ntap buttonSaveDisk\nframes 6\ntap buttonOkPopup\nframes 20");
  // The advert after saving, its count-down and its close button.
  run("wait 6\ntap adClose\nframes 4\ntap buttonExitPreview\nframes 4");
  // Another language; the discard pop-up, kept; start over; the back key's pop-up, cancelled.
  manager().ChangeLanguage();
  run("frames 4\ntap buttonCancel\nframes 4\ntap buttonCancelPopup\nframes 4");
  run("tap buttonCancel\nframes 3\ntap buttonOkPopup\nframes 6");
  run("key escape\nframes 4\ntap buttonCancelPopup\nframes 4\ntap buttonLanguage\nframes 4");
  expectNothingStale(200);
}

TEST_F(KeptLayers, AShapeALanguageOrALayerChangedInTheMiddleOfADrag) {
  run("frames 4\ntap buttonSelectImage\npick " + photo + "\nframes 4");
  run("tap itemImage 3\nframes 3\ntap itemImage 5\nframes 3\ntap itemImage 10\nframes 3");
  ASSERT_EQ(shownLayers(), 3);
  auto drag = [&](auto&& between) {
    const tv::Vec2 p = selected();
    run("wdown " + at(p) + "\nwmove " + at(p + tv::Vec2{0.2f, 0.1f}) + "\nframes 2");
    between();
    run("wmove " + at(p + tv::Vec2{0.5f, 0.3f}) + "\nwmove " + at(p + tv::Vec2{0.7f, 0.2f}) +
        "\nup\nframes 4");
  };
  drag([&] { world().setScreenSize(720, 1280); });
  drag([&] { world().setScreenSize(1920, 1080); });
  drag([&] { world().setScreenSize(1080, 1920); });
  drag([&] { manager().ChangeLanguage(); });
  drag([&] { manager().FlipX(); });
  drag([&] { manager().DeleteImage(); });
  drag([&] { manager().UnDo(); });
  expectNothingStale(60);
}

TEST_F(KeptLayers, TwoHundredLayers) {
  run("frames 2\ntap buttonSelectImage\npick " + photo + "\nframes 3");
  std::vector<tv::TexturePtr> pictures;
  for (const char* folder : {"Chau", "Chi", "PhuKien"})
    for (const auto& t : world().service<tv::Resources>()->loadFolder(folder))
      pictures.push_back(t);
  ASSERT_FALSE(pictures.empty());
  for (int i = 0; i < 200; ++i) {
    tv::GameObject* layer =
        manager().CreateNewLayer(pictures[static_cast<size_t>(i) % pictures.size()]);
    ASSERT_TRUE(layer);
    layer->transform().setPosition({std::sin(static_cast<float>(i)) * 1.5f,
                                    1.1f + std::cos(static_cast<float>(i) * 0.7f) * 2.5f,
                                    layer->transform().position().z});
    layer->transform().setLocalScale({0.4f, 0.4f, 1});
  }
  run("frames 4");
  const tv::Vec2 p = selected();
  std::string drag = "wdown " + at(p);
  for (int i = 1; i <= 20; ++i)
    drag +=
        "\nwmove " + at(p + tv::Vec2{0.05f * static_cast<float>(i), 0.03f * static_cast<float>(i)});
  run(drag + "\nup\nframes 5\ntap buttonUndo\nframes 4");
  expectNothingStale(30);
}

}  // namespace
}  // namespace tarvik::testing
