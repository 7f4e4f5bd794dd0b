// The real "Main" scene in a headless host with the scripted services: a resource folder of
// its own (the shipped language files and a small library of numbered pictures), empty data
// and pictures folders, and the script runner to drive it. Header-only, so that the scenario
// tests use it too.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/app_facts.h"
#include "app/manager.h"
#include "app/menu.h"
#include "canvas/control_item.h"
#include "canvas/save_step.h"
#include "i18n/language_manager.h"
#include "notice/notice.h"
#include "platform/host/headless_host.h"
#include "platform/host/state_dump.h"
#include "platform/io/file_io.h"
#include "platform/io/key_value_store.h"
#include "platform/io/png_codec.h"
#include "platform/scene/world.h"
#include "scenes/main_scene.h"
#include "support/temp_folder.h"

namespace tarvik::testing {

namespace fs = std::filesystem;

// An opaque picture of w x h in one colour.
inline tv::TexturePtr solidPicture(int w, int h, tv::Color32 c) {
  auto t = std::make_shared<tv::Texture2D>(w, h);
  std::fill(t->data(), t->data() + static_cast<size_t>(w) * static_cast<size_t>(h), c);
  t->apply();
  return t;
}

inline void writePng(const fs::path& file, const tv::Texture2D& picture) {
  fs::create_directories(file.parent_path());
  const auto png = tv::encodePng(picture);
  ASSERT_TRUE(png && tv::writeFileAtomic(file, *png)) << file;
}

struct AppOptions {
  int width = 1080, height = 1920;
  std::string systemLanguage = "en_GB.UTF-8";
  // Values already in the settings store at start, such as a stored language.
  std::vector<std::pair<std::string, int>> settings;
  std::string picture;       // named on the command line
  std::string cameraSource;  // a picture the camera films
  bool devToolbar = false;
  // A data folder of the test's own, kept when the app ends (to start the app again on it);
  // empty for a fresh one.
  fs::path dataDir;
  // Services of the test's own, provided in place of the host's before the scene loads.
  std::function<void(tv::World&)> provide;
  // A resource folder made by writeResources and shared by several fixtures (the app only
  // reads it); empty for one of the fixture's own.
  fs::path resources;
};

class AppFixture {
 public:
  explicit AppFixture(const AppOptions& o = {}) {
    const fs::path resources = o.resources.empty() ? root_ / "resources" : o.resources;
    if (o.resources.empty()) writeResources(resources);
    dataDir_ = o.dataDir.empty() ? root_ / "data" : o.dataDir;
    fs::create_directories(dataDir_);
    fs::create_directories(root_ / "pictures");
    if (!o.settings.empty()) {
      tv::KeyValueStore store(dataDir_ / "settings.txt");
      for (const auto& [k, v] : o.settings) store.setInt(k, v);
    }
    tv::HostOptions options;
    options.headless = true;
    options.width = o.width;
    options.height = o.height;
    options.resourcesDir = resources.string();
    options.dataDir = dataDir_.string();
    options.picturesDir = (root_ / "pictures").string();
    options.systemLanguage = o.systemLanguage;
    options.picture = o.picture;
    options.cameraSource = o.cameraSource;
    options.devToolbar = o.devToolbar;
    std::string error;
    host = tv::HeadlessHost::create(options, error, appFacts());
    if (!host) {
      ADD_FAILURE() << error;
      return;
    }
    runner = std::make_unique<tv::ScriptRunner>(*host);
    if (o.provide) o.provide(host->world());
    registerMainScene(host->world());
    host->world().loadScene(kMainSceneName);
    frames(1);
  }
  ~AppFixture() {
    runner.reset();
    host.reset();
  }
  AppFixture(const AppFixture&) = delete;
  AppFixture& operator=(const AppFixture&) = delete;

  // --- driving
  // Runs script lines, the pointer carrying on from the last call; the test fails with the
  // runner's message when it stops early.
  void run(const std::string& script) {
    const tv::ScriptOutcome out = runner->run(script);
    ASSERT_EQ(out.exitCode, 0) << out.message;
  }
  void frames(int n) { run("frames " + std::to_string(n)); }
  // The whole dump, written and read back the way a script's `dump` does.
  tv::Json dump() {
    const fs::path file = root_ / "state.json";
    run("dump " + file.string());
    const std::vector<uint8_t> bytes = tv::readFile(file).value_or(std::vector<uint8_t>{});
    return tv::Json::parse(bytes.begin(), bytes.end(), nullptr, false);
  }
  // The dump's "state".
  tv::Json state() { return dump()["state"]; }
  void tap(const std::string& name) { run("tap " + name); }
  // What the app does as it ends, however it was asked to (the draft's last write).
  void quit() { host->services().appControl().runQuitHandlers(); }

