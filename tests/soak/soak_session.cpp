/*
 * Drives the app with random events and checks its invariants as it goes. In run, nextEvent builds
 * an event from what is on screen, apply carries it out, and check reports the first broken rule
 * it meets. Events name the session's folder by a placeholder that apply fills in, so a recorded
 * list can be replayed on a fresh app, and shrink replays ever shorter lists to cut a failure
 * down. These steps share app_, which startApp must have created before the others use it. Memory
 * samples taken at the passed checks set the process's use against what the composition itself
 * holds.
 */
#include "soak/soak_session.h"

#include <malloc.h>
#include <unistd.h>
#if defined(__SANITIZE_ADDRESS__)
// The sanitizer runtime's count (gcc ships no header declaring it).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "app/desktop_keys.h"
#include "app/manager.h"
#include "canvas/composition_memory.h"
#include "canvas/control_item.h"
#include "canvas/save_step.h"
#include "media/take_photo.h"
#include "notice/toast.h"
#include "platform/core/log.h"
#include "platform/io/deflate.h"
#include "platform/physics/colliders.h"
#include "platform/render/camera.h"
#include "platform/render/renderers.h"
#include "platform/services/file_drops.h"

namespace tarvik::soak {

namespace {

// Stands for the session's folder in events, so that an event list replays anywhere.
constexpr const char* kHere = "{soak}/";

// The last snapshot and its preview, kept until the next one as the picture to save or share:
// as large as the export (up to 4096 pixels a side), whichever screen is shown.
size_t snapshotBytes(const TakePhoto& snap) {
  const auto bytes = [](const tv::TexturePtr& t) {
    return t ? static_cast<size_t>(t->width()) * static_cast<size_t>(t->height()) *
                   sizeof(tv::Color32)
             : 0;
  };
  const tv::TexturePtr picture = snap.GetImage();
  const tv::SpritePtr shown = snap.showImage ? snap.showImage->sprite() : nullptr;
  const tv::TexturePtr preview = shown ? shown->texture() : nullptr;
  // The preview counts only when it is a different texture from the picture; a shared one would
  // otherwise be counted twice.
  return bytes(picture) + (preview != picture ? bytes(preview) : 0);
}
constexpr const char* kScreens[] = {"sceneSelectImage", "sceneHandleImage", "sceneShowImage",
                                    "sceneTakePhoto"};
// Window shapes a desktop user gives the window: phone, tablet, landscape, small, very wide.
constexpr std::pair<int, int> kShapes[] = {{1080, 1920}, {1536, 2048}, {1920, 1080},
                                           {720, 1280},  {600, 600},   {2560, 1080}};

// Default stream precision keeps six significant digits, so 1079.4567 becomes 1079.46. The rounded
// text goes into the script that is both run and recorded, so a replay uses the same coordinates.
std::string fmt(float v) {
  std::ostringstream s;
  s << v;
  return s.str();
}

template <class T>
const T& pickOne(std::mt19937_64& rng, const std::vector<T>& from) {
  // The list must not be empty: size() - 1 would wrap to the largest size_t and the index would
  // run past the end.
  return from[std::uniform_int_distribution<size_t>(0, from.size() - 1)(rng)];
}

bool finite(tv::Vec3 v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// The tolerance is 0.001 for values up to 1 and grows with a beyond that: at a = 200 it allows
// 0.2. A NaN on either side is never near.
bool near(float a, float b) {
  return std::fabs(a - b) <= 1e-3f * std::max(1.0f, std::fabs(a));
}

// Takes the shorter way round the circle, whole turns dropped: 359 and 1 differ by 358 one way and
// by 2 the other, so the gap is 2.
float angleGap(float a, float b) {
  const float d = std::fmod(std::fabs(a - b), 360.0f);
  return std::min(d, 360.0f - d);
}

}  // namespace

// Writes just one kind of event, the first that matches in this order. A script's newlines become
// separators, so "down 1 2", newline, "up" is written "down 1 2 ; up", which parse turns back.
std::string Event::text() const {
  if (width > 0) return "window " + std::to_string(width) + "x" + std::to_string(height);
  if (restart == Restart::afterQuit) return "restart";
  if (restart == Restart::afterCrash) return "crash";
  if (!drops.empty()) {
    std::string line = "drop ";
    for (size_t i = 0; i < drops.size(); ++i) line += (i ? " | " : "") + drops[i];
    return line;
  }
  std::string line = script;
  for (size_t at = 0; (at = line.find('\n', at)) != std::string::npos;) line.replace(at, 1, " ; ");
  return line;
}

std::optional<Event> Event::parse(const std::string& line) {
  Event e;
  if (std::sscanf(line.c_str(), "window %dx%d", &e.width, &e.height) == 2) return e;
  // Blank lines and lines starting with # yield no event, so a replay file can hold notes.
  if (line.empty() || line[0] == '#') return std::nullopt;
  if (line == "restart" || line == "crash") {
    e.restart = line == "restart" ? Event::Restart::afterQuit : Event::Restart::afterCrash;
    return e;
  }
  if (line.rfind("drop ", 0) == 0) {
    std::string rest = line.substr(5);
    // Cuts off one name per separator: "a | b | c" gives a and b in the loop, and the c that is
    // left has no separator and is added after it.
    for (size_t at; (at = rest.find(" | ")) != std::string::npos; rest.erase(0, at + 3))
      e.drops.push_back(rest.substr(0, at));
    e.drops.push_back(rest);
    return e;
  }
  // A line such as "window 5" fills in the width before the match fails. Without this reset the
  // event would count as a window change and its script would not run.
  e.width = e.height = 0;
  e.script = line;
  for (size_t at = 0; (at = e.script.find(" ; ", at)) != std::string::npos;)
    e.script.replace(at, 3, "\n");
  return e;
}

size_t residentBytes() {
  std::ifstream statm("/proc/self/statm");
  size_t pages = 0, resident = 0;
  // The second field is the resident set, counted in pages, hence the page size below. If the file
  // cannot be read both stay 0 and so does the result.
  statm >> pages >> resident;
  return resident * static_cast<size_t>(::sysconf(_SC_PAGESIZE));
}

size_t heapInUse() {
#if defined(__SANITIZE_ADDRESS__)
  return __sanitizer_get_current_allocated_bytes();
#else
  const struct mallinfo2 m = ::mallinfo2();
  // uordblks counts what is in use in the arenas, hblkhd the blocks mapped on their own, where
  // malloc puts large requests. Big pictures would be missed without the second.
  return m.uordblks + m.hblkhd;
#endif
}

// Writes the pictures that events pick from. pickOne draws an index into the two name lists, so
// adding or reordering files changes which events a seed produces.
SoakSession::SoakSession(std::filesystem::path folder) : folder_(std::move(folder)) {
  namespace fs = std::filesystem;
  fs::create_directories(folder_);
  // Photos of the shapes people pick: landscape, portrait, square, tall, wide, tiny, and a
  // JPEG; then files that cannot be used.
  const std::pair<int, int> sizes[] = {{800, 600}, {600, 900}, {512, 512}, {60, 700},
                                       {900, 40},  {3, 2},     {1200, 800}};
  uint8_t shade = 30;
  for (const auto& [w, h] : sizes) {
    const fs::path file =
        folder_ / ("photo_" + std::to_string(w) + "x" + std::to_string(h) + ".png");
    // Gives each picture its own red value, from 59 for the first to 30 + 7 * 29 = 233 for the
    // seventh, which still fits a byte.
    shade = static_cast<uint8_t>(shade + 29);
    testing::writePng(file, *testing::solidPicture(w, h, {shade, 140, 90, 255}));
    goodPictures_.push_back(file.filename().string());
  }
  auto put = [&](const std::string& name, const std::string& content) {
    const fs::path file = folder_ / name;
    std::ofstream(file, std::ios::binary) << content;
    badPictures_.push_back(name);
  };
  put("letter.png", "Dear gardener, this is not a picture.");
  std::ifstream good(folder_ / goodPictures_[0], std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(good)), std::istreambuf_iterator<char>());
  // Half the bytes keep the header intact, so the trouble only shows once the pixel data runs out.
  put("cut.png", bytes.substr(0, bytes.size() / 2));
  // A header that says 100000 x 100000 pixels, its checksum right.
  std::string huge = bytes;
  // In a PNG the signature, chunk length and chunk type take the first 16 bytes; width and height
  // follow as big-endian 32-bit numbers. 100000 is 0x186A0, so 00 01 86 A0 is written at each
  // place.
  for (const size_t at : {16, 20})
    for (int k = 0; k < 4; ++k) huge[at + k] = static_cast<char>((100000u >> (24 - 8 * k)) & 0xff);
  // The checksum covers the chunk's type and data but not its length: 4 + 13 = 17 bytes from
  // offset 12, ending at 29, where it is stored. Left stale, it could get the file refused before
  // its size mattered.
  const uint32_t crc =
      tv::crc32Of(std::span(reinterpret_cast<const uint8_t*>(huge.data()) + 12, 17));
  for (int k = 0; k < 4; ++k) huge[29 + k] = static_cast<char>((crc >> (24 - 8 * k)) & 0xff);
  put("huge.png", huge);
  put("empty.jpg", "");
  // Listed but never written, so picking it names a file that does not exist.
  badPictures_.push_back("missing.png");
  fs::create_directories(folder_ / "folder.png");
  badPictures_.push_back("folder.png");
}

SoakSession::~SoakSession() = default;

// The old app is destroyed first. Assigning the new one directly would build it while the old one
// still lived on the same data folder, and a fresh start would remove the folder from under a
// running app.
void SoakSession::startApp(bool fresh) {
  app_.reset();
  const std::filesystem::path data = folder_ / "data";
  if (fresh) {
    std::error_code ec;
    std::filesystem::remove_all(data, ec);
  }
  testing::AppOptions options;
  options.dataDir = data;
  app_ = std::make_unique<testing::AppFixture>(options);
}

// Events depend on the generator and on the app's state at the moment, so a failure is reproduced
// from the recorded events rather than by drawing again. The roll runs over 0 to 999, so the width
// of each range is its chance in a thousand: 380 for a tap, 6 for a restart, and the last 64 for
// time passing.
Event SoakSession::nextEvent(std::mt19937_64& rng) {
  tv::World& world = app_->world();
  const int sw = world.screenWidth(), sh = world.screenHeight();
  auto point = [&] {
    return fmt(std::uniform_real_distribution<float>(0, static_cast<float>(sw))(rng)) + " " +
           fmt(std::uniform_real_distribution<float>(0, static_cast<float>(sh))(rng));
  };
  const int roll = std::uniform_int_distribution<int>(0, 999)(rng);
  Event e;
  if (roll < 380) {
    // A tap on anything that can be tapped now: buttons, library items, handles, pop-ups.
    std::vector<std::pair<std::string, int>> targets;
    std::map<std::string, int> seen;
    world.forEachInHierarchy([&](tv::GameObject& go) {
      if (!go.activeInHierarchy()) return;
      // The number counts the active objects of that name, tappable or not, in hierarchy order. If
      // only the second of two active "item" objects can be tapped, it is written "tap item 1";
      // number 0 is left out.
      const int k = seen[go.name()]++;
      const auto* c = go.getComponent<tv::Collider2D>();
      if (c && c->enabled() && tv::Camera::drawing(world, go.layer()))
        targets.emplace_back(go.name(), k);
    });
    // With nothing to tap a frame passes instead, which also keeps pickOne from being given an
    // empty list.
    if (targets.empty()) {
      e.script = "frames 1";
    } else {
      const auto& [name, k] = pickOne(rng, targets);
      e.script = "tap " + name + (k > 0 ? " " + std::to_string(k) : "");
    }
  } else if (roll < 560) {
    // A drag: a move, a stretch on a handle, or an erase stroke when erasing.
    const int moves = std::uniform_int_distribution<int>(1, 8)(rng);
    // The whole gesture is one event, so shrinking cannot leave out the release and keep the
    // press.
    e.script = "down " + point();
    for (int i = 0; i < moves; ++i) e.script += "\nmove " + point();
    e.script += "\nup";
  } else if (roll < 600) {
    // An erase stroke on the selected layer (the tool does nothing without one).
    e.script = "tap buttonErase\ndown " + point();
    for (int i = 0, n = std::uniform_int_distribution<int>(2, 10)(rng); i < n; ++i)
      e.script += "\nmove " + point();
    e.script += "\nup";
  } else if (roll < 615) {
    // Two fingers: a pinch or a turn.
    e.script = "touches 2\ndown " + point() + "\nmove " + point() + "\nmove " + point() +
               "\nup\ntouches 0";
  } else if (roll < 670) {
    // An undo and redo storm.
    const int n = std::uniform_int_distribution<int>(3, 14)(rng);
    for (int i = 0; i < n; ++i) {
      if (i) e.script += "\n";
      // 1 and 2 choose undo and 0 redo, so a storm tends to move back through the history two
      // steps for each one forward.
      e.script +=
          std::uniform_int_distribution<int>(0, 2)(rng) ? "tap buttonUndo" : "tap buttonRedo";
    }
  } else if (roll < 720) {
    e.script = "pick " + std::string(kHere) + pickOne(rng, goodPictures_) + "\nframes 2";
  } else if (roll < 760) {
    e.script = "pick " + std::string(kHere) + pickOne(rng, badPictures_) + "\nframes 2";
  } else if (roll < 780) {
    e.script = "pick cancel\nframes 1";
  } else if (roll < 800) {
    const char* opens[] = {"tap buttonSelectImage", "tap buttonImportLayer",
                           "tap buttonSelectPhoto"};
    e.script = opens[std::uniform_int_distribution<int>(0, 2)(rng)];
  } else if (roll < 830) {
    e.script = "tap buttonLanguage\nframes 2";
  } else if (roll < 850) {
    e.script = "tap buttonSave\nframes 3";
  } else if (roll < 865) {
    e.script = "key escape";
  } else if (roll < 880) {
    // The desktop's keys and wheel, which go through the same commands as the buttons.
    static const std::vector<std::string> keys = {
        "key ctrl+z", "key ctrl+y", "key ctrl+shift+z", "key delete", "key backspace",
        "key ctrl+d", "key ctrl+s", "key ctrl+o",       "key left",   "key shift+up",
        "key enter",  "key right",  "key shift+down",   "key a",      "key ctrl+e"};
    // Two times in three a key, otherwise a wheel turn of -4 to 4 notches, which may be 0.
    if (std::uniform_int_distribution<int>(0, 2)(rng)) {
      e.script = pickOne(rng, keys);
    } else {
      const int notches = std::uniform_int_distribution<int>(-4, 4)(rng);
      e.script = std::string("wheel ") +
                 (std::uniform_int_distribution<int>(0, 1)(rng) ? "ctrl " : "") + "0 " +
                 std::to_string(notches) + " " + point();
    }
  } else if (roll < 900) {
    const auto& [w, h] =
        kShapes[std::uniform_int_distribution<size_t>(0, std::size(kShapes) - 1)(rng)];
    e.width = w;
    e.height = h;
  } else if (roll < 910) {
    e.script = "shot " + std::string(kHere) + "shot.png";
  } else if (roll < 916) {
    e.restart = std::uniform_int_distribution<int>(0, 1)(rng) ? Event::Restart::afterQuit
                                                              : Event::Restart::afterCrash;
  } else if (roll < 936) {
    // Files dropped on the window, now and then several at once, good and bad alike.
    for (int i = 0, n = std::uniform_int_distribution<int>(0, 4)(rng) ? 1 : 3; i < n; ++i)
      e.drops.push_back(std::string(kHere) + (std::uniform_int_distribution<int>(0, 1)(rng)
                                                  ? pickOne(rng, goodPictures_)
                                                  : pickOne(rng, badPictures_)));
  } else {
    e.script = "frames " + std::to_string(std::uniform_int_distribution<int>(1, 200)(rng));
  }
  return e;
}

// Handles one kind of event and returns, testing restart, window, drops and script in that order.
// Every path but the restart runs at least one script through the runner before check looks at the
// app.
void SoakSession::apply(const Event& e) {
  if (e.restart != Event::Restart::none) {
    // Only a clean quit calls quit(). For a crash, startApp destroys the app without it, and the
    // next one starts on whatever data had been written by then.
    if (e.restart == Event::Restart::afterQuit) app_->quit();
    ++restarts_;
    startApp(false);
    return;
  }
  if (e.width > 0) {
    app_->world().setScreenSize(e.width, e.height);
    app_->runner->run("frames 1");
    return;
  }
  const auto here = [this](std::string text) {
    for (size_t at = 0; (at = text.find(kHere, at)) != std::string::npos;)
      text.replace(at, std::string_view(kHere).size(), folder_.string() + "/");
    return text;
  };
  if (!e.drops.empty()) {
    // All files are pushed before a frame runs, so the app meets them together as one drop.
    for (const std::string& file : e.drops)
      app_->world().service<tv::FileDrops>()->push(here(file));
    app_->runner->run("frames 2");
    return;
  }
  const std::string script = here(e.script);
  // The pointer is always left up, so that a refused line cannot leave it held.
  const tv::ScriptOutcome out = app_->runner->run(script);
  if (out.exitCode != 0 && app_->runner->pointerHeld()) app_->runner->run("up");
  // Quitting ends the app; the person starts it again.
  if (app_->host->quitRequested()) {
    // An app that asked to quit is treated like a clean restart event and counted as one, so there
    // can be more restarts than restart events.
    app_->quit();
    ++restarts_;
    startApp(false);
  }
}

// Stops at the first broken rule, and the order matters: the history index is proved in range
// before the rebuild check indexes with it. The invariant's name is what shrink compares, and
// afterEvent stays 0 until run or replay fills it in.
std::optional<Failure> SoakSession::check() const {
  auto fail = [](const std::string& invariant, const std::string& message) {
    return Failure{invariant, invariant + ": " + message, 0};
  };
  const SaveStep& history = app_->history();
  const int steps = static_cast<int>(history.listSave.size());
  if (steps > SaveStep::kMaxSteps) return fail("history", std::to_string(steps) + " steps");
  // An empty history may have any index; otherwise 0 to steps - 1 is required.
  if (steps > 0 && (history.index < 0 || history.index >= steps))
    return fail("history",
                "index " + std::to_string(history.index) + " of " + std::to_string(steps));

  int shown = 0;
  std::string which;
  for (const char* name : kScreens)
    if (tv::GameObject* s = app_->object(name); s && s->activeInHierarchy()) {
      ++shown;
      which += std::string(" ") + name;
    }
  if (shown != 1) return fail("screens", std::to_string(shown) + " shown:" + which);

  // A message says something: no key in place of its text, no argument left unfilled.
  if (const Toast* toast = toastOf(app_->world()); toast && toast->shown()) {
    const std::string text = toast->shownText().value_or("");
    // rfind with position 0 tests the start only, so "toastSaved" fails while a sentence with
    // "toast" further on passes. A toast with no text at all was turned into an empty string above
    // and fails too.
    if (text.empty() || text.find('{') != std::string::npos || text.rfind("toast", 0) == 0 ||
        text.rfind("cause", 0) == 0)
      return fail("toast", "shows '" + text + "'");
  }

  ControlItem& control = app_->control();
  // Erase mode stands its layer elsewhere.
  tv::GameObject* selected = control.ItemControl();
  // A selected layer must stand at depth -1. The background is exempt even when it is selected.
  if (selected && selected != control.mainBG && control.tool() != Tool::erase) {
    // Read back through the parent's matrix, -1 may come out a few ulps off.
    const float z = selected->transform().position().z;
    if (std::fabs(z + 1) > 1e-4f)
      return fail("selection", "'" + selected->name() + "' at depth " + fmt(z));
  }

  std::string bad;
  app_->world().forEachInHierarchy([&](tv::GameObject& go) {
    const tv::Transform& t = go.transform();
    if (bad.empty() && (!finite(t.localPosition()) || !finite(t.localScale()) ||
                        !std::isfinite(t.localRotationZ())))
      bad = go.name();
  });
  if (!bad.empty()) return fail("transforms", "'" + bad + "' is not finite");
  // Looks at the lines logged since the last clearLoggedLines. run clears them after each passed
  // check, so a match belongs to the events since then.
  for (const std::string& line : tv::loggedLines())
    if (line.find("not a finite number") != std::string::npos) return fail("transforms", line);

  // At rest, what the canvas shows is what its history step rebuilds: the same pictures in
  // the same order and places. Flips record no step (their sign enters the history with
  // the next one), so scales are compared by size, and places relative to the background
  // (which a flip of the background moves on the screen but not in it).
  // Erasing the background takes the other layers off it until the stroke is done, and a
  // burst of arrow keys or a turn of the wheel is a step only once it rests.
  const DesktopKeys* keys = app_->hub<DesktopKeys>();
  if (steps > 0 && control.mainBG && control.mainBG->activeInHierarchy() &&
      control.tool() != Tool::erase && !(keys && keys->gestureUnderway())) {
    const std::vector<StateLayer>& step = history.listSave[static_cast<size_t>(history.index)];
    const StateLayer& bg = step[0];
    // The step records world positions, while the layers are children of the background and have
    // local ones. The inverse of the background's recorded placement converts: with it at x = 2
    // and scale 2, unrotated, a layer recorded at x = 6 is expected at local x = 2.
    const tv::Mat4 fromWorld = tv::Mat4::trs(bg.Position, bg.Rotation.z, bg.Scale).inverseAffine();
    std::vector<const StateLayer*> recorded;
    // Entry 0 is the background itself. Inactive entries are skipped here and inactive children
    // below, so that the two lists pair up by index.
    for (size_t k = 1; k < step.size(); ++k)
      if (step[k].active) recorded.push_back(&step[k]);
    std::vector<tv::GameObject*> layers;
    for (tv::Transform* child : control.mainBG->transform().children())
      if (child->gameObject().activeSelf()) layers.push_back(&child->gameObject());
    if (layers.size() != recorded.size())
      return fail("rebuild", std::to_string(layers.size()) + " layers shown, the step holds " +
                                 std::to_string(recorded.size()));
    for (size_t i = 0; i < layers.size(); ++i) {
      const tv::Transform& t = layers[i]->transform();
      const StateLayer& r = *recorded[i];
      const tv::Vec3 place = t.localPosition(), wanted = fromWorld.transformPoint(r.Position);
      const auto* sr = layers[i]->getComponent<tv::SpriteRenderer>();
      const bool samePicture = sr && sr->sprite() == r.Image;
      // Sizes and places go through near, angles through angleGap, so that a shown 270 matches a
      // recorded -90.
      const bool same = samePicture && near(place.x, wanted.x) && near(place.y, wanted.y) &&
                        near(std::fabs(t.localScale().x), std::fabs(r.Scale.x)) &&
                        near(std::fabs(t.localScale().y), std::fabs(r.Scale.y)) &&
                        angleGap(t.eulerAngles().z, r.Rotation.z) < 1e-2f;
      if (!same)
        return fail("rebuild",
                    "layer " + std::to_string(i) + " shows " +
                        (samePicture ? "" : "another picture, ") + "place " + fmt(place.x) + "," +
                        fmt(place.y) + " scale " + fmt(t.localScale().x) + "," +
                        fmt(t.localScale().y) + " rotation " + fmt(t.eulerAngles().z) +
                        "; its step holds " + fmt(wanted.x) + "," + fmt(wanted.y) + " scale " +
                        fmt(r.Scale.x) + "," + fmt(r.Scale.y) + " rotation " + fmt(r.Rotation.z));
    }
  }
  return std::nullopt;
}

std::string SoakReach::describe() const {
  std::string out = "screens";
  for (const std::string& s : screens) out += " " + s;
  out += "; languages";
  for (const std::string& l : languages) out += " " + l;
  return out + "; up to " + std::to_string(mostLayers) + " layers and " +
         std::to_string(mostSteps) + " steps; erasing at " + std::to_string(checksErasing) +
         " checks; " + std::to_string(windowShapes) + " window shapes; " +
         std::to_string(restarts) + " restarts, " + std::to_string(draftsContinued) +
         " drafts continued";
}

// Called by run after each passed check, so the reach covers the moments of checking and not what
// came and went between them. Window shapes and continued drafts are counted in run, per event.
void SoakSession::noteReach(SoakReach& reach) const {
  for (const char* name : kScreens)
    if (tv::GameObject* s = app_->object(name); s && s->activeInHierarchy())
      reach.screens.insert(name);
  reach.languages.insert(std::to_string(static_cast<int>(app_->languages().language())));
  size_t layers = 0;
  if (ControlItem& control = app_->control(); control.mainBG) {
    for (tv::Transform* child : control.mainBG->transform().children())
      layers += child->gameObject().activeSelf() ? 1 : 0;
    if (control.tool() == Tool::erase) ++reach.checksErasing;
  }
  reach.mostLayers = std::max(reach.mostLayers, layers);
  reach.mostSteps = std::max(reach.mostSteps, app_->history().listSave.size());
  reach.restarts = restarts_;
}

// Both ends of the range are included, and a range without samples gives zeros. Each peak is found
// on its own, so the three may come from different samples.
MemoryPeaks peaksOf(const std::vector<MemorySample>& samples, size_t first, size_t last) {
  MemoryPeaks p;
  for (const MemorySample& m : samples) {
    if (m.afterEvent < first || m.afterEvent > last) continue;
    p.resident = std::max(p.resident, m.resident);
    // Subtracting the smaller of the two keeps the unsigned result from wrapping: a resident set
    // of 100 with a heap of 120 gives 0, not a huge number.
    p.beyondHeap = std::max(p.beyondHeap, m.resident - std::min(m.resident, m.heap));
    p.beyondComposition = std::max(p.beyondComposition, m.heap - std::min(m.heap, m.composition));
  }
  return p;
}

MemorySample SoakSession::memory(size_t afterEvent) const {
  MemorySample m;
  m.afterEvent = afterEvent;
  m.resident = residentBytes();
  m.heap = heapInUse();
  ControlItem& control = app_->control();
  // The composition is counted only when the manager has its layer creator; the snapshot's bytes
  // are then added to whatever stands there.
  if (const CreateLayer* layers = app_->manager().createLayer)
    m.composition = compositionBytes(control.mainBG, *layers, app_->history());
  if (const TakePhoto* snap = app_->manager().takePhoto) m.composition += snapshotBytes(*snap);
  if (control.mainBG)
    for (tv::Transform* child : control.mainBG->transform().children())
      m.layers += child->gameObject().activeSelf() ? 1 : 0;
  return m;
}

// checkEvery must not be 0, as it divides. The last event is checked in any case: 10 events
// checked every 4 are checked after 4, 8 and 10. On a failure events_ ends with the event just
// run, and that check leaves no memory sample.
SoakReport SoakSession::run(uint64_t seed, size_t count, size_t checkEvery) {
  SoakReport report;
  std::mt19937_64 rng(seed);
  events_.clear();
  restarts_ = 0;
  startApp(true);
  report.warmUpEvents = count * 3 / 10;
  for (size_t i = 0; i < count; ++i) {
    Event e = nextEvent(rng);
    apply(e);
    // The counts are taken before e is moved into events_, which may leave its script empty.
    if (e.width > 0) ++report.reach.windowShapes;
    if (e.script == "tap buttonContinue") ++report.reach.draftsContinued;
    events_.push_back(std::move(e));
    report.eventsRun = i + 1;
    if ((i + 1) % checkEvery != 0 && i + 1 != count) continue;
    if (auto f = check()) {
      f->afterEvent = i + 1;
      report.failure = f;
      return report;
    }
    noteReach(report.reach);
    tv::clearLoggedLines();
    report.memory.push_back(memory(i + 1));
  }
  return report;
}

// Checks after each event, so it can see a failure earlier than run did with a larger checkEvery.
// events_ is left alone and still holds the last run's list.
std::optional<Failure> SoakSession::replay(const std::vector<Event>& events) {
  restarts_ = 0;
  startApp(true);
  tv::clearLoggedLines();
  for (size_t i = 0; i < events.size(); ++i) {
    apply(events[i]);
    if (auto f = check()) {
      f->afterEvent = i + 1;
      return f;
    }
  }
  return std::nullopt;
}

// Keeps a shorter list only if it breaks the same invariant, so the search cannot drift to another
// failure. If no replay fails that way, the list comes back unchanged.
std::vector<Event> SoakSession::shrink(std::vector<Event> events, const Failure& failure,
                                       int maxReplays) {
  int replays = 0;
  auto stillFails = [&](const std::vector<Event>& list) -> std::optional<size_t> {
    // Each try starts a fresh app and replays a whole list, so maxReplays limits the time spent.
    // The first try is made whatever the limit.
    ++replays;
    const auto f = replay(list);
    if (f && f->invariant == failure.invariant) return f->afterEvent;
    return std::nullopt;
  };
  // The events after the first failure play no part.
  if (auto at = stillFails(events)) events.resize(*at);
  // Then whole runs of events are left out while it still fails, halving the runs.
  for (size_t chunk = std::max<size_t>(1, events.size() / 2); chunk >= 1 && replays < maxReplays;
       chunk /= 2) {
    for (size_t start = 0; start < events.size() && replays < maxReplays;) {
      std::vector<Event> without(events.begin(), events.begin() + static_cast<long>(start));
      const size_t end = std::min(events.size(), start + chunk);
      without.insert(without.end(), events.begin() + static_cast<long>(end), events.end());
      // On success start stays put, because the events after the removed run have moved into its
      // place and are tried next. The list is also cut at the point where it failed this time.
      // Otherwise the run was needed and start steps past it.
      if (auto at = stillFails(without)) {
        without.resize(*at);
        events = std::move(without);
      } else {
        start = end;
      }
    }
    if (chunk == 1) break;
  }
  return events;
}

}  // namespace tarvik::soak
