// Runs an automation script (script.h) against a host, frame by frame. Pointer commands run
// one frame each (tap two), a key or a wheel turn one; dump, shot and pick run none.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/host/script.h"
#include "platform/scene/input_state.h"

namespace tv {

class ScriptedGallery;
class World;

// What a script drives: a host that runs fixed frames with the input it is given.
class ScriptTarget {
 public:
  virtual ~ScriptTarget() = default;
  virtual World& world() = 0;
  // Runs one frame with this input.
  virtual void runFrame(const InputState& input) = 0;
  // Draws the current frame again and writes it as PNG; false (logged) on failure.
  virtual bool writeShot(const std::filesystem::path& file) = 0;
  // The gallery that `pick` answers; nullptr when the host has none.
  virtual ScriptedGallery* scriptedGallery() = 0;
  // The app asked to quit; the script ends there.
  virtual bool quitRequested() const = 0;
};

struct ScriptOutcome {
  // 0: ran to the end (or the app quit); 1: a file could not be written; 2: a bad script.
  int exitCode = 0;
  std::string message;  // "line N: ..." when exitCode is not 0
  long framesRun = 0;
};

class ScriptRunner {
 public:
  // World points (wdown, wmove) are seen through the camera of the object that the world's
  // AppInfo names as its main camera.
  explicit ScriptRunner(ScriptTarget& target) : target_(target) {}
  ScriptOutcome run(std::string_view scriptText);

  // The pointer as the script left it.
  Vec2 pointer() const { return pointer_; }
  bool pointerHeld() const { return held_; }

 private:
  // Returns an error message, or "" when the command ran.
  std::string execute(const ScriptCommand& c, int& exitCode);
  void frame(InputState in);
  InputState steady() const;
  std::string pointerDown(Vec2 screen);
  std::string pointerMove(Vec2 screen);
  std::string pointerUp();
  // Screen point of the centre of the K-th active object's collider, or an error.
  std::string objectPoint(const std::string& name, long k, Vec2& out) const;
  std::string worldToScreen(Vec2 world, Vec2& out) const;
  std::string writeDump(const std::filesystem::path& file) const;

  ScriptTarget& target_;
  Vec2 pointer_;
  bool held_ = false;
  int touches_ = 0;
  long frames_ = 0;
};

}  // namespace tv
