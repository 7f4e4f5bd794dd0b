// A long random session on the real scene: seeded events (taps on whatever can be tapped,
// drags and erase strokes, undo and redo storms, picks and drops of good and bad files, saves, the
// back key, language changes, window shapes, time passing) driven through the script runner,
// with the app's invariants checked along the way. A failure is shrunk to the shortest event
// list that still shows it, which replays from a file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "app/app_fixture.h"

namespace tarvik::soak {

// One event: script lines for the runner, a new window shape (width > 0), files dropped on
// the window at once, or the app started again on its data (restart; after a clean quit or as
// after a crash).
struct Event {
  enum class Restart { none, afterQuit, afterCrash };
  std::string script;
  int width = 0, height = 0;
  std::vector<std::string> drops;
  Restart restart = Restart::none;

  // As one line of a replay file: the script with its lines joined by " ; ", "window WxH",
  // "drop FILE | FILE…", "restart" or "crash".
  std::string text() const;
  static std::optional<Event> parse(const std::string& line);
};

struct Failure {
  std::string invariant;  // which one, the first word of the message
  std::string message;
  size_t afterEvent = 0;  // events run when it was seen
};

// What a session reached, seen at each check: that it went where people go.
struct SoakReach {
  std::set<std::string> screens, languages;
  size_t mostLayers = 0, mostSteps = 0, checksErasing = 0, restarts = 0, windowShapes = 0;
  size_t draftsContinued = 0;
  std::string describe() const;
};

// Memory seen at one check, in bytes: the process's resident set, the heap in use, and the
// pictures and masks the composition holds and the last snapshot (what the work itself needs).
struct MemorySample {
  size_t afterEvent = 0, resident = 0, heap = 0, composition = 0, layers = 0;
};

// The most seen over some checks, in bytes: the resident set; what the process holds beyond
// its heap in use (kept by the allocator, or by the sanitizer's quarantine); and the heap it
// uses beyond the composition's pictures and masks.
struct MemoryPeaks {
  size_t resident = 0, beyondHeap = 0, beyondComposition = 0;
};
// Over the samples taken after events first..last.
MemoryPeaks peaksOf(const std::vector<MemorySample>& samples, size_t first, size_t last);

struct SoakReport {
  std::optional<Failure> failure;
  SoakReach reach;
  size_t eventsRun = 0;
  size_t warmUpEvents = 0;           // by then history, caches and pools have their size
  std::vector<MemorySample> memory;  // one per check
};

class SoakSession {
 public:
  // Files the session picks live under folder.
  explicit SoakSession(std::filesystem::path folder);
  ~SoakSession();

  // Runs count events from seed, checking the invariants every checkEvery events; the
  // events run are kept for shrinking.
  SoakReport run(uint64_t seed, size_t count, size_t checkEvery);
  // Runs exactly these events on a fresh app, checking after each one.
  std::optional<Failure> replay(const std::vector<Event>& events);
  // The shortest list found within maxReplays replays that still fails the same invariant.
  std::vector<Event> shrink(std::vector<Event> events, const Failure& failure, int maxReplays);

  const std::vector<Event>& eventsRun() const { return events_; }

 private:
  // A fresh app on empty folders, or the app started again on the data it left.
  void startApp(bool fresh);
  Event nextEvent(std::mt19937_64& rng);
  // Applies one event; a tap on something gone or a pick with none open is no failure.
  void apply(const Event& e);
  std::optional<Failure> check() const;
  void noteReach(SoakReach& reach) const;
  MemorySample memory(size_t afterEvent) const;

  std::filesystem::path folder_;
  std::vector<std::string> goodPictures_, badPictures_;
  std::unique_ptr<testing::AppFixture> app_;
  std::vector<Event> events_;
  size_t restarts_ = 0;
};

// Resident memory of this process in bytes.
size_t residentBytes();
// Bytes the heap has handed out and not had back (the sanitizer's allocator's count when the
// program runs under it).
size_t heapInUse();

}  // namespace tarvik::soak
