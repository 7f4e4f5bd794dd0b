// The app flow on the real Main scene in the scripted host: building the scene anew (what a
// confirmed discard costs; with its interface art kept, and painted again), a frame of the
// editing screen with a picture and layers, a change of language over every label of the
// scene, the button router, and a pop-up shown and closed.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/manager.h"
#include "app/menu.h"
#include "bench/headless_options.h"
#include "i18n/language_manager.h"
#include "platform/core/log.h"
#include "platform/host/headless_host.h"
#include "platform/host/script_runner.h"
#include "platform/io/file_io.h"
#include "platform/io/png_codec.h"
#include "platform/scene/world.h"
#include "scenes/art_shelf.h"
#include "scenes/main_scene.h"

namespace {

namespace fs = std::filesystem;

struct App {
  App() {
    dir = fs::temp_directory_path() / ("tarvik_bench_app_" + std::to_string(::getpid()));
    fs::create_directories(dir / "pictures");
    const tv::HostOptions o = tarvik_bench::headlessOptions(dir, "en");
    std::string error;
    host = tv::HeadlessHost::create(o, error);
    if (!host) {
      tv::logError(error);
      return;
    }
    runner = std::make_unique<tv::ScriptRunner>(*host);
    tarvik::registerMainScene(host->world());
    host->world().loadScene(tarvik::kMainSceneName);
    host->runFrame({});
  }
  ~App() {
    runner.reset();
    host.reset();
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  // A picture from a 1200 x 900 photo with three library items on it.
  void editing() {
    auto photo = std::make_shared<tv::Texture2D>(1200, 900);
    photo->apply();
    const fs::path file = dir / "pictures" / "photo.png";
    tv::writeFileAtomic(file, *tv::encodePng(*photo));
    runner->run("tap buttonSelectImage\npick " + file.string() +
                "\nframes 1\ntap itemImage 0\ntap itemImage 1\ntap itemImage 2\nframes 1");
  }
  template <class T>
  T* hub() const {
    return host->world().findObjectOfType<T>(true);
  }
  fs::path dir;
  std::unique_ptr<tv::HeadlessHost> host;
  std::unique_ptr<tv::ScriptRunner> runner;
};

void BM_BuildMainScene(benchmark::State& state) {
  App app;
  if (!app.host) return state.SkipWithError("no host");
  tv::World& w = app.host->world();
  for (auto _ : state) {
    w.loadScene(tarvik::kMainSceneName);
    app.host->runFrame({});
  }
}
BENCHMARK(BM_BuildMainScene)->Unit(benchmark::kMillisecond);

// The same with the interface art painted anew for every build, as before it was kept.
void BM_BuildMainSceneArtPaintedAgain(benchmark::State& state) {
  App app;
  if (!app.host) return state.SkipWithError("no host");
  tv::World& w = app.host->world();
  for (auto _ : state) {
    tarvik::art::shelf(w) = {};
    w.loadScene(tarvik::kMainSceneName);
    app.host->runFrame({});
  }
}
BENCHMARK(BM_BuildMainSceneArtPaintedAgain)->Unit(benchmark::kMillisecond);

void BM_EditingFrame(benchmark::State& state) {
  App app;
  if (!app.host) return state.SkipWithError("no host");
  app.editing();
  tv::InputState in;
  for (auto _ : state) app.host->runFrame(in);
}
BENCHMARK(BM_EditingFrame)->Unit(benchmark::kMicrosecond);

void BM_ChangeLanguageOverTheScene(benchmark::State& state) {
  App app;
  if (!app.host) return state.SkipWithError("no host");
  app.editing();
  tarvik::Manager* manager = app.hub<tarvik::Manager>();
  for (auto _ : state) manager->ChangeLanguage();
}
BENCHMARK(BM_ChangeLanguageOverTheScene)->Unit(benchmark::kMicrosecond);

void BM_RouterRelease(benchmark::State& state) {
  App app;
  if (!app.host) return state.SkipWithError("no host");
  tarvik::Menu* menu = app.hub<tarvik::Menu>();
  // The last button in the router's order, on a screen where it does nothing.
  tv::GameObject* canvasLayer = app.host->world().find("hub");
  for (auto _ : state) menu->OnUpOver(canvasLayer);
}
BENCHMARK(BM_RouterRelease)->Unit(benchmark::kNanosecond);

void BM_PopUpShownAndClosed(benchmark::State& state) {
  App app;
  if (!app.host) return state.SkipWithError("no host");
  app.editing();
  tarvik::Manager* manager = app.hub<tarvik::Manager>();
  for (auto _ : state) {
    manager->Quit();
    app.host->runFrame({});
    manager->GiuLaiAnh();
    app.host->runFrame({});
  }
}
BENCHMARK(BM_PopUpShownAndClosed)->Unit(benchmark::kMicrosecond);

}  // namespace
