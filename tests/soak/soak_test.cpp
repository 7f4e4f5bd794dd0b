// Random sessions on the real scene. The suite runs a short one of a few seeds; a long one
// runs from the same program:
//
//   TARVIK_SOAK_EVENTS=20000 TARVIK_SOAK_SEED=7 build/asan/tests/test_soak
//
// A failure names its seed, the event it was seen after and the shortest event list found
// that still shows it, written to soak-failure-SEED.txt; that file replays with
//
//   TARVIK_SOAK_REPLAY=soak-failure-SEED.txt build/default/tests/test_soak
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "platform/core/log.h"
#include "soak/soak_session.h"
#include "support/temp_folder.h"

namespace tarvik::soak {
namespace {

size_t fromEnv(const char* name, size_t fallback) {
  const char* v = std::getenv(name);
  return v && *v ? static_cast<size_t>(std::strtoull(v, nullptr, 10)) : fallback;
}

// The memory seen at each check, one line each, in MB.
void writeTrace(const char* file, const SoakReport& report) {
  std::ofstream out(file);
  out << "event resident heap composition layers\n";
  for (const MemorySample& m : report.memory)
    out << m.afterEvent << ' ' << (m.resident >> 20) << ' ' << (m.heap >> 20) << ' '
        << (m.composition >> 20) << ' ' << m.layers << '\n';
}

class Soak : public ::testing::Test {
 protected:
  void SetUp() override {
    tv::setLogQuiet(true);
    // Saves and settings are flushed to disk at every write; in memory that costs nothing.
    std::error_code ec;
    if (std::filesystem::is_directory("/dev/shm", ec)) ::setenv("TMPDIR", "/dev/shm", 1);
    folder_ = std::make_unique<tv::testing_support::TempFolder>("soak");
  }
  void TearDown() override {
    folder_.reset();
    tv::setLogQuiet(false);
  }
  const std::filesystem::path& folder() const { return folder_->path(); }
  // Runs a seed; on a failure, shrinks it and reports it.
  void soak(uint64_t seed, size_t events, size_t checkEvery) {
    SoakSession session(folder());
    const SoakReport report = session.run(seed, events, checkEvery);
    if (report.failure) {
      const Failure& f = *report.failure;
      const std::vector<Event> shortest = session.shrink(session.eventsRun(), f, 150);
      const std::string file = "soak-failure-" + std::to_string(seed) + ".txt";
      std::ofstream out(file);
      out << "# seed " << seed << ": " << f.message << "\n";
      std::string listed;
      for (const Event& e : shortest) {
        out << e.text() << "\n";
        listed += "  " + e.text() + "\n";
      }
      ADD_FAILURE() << "seed " << seed << " failed after event " << f.afterEvent << ": "
                    << f.message << "\nshortest events that show it (" << shortest.size()
                    << ", also in " << file << "):\n"
                    << listed;
      return;
    }
    EXPECT_EQ(report.eventsRun, events);
    if (const char* trace = std::getenv("TARVIK_SOAK_TRACE")) writeTrace(trace, report);
    const MemoryPeaks warmUp = peaksOf(report.memory, 0, report.warmUpEvents);
    const MemoryPeaks after = peaksOf(report.memory, report.warmUpEvents + 1, events);
    std::printf(
        "soak seed %llu: %zu events; %s; resident at most %zu MB during warm-up, %zu MB "
        "after it\n",
        static_cast<unsigned long long>(seed), report.eventsRun, report.reach.describe().c_str(),
        warmUp.resident >> 20, after.resident >> 20);
    // Flat after warm-up: the work itself (how many layers, how large a window) comes and goes,
    // so what must not grow is what the process holds beyond the heap it uses, and the heap it
    // uses beyond the composition's pictures.
    if (events >= 5000) {
      const auto grew = [](size_t before, size_t later) {
        return later > before + before / 4 + (size_t{64} << 20);
      };
      EXPECT_FALSE(grew(warmUp.beyondHeap, after.beyondHeap))
          << "seed " << seed << ": memory held beyond the heap in use grew from at most "
          << (warmUp.beyondHeap >> 20) << " MB during warm-up to " << (after.beyondHeap >> 20)
          << " MB after it";
      EXPECT_FALSE(grew(warmUp.beyondComposition, after.beyondComposition))
          << "seed " << seed << ": the heap in use beyond the composition grew from at most "
          << (warmUp.beyondComposition >> 20) << " MB during warm-up to "
          << (after.beyondComposition >> 20) << " MB after it";
    }
  }

  std::unique_ptr<tv::testing_support::TempFolder> folder_;
};

TEST_F(Soak, RandomSessionsKeepTheAppsInvariants) {
  if (const char* file = std::getenv("TARVIK_SOAK_REPLAY")) {
    std::ifstream in(file);
    ASSERT_TRUE(in) << file;
    std::vector<Event> events;
    for (std::string line; std::getline(in, line);)
      if (auto e = Event::parse(line)) events.push_back(*e);
    SoakSession session(folder());
    const auto failure = session.replay(events);
    EXPECT_FALSE(failure) << "after event " << failure->afterEvent << ": " << failure->message;
    return;
  }
  const size_t events = fromEnv("TARVIK_SOAK_EVENTS", 400);
  const size_t checkEvery = fromEnv("TARVIK_SOAK_CHECK_EVERY", 25);
  if (const char* seed = std::getenv("TARVIK_SOAK_SEED")) {
    soak(std::strtoull(seed, nullptr, 10), events, checkEvery);
    return;
  }
  for (const uint64_t seed : {1u, 2u, 3u}) soak(seed, events, checkEvery);
}

}  // namespace
}  // namespace tarvik::soak