  // --- files
  fs::path pictures() const { return root_ / "pictures"; }
  fs::path dataDir() const { return dataDir_; }
  // A picture file in the pictures folder.
  std::string photo(const std::string& name, int w, int h,
                    tv::Color32 c = {120, 160, 90, 255}) const {
    const fs::path file = pictures() / name;
    writePng(file, *solidPicture(w, h, c));
    return file.string();
  }
  std::string file(const std::string& name, const std::string& content) const {
    const fs::path path = pictures() / name;
    tv::writeFileAtomic(path, std::vector<uint8_t>(content.begin(), content.end()));
    return path.string();
  }

  // --- the scene
  tv::World& world() const { return host->world(); }
  template <class T>
  T* hub() const {
    return world().findObjectOfType<T>(true);
  }
  Menu& menu() const { return *hub<Menu>(); }
  Manager& manager() const { return *hub<Manager>(); }
  ControlItem& control() const { return *hub<ControlItem>(); }
  SaveStep& history() const { return *hub<SaveStep>(); }
  Notice& notice() const { return *hub<Notice>(); }
  LanguageManager& languages() const { return *LanguageManager::Instance(world()); }
  // The first object of that name, active or not.
  tv::GameObject* object(const std::string& name) const {
    tv::GameObject* found = nullptr;
    world().forEachInHierarchy([&](tv::GameObject& go) {
      if (!found && go.name() == name) found = &go;
    });
    return found;
  }
  // The text its caption shows.
  std::string caption(const std::string& button) const {
    tv::GameObject* b = object(button);
    if (!b) return "<no " + button + ">";
    for (tv::Transform* child : b->transform().children())
      if (child->gameObject().name() == "caption")
        return child->gameObject().getComponent<tv::TextLabel>()->text();
    return "<no caption>";
  }
  // Layers shown under the background.
  int shownLayers() const {
    int n = 0;
    for (tv::Transform* t : control().mainBG->transform().children())
      n += t->gameObject().activeSelf() ? 1 : 0;
    return n;
  }

  std::unique_ptr<tv::HeadlessHost> host;
  std::unique_ptr<tv::ScriptRunner> runner;

  // The shipped language files, a small library of numbered pictures and stand-ins for the
  // interface's own pictures, in res.
  static void writeResources(const fs::path& res) {
    fs::create_directories(res / "lang");
    for (const char* f : {"vietnamese.txt", "english.txt", "japanese.txt", "indonesian.txt"})
      fs::copy_file(fs::path(TARVIK_SOURCE_DIR) / "assets" / "lang" / f, res / "lang" / f);
    // Three pictures in each category, two in a pack of pots.
    const char* categories[] = {"Chau", "Chi", "PhuKien"};
    uint8_t shade = 40;
    for (const char* c : categories)
      for (int i = 1; i <= 3; ++i) {
        shade = static_cast<uint8_t>(shade + 20);
        writePng(res / c / (std::to_string(i) + ".png"),
                 *solidPicture(80, 60, {shade, 90, 60, 255}));
      }
    for (int i = 1; i <= 2; ++i)
      writePng(res / "Chau-Mua" / "1" / (std::to_string(i) + ".png"),
               *solidPicture(40, 40, {200, 100, static_cast<uint8_t>(i * 50), 255}));
    // Stand-ins for the interface's own pictures.
    writePng(res / "UI" / "app_icon.png", *solidPicture(64, 64, {240, 230, 200, 255}));
    writePng(res / "UI" / "emblem.png", *solidPicture(128, 128, {240, 230, 200, 255}));
    writePng(res / "UI" / "watermark.png", *solidPicture(20, 26, {255, 255, 255, 255}));
    writePng(res / "Ads" / "halvorn_banner.png", *solidPicture(100, 24, {60, 40, 90, 255}));
  }

 private:
  tv::testing_support::TempFolder folder_{"app"};
  const fs::path& root_ = folder_.path();
  fs::path dataDir_;
};

}  // namespace tarvik::testing
