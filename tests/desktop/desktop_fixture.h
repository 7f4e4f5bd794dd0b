// Helpers for the desktop services' tests: environment variables set for one test, stand-in
// programs on a private PATH that record how they were started, and taps on shown
// objects.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "platform/render/camera.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "support/pointer_driver.h"

namespace tarvik::testing {

// Sets (or, with nullopt, removes) an environment variable until the end of the scope.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::optional<std::string>& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      ::setenv(name, value->c_str(), 1);
    else
      ::unsetenv(name);
  }
  ~ScopedEnv() {
    if (old_)
      ::setenv(name_.c_str(), old_->c_str(), 1);
    else
      ::unsetenv(name_.c_str());
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  std::string name_;
  std::optional<std::string> old_;
};

// An executable shell script dir/name with the given body.
inline void fakeProgram(const std::filesystem::path& dir, const std::string& name,
                        const std::string& body) {
  const std::filesystem::path file = dir / name;
  std::ofstream(file) << "#!/bin/sh\n" << body << "\n";
  ::chmod(file.c_str(), 0755);
}

// A stand-in that writes each argument on its own line to dir/<name>.args (all at once, so
// a reader never sees half of them).
inline void recordingProgram(const std::filesystem::path& dir, const std::string& name) {
  const std::string args = (dir / (name + ".args")).string();
  const std::string body =
      "printf '%s\\n' \"$@\" > '" + args + ".tmp' && /bin/mv '" + args + ".tmp' '" + args + "'";
  fakeProgram(dir, name, body);
}

inline std::optional<std::string> readText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Runs frames (with a short pause each, so other threads get going) until done() or about
// five seconds have passed; whether done() held.
inline bool frameUntil(const std::function<void()>& frame, const std::function<bool()>& done) {
  for (int i = 0; i < 500; ++i) {
    if (done()) return true;
    frame();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return done();
}

// The screen point where cam shows world point p.
inline tv::Vec2 screenOf(const tv::Camera& cam, tv::Vec3 p) {
  return cam.worldToScreenPoint(p).xy();
}

// The camera of the object named name, or nullptr.
inline tv::Camera* cameraNamed(tv::World& w, const std::string& name) {
  tv::GameObject* go = w.find(name);
  return go ? go->getComponent<tv::Camera>() : nullptr;
}

// The k-th object named name that is shown, in hierarchy order, or nullptr.
inline tv::GameObject* shownObject(tv::World& w, const std::string& name, int k = 0) {
  tv::GameObject* found = nullptr;
  int seen = 0;
  w.forEachInHierarchy([&](tv::GameObject& go) {
    if (!found && go.activeInHierarchy() && go.name() == name && seen++ == k) found = &go;
  });
  return found;
}

// Taps the centre of the k-th shown object named name, through the camera named camera.
inline void tapObject(tv::World& w, const std::function<void()>& frame, const std::string& camera,
                      const std::string& name, int k = 0) {
  tv::Camera* cam = cameraNamed(w, camera);
  ASSERT_TRUE(cam) << camera;
  tv::GameObject* target = shownObject(w, name, k);
  ASSERT_TRUE(target) << name << " " << k;
  tv::testing_support::tapAt(w, frame, screenOf(*cam, target->transform().position()));
}

}  // namespace tarvik::testing
