/*
 * Ties a world, its services and a render device together and carries a run from first scene to
 * exit status. start() has to succeed before frames or shots are asked for, since it creates the
 * device and the Gui they need. run() returns 1 for an unknown scene and 2 for an unreadable
 * script, otherwise the status of the script or of the host's own loop.
 */
#include "platform/host/host.h"

#include <system_error>
#include <vector>

#include "platform/core/heap_arena.h"
#include "platform/core/log.h"
#include "platform/io/file_io.h"
#include "platform/io/png_codec.h"

namespace tv {

std::filesystem::path programFolder() {
  std::error_code ec;
  // The link leads to the running executable; with an error code passed in, a failed read gives an
  // empty path instead of an exception.
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::path() : exe.parent_path();
}

Host::Host(std::unique_ptr<World> world) : world_(std::move(world)) {
  useOneHeapArena();
}

Host::~Host() {
  // Objects go first: their textures and renderers refer to the device's caches.
  world_.reset();
  // Built on the device's pointer, so it goes before the device.
  gui_.reset();
  device_.reset();
}

std::optional<std::string> Host::start(const HostOptions& options, const AppInfo& app,
                                       bool scripted, std::unique_ptr<RenderDevice> device) {
  if (!device) return std::string("cannot start drawing (see the error above)");
  if (auto err = services_.init(options, app, scripted, programFolder(), *world_)) return err;
  device_ = std::move(device);
  gui_ = std::make_unique<Gui>(*world_, device_.get());
  services_.provideTo(*world_);
  world_->setRenderer(device_.get());
  world_->provide<RenderDevice>(device_.get());
  world_->provide<Gui>(gui_.get());
  return std::nullopt;
}

void Host::runFrame(const InputState& input) {
  beforeScriptedFrame();
  services_.beginFrame();
  // Input is in place before the world steps, so this frame's scripts already see it.
  world_->input() = input;
  world_->runFrame(kFixedFrameTime);
  services_.endFrame();
}

bool Host::writeShot(const std::filesystem::path& file) {
  // Draws the world as it stands now, whether or not the last frame was drawn.
  device_->drawNow(*world_);
  TexturePtr shot = device_->screenshot();
  if (!shot) return false;
  const std::optional<std::vector<uint8_t>> png = encodePng(*shot);
  return png && writeFileAtomic(file, *png);
}

ScriptOutcome Host::runScript(std::string_view text) {
  ScriptRunner runner(*this);
  return runner.run(text);
}

int Host::run(const std::string& firstScene) {
  if (!world_->hasScene(firstScene)) {
    logError("no scene named '" + firstScene + "' is registered");
    return 1;
  }
  world_->loadScene(firstScene);
  const int status = runLoopOrScript();
  // Whatever ended the run, the app ends as if asked to quit, with its scene still there.
  services_.appControl().runQuitHandlers();
  return status;
}

int Host::runLoopOrScript() {
  if (options().script.empty()) return runOwnLoop();
  const std::optional<std::vector<uint8_t>> bytes = readFile(options().script);
  if (!bytes) {
    logError("cannot read the script " + options().script);
    return 2;
  }
  // The view points into bytes, which stays alive until the script has ended.
  const ScriptOutcome out =
      runScript(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
  if (out.exitCode != 0) logError(options().script + ": " + out.message);
  return out.exitCode;
}

}  // namespace tv
