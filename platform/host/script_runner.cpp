/*
 * Plays a parsed script against the target, turning its commands into frames of input. The pointer
 * position, its held state and the touch count last from one command to the next; steady() copies
 * them into a frame's input, and the command adds what happens in that frame only. execute returns
 * an empty string on success or a message, which run joins with the script line and an exit code.
 */
#include "platform/host/script_runner.h"

#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/host/app_info.h"
#include "platform/host/state_dump.h"
#include "platform/io/file_io.h"
#include "platform/physics/colliders.h"
#include "platform/render/camera.h"
#include "platform/scene/world.h"
#include "platform/services/fake/scripted_gallery.h"

namespace tv {

using Kind = ScriptCommand::Kind;

ScriptOutcome ScriptRunner::run(std::string_view scriptText) {
  ScriptOutcome out;
  ParsedScript parsed = parseScript(scriptText);
  // Parsing covers the whole text first, so a bad last line stops the script before its first
  // command has run.
  if (auto* err = std::get_if<ScriptError>(&parsed)) {
    out.exitCode = 2;
    out.message = err->describe();
    return out;
  }
  for (const ScriptCommand& c : std::get<std::vector<ScriptCommand>>(parsed)) {
    // A quit asked for by the app ends the script early without counting as an error.
    if (target_.quitRequested()) break;
    int code = 2;
    const std::string err = execute(c, code);
    if (!err.empty()) {
      out.exitCode = code;
      out.message = ScriptError{c.line, err}.describe();
      break;
    }
  }
  out.framesRun = frames_;
  return out;
}

InputState ScriptRunner::steady() const {
  InputState in;
  in.pointer = pointer_;
  in.pointerHeld = held_;
  in.touchCount = touches_;
  return in;
}

// Commands run their frames through here, which keeps framesRun right; a shot draws without being
// counted.
void ScriptRunner::frame(InputState in) {
  target_.runFrame(in);
  ++frames_;
}

std::string ScriptRunner::pointerDown(Vec2 screen) {
  // Refused before anything changes, so a failed press leaves the pointer state as it was.
  if (held_) return "the pointer is already down (use up first)";
  pointer_ = screen;
  held_ = true;
  InputState in = steady();
  in.pointerDown = true;
  frame(in);
  return {};
}

std::string ScriptRunner::pointerMove(Vec2 screen) {
  pointer_ = screen;
  frame(steady());
  return {};
}

std::string ScriptRunner::pointerUp() {
  if (!held_) return "the pointer is not down";
  held_ = false;
  InputState in = steady();
  in.pointerUp = true;
  frame(in);
  return {};
}

std::string ScriptRunner::objectPoint(const std::string& name, long k, Vec2& out) const {
  World& world = target_.world();
  GameObject* found = nullptr;
  long seen = 0;
  world.forEachInHierarchy([&](GameObject& go) {
    // The walk goes on after a match, so found guards the first hit. With k 1 the second active
    // match is taken; with k 2 and only two matches, seen ends at 2 and the message below reports
    // that count.
    if (found || go.name() != name || !go.activeInHierarchy()) return;
    if (seen++ == k) found = &go;
  });
  if (!found) {
    if (seen == 0) {
      const std::string hint = world.frameCount() == 0
                                   ? " (the scene is built in the first frame: run frames 1 first)"
                                   : "";
      return "no active object named '" + printable(name) + "'" + hint;
    }
    return "only " + std::to_string(seen) + " active object(s) named '" + printable(name) +
           "', no index " + std::to_string(k);
  }
  const auto* collider = found->getComponent<Collider2D>();
  if (!collider) return "'" + printable(name) + "' has no 2D collider to press";
  const Camera* cam = Camera::drawing(world, found->layer());
  if (!cam)
    return "no camera draws '" + printable(name) + "' (layer " + std::to_string(found->layer()) +
           ")";
  // Aims at the centre of the collider's bounds, which need not be the object's own position,
  // through the camera that draws its layer.
  out = cam->worldToScreenPoint(collider->bounds().center).xy();
  return {};
}

std::string ScriptRunner::worldToScreen(Vec2 world, Vec2& out) const {
  const AppInfo* app = target_.world().service<AppInfo>();
  if (!app || app->mainCamera.empty()) return "the app names no main camera for world points";
  GameObject* go = target_.world().find(app->mainCamera);
  const Camera* cam = go ? go->getComponent<Camera>() : nullptr;
  if (!cam) return "no active camera named '" + printable(app->mainCamera) + "'";
  // The script gives no depth, so the point is taken on the plane z = 0.
  out = cam->worldToScreenPoint(Vec3(world, 0)).xy();
  return {};
}

std::string ScriptRunner::writeDump(const std::filesystem::path& file) const {
  World& world = target_.world();
  // A world without a StateDump service is still dumped, through a default one.
  const StateDump fallback;
  const StateDump* dump = world.service<StateDump>();
  const std::string text = (dump ? *dump : fallback).text(world);
  if (!writeFileAtomic(file, std::vector<uint8_t>(text.begin(), text.end())))
    return "cannot write the dump " + printable(file.string(), 1024);
  return {};
}

std::string ScriptRunner::execute(const ScriptCommand& c, int& exitCode) {
  // 2 means the script is at fault. dump and shot change it to 1, since they fail on writing a
  // file.
  exitCode = 2;
  Vec2 p;
  switch (c.kind) {
    case Kind::frames:
      for (long i = 0; i < c.count && !target_.quitRequested(); ++i) frame(steady());
      return {};
    case Kind::wait: {
      // The end is measured from the time now, so "wait 0" runs no frame.
      const double end = target_.world().time() + c.seconds;
      // Game time is a sum of float frame times; a hair of slack keeps exact multiples exact.
      while (target_.world().time() + 1e-9 < end && !target_.quitRequested()) frame(steady());
      return {};
    }
    case Kind::down:
      return pointerDown(c.point);
    case Kind::move:
      return pointerMove(c.point);
    case Kind::up:
      return pointerUp();
    case Kind::wdown:
    case Kind::wmove:
      if (auto err = worldToScreen(c.point, p); !err.empty()) return err;
      return c.kind == Kind::wdown ? pointerDown(p) : pointerMove(p);
    case Kind::press:
    case Kind::tap: {
      if (auto err = objectPoint(c.text, c.count, p); !err.empty()) return err;
      if (auto err = pointerDown(p); !err.empty()) return err;
      // A tap takes two frames, the press and then the release. A press leaves the pointer held
      // until a later up, and a second press before that is refused.
      if (c.kind == Kind::tap && !target_.quitRequested()) return pointerUp();
      return {};
    }
    case Kind::touches:
      // Runs no frame itself; the new count shows from the next frame on.
      touches_ = static_cast<int>(c.count);
      return {};
    case Kind::key: {
      InputState in = steady();
      in.key = c.keyPress;
      // Escape doubles as the back button, the same as in PointerTracker::nextFrame, so scripts
      // and real keys act alike.
      in.backDown = c.keyPress.key == Key::escape;
      frame(in);
      return {};
    }
    case Kind::wheel: {
      InputState in = steady();
      in.wheel = c.wheel;
      // Without a point the wheel turns where the script last put the pointer.
      in.wheelAt = c.hasPoint ? c.point : pointer_;
      in.wheelCtrl = c.ctrl;
      frame(in);
      return {};
    }
    case Kind::pick: {
      ScriptedGallery* gallery = target_.scriptedGallery();
      if (!gallery) return "this run has no scripted gallery to answer";
      gallery->answer(c.text);
      return {};
    }
    case Kind::dump:
      exitCode = 1;
      return writeDump(c.text);
    case Kind::shot:
      exitCode = 1;
      if (!target_.writeShot(c.text))
        return "cannot write the screenshot " + printable(c.text, 1024);
      return {};
  }
  return "unhandled command";
}

}  // namespace tv
