/*
 * Checks how long the host rests between frames. A test reports a frame through frameRan, with its
 * start, whether it was active and how soon the world's next routine is due, then asks waitBefore
 * for the seconds still to wait. Times are plain numbers handed in, so nothing here sleeps or
 * reads a clock.
 */
#include "platform/host/frame_pacer.h"

#include <gtest/gtest.h>

#include <limits>

namespace tv {
namespace {

constexpr double kPeriod = 1.0 / 60;
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(FramePacer, FramesComeOnceARefreshWhileActiveAndRestAfterwards) {
  struct Case {
    const char* what;
    bool active;
    double worldIdle;
    double since;  // seconds after the frame began
    bool event;
    double wait;
  } cases[] = {
      {"a change: the next frame a refresh later", true, kInf, 0, false, kPeriod},
      {"never faster than the refresh", true, kInf, kPeriod / 2, false, kPeriod / 2},
      {"an event waits out the refresh", false, kInf, 0.001, true, kPeriod - 0.001},
      {"a routine for the next frame keeps it going", false, 0, 0, false, kPeriod},
      {"nothing due: it looks in a little later", false, kInf, 0, false, FramePacer::kLookIn},
      {"a timed routine sooner than that", false, 0.05, 0, false, 0.05},
      {"a timed routine is still kept to the refresh", false, 0.001, 0, false, kPeriod},
      {"late already: at once", false, kInf, 1.0, false, 0},
  };
  for (const Case& c : cases) {
    // Each row gets its own pacer, so no linger from an active row reaches the next. With an event
    // at 10.001 the wait is 1/60 - 0.001, about 0.0157 s.
    FramePacer p(kPeriod);
    p.frameRan(10.0, c.active, c.worldIdle);
    EXPECT_NEAR(p.waitBefore(10.0 + c.since, c.event), c.wait, 1e-9) << c.what;
  }
}

TEST(FramePacer, ALingerAfterTheLastChangeThenRest) {
  FramePacer p(kPeriod);
  p.frameRan(0, true, kInf);
  // Quiet frames during the linger still come a refresh apart.
  double t = 0;
  // Runs only while the next frame still falls inside the linger.
  while (t + kPeriod < FramePacer::kLinger) {
    t += kPeriod;
    EXPECT_NEAR(p.waitBefore(t - kPeriod, false), kPeriod, 1e-9);
    p.frameRan(t, false, kInf);
  }
  // The first quiet frame at or past kLinger.
  t += kPeriod;
  p.frameRan(t, false, kInf);
  EXPECT_NEAR(p.waitBefore(t, false), FramePacer::kLookIn, 1e-9);
  // A display that does not say its rate counts as 60 Hz.
  EXPECT_NEAR(FramePacer(0).period(), kPeriod, 1e-12);
}

}  // namespace
}  // namespace tv
