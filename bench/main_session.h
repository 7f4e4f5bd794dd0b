// The Main scene in the scripted host at 1080 x 1920 with a photo as the background and
// library pictures as layers, spread over the canvas, the last one selected; and a finger
// dragging it (or erasing it), one frame a step.
#pragma once

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/manager.h"
#include "bench/headless_options.h"
#include "canvas/control_item.h"
#include "platform/core/log.h"
#include "platform/host/headless_host.h"
#include "platform/host/script_runner.h"
#include "platform/io/file_io.h"
#include "platform/io/png_codec.h"
#include "platform/io/resources.h"
#include "platform/scene/world.h"
#include "scenes/main_scene.h"

namespace tvbench {

namespace fs = std::filesystem;

class MainSession {
 public:
  explicit MainSession(int layers, const std::string& tag = "session", int photoWidth = 1200,
                       int photoHeight = 900) {
    dir_ = fs::temp_directory_path() / ("tarvik_bench_" + tag + "_" + std::to_string(::getpid()));
    fs::create_directories(dir_ / "pictures");
    const tv::HostOptions o = tarvik_bench::headlessOptions(dir_, "en");
    std::string error;
    host_ = tv::HeadlessHost::create(o, error);
    if (!host_) {
      tv::logError(error);
      return;
    }
    runner_ = std::make_unique<tv::ScriptRunner>(*host_);
    tarvik::registerMainScene(world());
    world().loadScene(tarvik::kMainSceneName);
    host_->runFrame({});
    const fs::path photo = dir_ / "pictures" / "photo.png";
    tv::writeFileAtomic(photo, *tv::encodePng(*photoTexture(photoWidth, photoHeight)));
    runner_->run("tap buttonSelectImage\npick " + photo.string() + "\nframes 1");
    addLayers(layers);
  }
  ~MainSession() {
    runner_.reset();
    host_.reset();
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  bool ok() const { return host_ && manager() && control(); }
  tv::World& world() { return host_->world(); }
  tv::HeadlessHost& host() { return *host_; }
  tv::ScriptRunner& runner() { return *runner_; }
  tarvik::Manager* manager() const {
    return host_->world().findObjectOfType<tarvik::Manager>(true);
  }
  tarvik::ControlItem* control() const {
    return host_->world().findObjectOfType<tarvik::ControlItem>(true);
  }

  // Puts the finger down on the selected layer.
  void grab() {
    centre_ = control()->ItemControlPosition().xy();
    runner_->run("wdown " + at(centre_));
  }
  // The eraser taken up for the selected layer (grab and dragStep then rub it out).
  void startErasing() { runner_->run("tap buttonErase\nframes 2"); }
  // One frame of the drag: the finger a little further round a small circle.
  void dragStep() {
    const float a = static_cast<float>(step_++) * 0.2f;
    runner_->run("wmove " + at(centre_ + tv::Vec2{0.3f * std::cos(a), 0.3f * std::sin(a)}));
  }

 private:
  static tv::TexturePtr photoTexture(int w, int h) {
    auto t = std::make_shared<tv::Texture2D>(w, h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        t->setPixel32(x, y,
                      {uint8_t(60 + (x * 7 ^ y * 3) % 80), uint8_t(120 + (x + y) % 90),
                       uint8_t(40 + (x * y) % 60), 255});
    t->apply();
    return t;
  }
  void addLayers(int count) {
    std::vector<tv::TexturePtr> pictures;
    auto* resources = world().service<tv::Resources>();
    for (const char* folder : {"Chau", "Chi", "PhuKien"})
      for (const auto& t : resources->loadFolder(folder)) pictures.push_back(t);
    if (pictures.empty()) return;
    for (int i = 0; i < count; ++i) {
      // The last, the selected one, is the same picture however many there are.
      tv::GameObject* layer =
          manager()->CreateNewLayer(pictures[static_cast<size_t>(count - 1 - i) % pictures.size()]);
      if (!layer) return;
      // Spread over the canvas, upright, at the size they arrive at.
      const float fx = static_cast<float>((i * 37) % 11) / 10.0f - 0.5f;
      const float fy = static_cast<float>((i * 53) % 13) / 12.0f - 0.5f;
      layer->transform().setPosition(
          {2.4f * fx, 1.1f + 4.0f * fy, layer->transform().position().z});
    }
    host_->runFrame({});
  }
  static std::string at(tv::Vec2 p) { return std::to_string(p.x) + " " + std::to_string(p.y); }

  fs::path dir_;
  std::unique_ptr<tv::HeadlessHost> host_;
  std::unique_ptr<tv::ScriptRunner> runner_;
  tv::Vec2 centre_;
  int step_ = 0;
};

}  // namespace tvbench
