// Everything a host gives the app, made at start and handed to the world as services: the
// font stack, the stored settings, the resource folder, the paths and the device services
// (the desktop's own in a window, scripted fakes in headless and scripted runs).
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/host/app_info.h"
#include "platform/host/host_app_control.h"
#include "platform/host/host_options.h"
#include "platform/host/state_dump.h"
#include "platform/io/app_paths.h"
#include "platform/render/fonts.h"
#include "platform/scene/jobs.h"
#include "platform/services/file_drops.h"
#include "platform/services/granting_permissions.h"

namespace tv {

class AdsService;
class CameraService;
class FakeShare;
class FakeUrlOpener;
class GalleryService;
class KeyValueStore;
class Resources;
class ScriptedGallery;
class ShareService;
class UrlOpener;
class World;

class HostServices {
 public:
  HostServices();
  ~HostServices();
  HostServices(const HostServices&) = delete;
  HostServices& operator=(const HostServices&) = delete;

  // Makes every service. On failure returns one message that names what is missing (and
  // the Debian package that provides it, where one does).
  std::optional<std::string> init(const HostOptions& options, const AppInfo& app, bool scripted,
                                  const std::filesystem::path& programDir, World& world);
  // World::provide for each service, and the host's own fields of the state dump.
  void provideTo(World& world);
  // Before every frame: answers for the gallery, frames for the camera.
  void beginFrame();
  // After every frame: what follows finished background work; whether any ran.
  bool endFrame();
  Jobs& jobs() { return *jobs_; }

  const HostOptions& options() const { return options_; }
  const AppInfo& app() const { return app_; }
  const AppPaths& paths() const { return paths_; }
  Fonts& fonts() { return fonts_; }
  StateDump& stateDump() { return dump_; }
  HostAppControl& appControl() { return appControl_; }
  // Pictures handed in from outside: the command line's, then dropped files.
  FileDrops& fileDrops() { return fileDrops_; }
  const HostAppControl& appControl() const { return appControl_; }
  // The scripted gallery, in scripted runs; nullptr otherwise.
  ScriptedGallery* scriptedGallery() const { return scriptedGallery_; }
  GalleryService& gallery() const { return *gallery_; }
  Resources& resources() const { return *resources_; }

  // The resource folder a run uses: the option, else the installed one relative to the
  // program's folder, else the build tree's beside the program.
  static std::filesystem::path resourceFolder(const HostOptions& options, const AppInfo& app,
                                              const std::filesystem::path& programDir);
  // Why a folder cannot serve as the app's resources, or nullopt when it can.
  static std::optional<std::string> refuseResourceFolder(const std::filesystem::path& dir,
                                                         const AppInfo& app);

 private:
  void addDumpFields();

  HostOptions options_;
  AppInfo app_;
  AppPaths paths_;
  Fonts fonts_;
  StateDump dump_;
  HostAppControl appControl_;
  GrantingPermissions permissions_;
  FileDrops fileDrops_;
  std::unique_ptr<KeyValueStore> store_;
  std::unique_ptr<Resources> resources_;
  std::unique_ptr<GalleryService> gallery_;
  ScriptedGallery* scriptedGallery_ = nullptr;
  std::unique_ptr<CameraService> camera_;
  std::unique_ptr<ShareService> share_;
  FakeShare* fakeShare_ = nullptr;
  std::unique_ptr<UrlOpener> urlOpener_;
  FakeUrlOpener* fakeUrls_ = nullptr;
  std::unique_ptr<AdsService> ads_;
  // Last, so that it goes first: work still running finishes before the services go.
  std::unique_ptr<Jobs> jobs_;
};

}  // namespace tv
