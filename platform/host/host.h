// What both hosts share: the world, the services made for it, the render device, and the
// scripted frame. A host runs the app's first scene either under a script (fixed 1/60 s
// frames, scripted services) or in its own loop.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/host/app_info.h"
#include "platform/host/host_services.h"
#include "platform/host/script_runner.h"
#include "platform/render/gui.h"
#include "platform/render/render_device.h"
#include "platform/scene/world.h"

namespace tv {

class Host : public ScriptTarget {
 public:
  static constexpr float kFixedFrameTime = 1.0f / 60.0f;

  ~Host() override;
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;

  World& world() override { return *world_; }
  void runFrame(const InputState& input) override;
  bool writeShot(const std::filesystem::path& file) override;
  ScriptedGallery* scriptedGallery() override { return services_.scriptedGallery(); }
  bool quitRequested() const override { return services_.appControl().quitRequested(); }

  HostServices& services() { return services_; }
  RenderDevice& device() { return *device_; }
  const HostOptions& options() const { return services_.options(); }

  // Loads the scene, then runs the script of the options (when there is one) or the host's
  // own loop. Returns the process's exit status.
  int run(const std::string& firstScene);
  // Runs script text against this host (the scene must be loaded or pending).
  ScriptOutcome runScript(std::string_view text);

 protected:
  explicit Host(std::unique_ptr<World> world);
  // Makes the services and provides them, with the device, to the world.
  std::optional<std::string> start(const HostOptions& options, const AppInfo& app, bool scripted,
                                   std::unique_ptr<RenderDevice> device);
  // Before a scripted frame (a window keeps its events flowing here).
  virtual void beforeScriptedFrame() {}
  // The loop without a script.
  virtual int runOwnLoop() = 0;
  int runLoopOrScript();

  // Declared first so it goes last: the device and fonts outlive every object.
  HostServices services_;
  std::unique_ptr<RenderDevice> device_;
  std::unique_ptr<Gui> gui_;
  std::unique_ptr<World> world_;
};

// The folder of the running program (for its resources), or empty when unknown.
std::filesystem::path programFolder();

}  // namespace tv
