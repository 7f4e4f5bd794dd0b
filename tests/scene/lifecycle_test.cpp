/*
 * Drives a World frame by frame and checks when its callbacks, routines, scene loads and
 * destructions take effect. Most order checks use one shared log: components, routines and a
 * renderer append to it, and the test compares the whole sequence. Tests often run one frame first
 * so that start() is out of the way, then clear the log and trigger the step they are about.
 * Changes asked for between frames may act at once, as activation does, or wait for a point inside
 * runFrame(), as scene loads and destruction do.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "platform/scene/world.h"

using namespace tv;

namespace {

// Writes its tag and the callback's name into a log it doesn't own. Recorders on several objects
// can share one log, which then shows the order across objects.
struct Recorder : Component {
  std::vector<std::string>* log;
  std::string tag;
  Recorder(std::vector<std::string>* l, std::string t) : log(l), tag(std::move(t)) {}
  void awake() override { log->push_back(tag + ".awake"); }
  void start() override { log->push_back(tag + ".start"); }
  void update() override { log->push_back(tag + ".update"); }
  void onDestroy() override { log->push_back(tag + ".destroy"); }
};

// Holds the routines under test. The log is optional, so tests that only count frames can leave it
// null.
struct Waiter : Component {
  std::vector<int64_t> resumedAt;
  std::vector<std::string>* log = nullptr;
  // Notes the frame in which the wait ended; a routine stopped while waiting leaves no entry.
  Routine wait(float s) {
    co_await waitSeconds(s);
    resumedAt.push_back(world().frameCount());
  }
  // Logs before each suspension, so "routine0" belongs to the call that starts the routine and the
  // later entries to the frames that resume it.
  Routine frames() {
    for (int i = 0; i < 3; ++i) {
      if (log) log->push_back("routine" + std::to_string(i));
      co_await nextFrame();
    }
  }
  Routine eof() {
    if (log) log->push_back("eof.first");
    co_await endOfFrame();
    if (log) log->push_back("eof.resumed");
  }
  void update() override {
    if (log) log->push_back("update");
  }
};

}  // namespace

TEST(Lifecycle, AwakeOnAddStartBeforeFirstUpdateInHierarchyOrder) {
  World w;
  std::vector<std::string> log;
  GameObject* a = w.createObject("a");
  GameObject* b = w.createObject("b", &a->transform());
  // The child gets its component first on purpose: awake follows the order of adding, while start
  // and update go from parent to child. All starts come before the first update.
  b->addComponent<Recorder>(&log, "b");
  a->addComponent<Recorder>(&log, "a");
  EXPECT_EQ(log, (std::vector<std::string>{"b.awake", "a.awake"}));
  log.clear();
  w.runFrame(1 / 60.0f);
  EXPECT_EQ(log, (std::vector<std::string>{"a.start", "b.start", "a.update", "b.update"}));
}

TEST(Lifecycle, InactiveObjectDefersAwakeUntilActivated) {
  World w;
  std::vector<std::string> log;
  GameObject* p = w.createObject("p");
  p->setActive(false);
  GameObject* c = w.createObject("c", &p->transform());
  c->addComponent<Recorder>(&log, "c");
  w.runFrame(0.1f);
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(c->activeInHierarchy());
  // Awake runs inside this call, without a frame in between; start and update still wait for the
  // next frame.
  p->setActive(true);
  EXPECT_EQ(log, (std::vector<std::string>{"c.awake"}));
  w.runFrame(0.1f);
  EXPECT_EQ(log, (std::vector<std::string>{"c.awake", "c.start", "c.update"}));
}

TEST(Lifecycle, SceneBuildAwakesAfterTheWholeBuild) {
  World w;
  std::vector<std::string> log;
  // Looks for its sibling in awake(). It is added before the Recorder, so it would find nothing if
  // awake ran as soon as a component was added during a scene build.
  struct Looker : Component {
    Recorder* seen = nullptr;
    void awake() override { seen = getComponent<Recorder>(); }
  };
  // Stays null until runFrame() carries out the load and the build fills it in.
  Looker* looker = nullptr;
  w.registerScene("S", [&](World& world) {
    GameObject* go = world.createObject("hub");
    looker = go->addComponent<Looker>();
    go->addComponent<Recorder>(&log, "r");
  });
  w.loadScene("S");
  w.runFrame(0.1f);
  ASSERT_NE(looker, nullptr);
  EXPECT_NE(looker->seen, nullptr);  // found a component added after it
}

TEST(Routines, WaitSecondsAtSixtyFramesPerSecond) {
  World w;
  GameObject* go = w.createObject("w");
  auto* c = go->addComponent<Waiter>();
  w.runFrame(1 / 60.0f);  // frame 0: start
  // The wait begins after frame 0, so frames 1 to 150 supply 150 / 60 = 2.5 seconds and it resumes
  // in frame 150. The 200 frames leave room to notice a late or repeated resume.
  c->startRoutine(c->wait(2.5f));
  for (int i = 0; i < 200; ++i) w.runFrame(1 / 60.0f);
  ASSERT_EQ(c->resumedAt.size(), 1u);
  EXPECT_EQ(c->resumedAt[0], 150);
}

TEST(Routines, FirstStepRunsInsideStartAndLaterStepsAfterUpdates) {
  World w;
  std::vector<std::string> log;
  GameObject* go = w.createObject("w");
  auto* c = go->addComponent<Waiter>();
  c->log = &log;
  w.runFrame(0.1f);
  log.clear();
  // The routine runs up to its first co_await within startRoutine(), so its entry is there before
  // any further frame.
  c->startRoutine(c->frames());
  EXPECT_EQ(log, (std::vector<std::string>{"routine0"}));
  w.runFrame(0.1f);
  EXPECT_EQ(log, (std::vector<std::string>{"routine0", "update", "routine1"}));
}

TEST(Routines, StopByHandleAndByDeactivation) {
  World w;
  GameObject* go = w.createObject("w");
  auto* c = go->addComponent<Waiter>();
  w.runFrame(0.1f);
  RoutineHandle h = c->startRoutine(c->wait(0.2f));
  EXPECT_TRUE(w.routineRunning(h));
  c->stopRoutine(h);
  EXPECT_FALSE(w.routineRunning(h));
  RoutineHandle h2 = c->startRoutine(c->wait(0.2f));
  go->setActive(false);
  EXPECT_FALSE(w.routineRunning(h2));
  // Activating the object again must not revive the routine. Ten frames of 0.1 s go well past the
  // 0.2 s wait, so either stopped routine would have shown up in resumedAt.
  go->setActive(true);
  for (int i = 0; i < 10; ++i) w.runFrame(0.1f);
  EXPECT_TRUE(c->resumedAt.empty());
}

TEST(Routines, EndOfFrameResumesAfterDrawing) {
  // Logs the two renderer steps, between which the end-of-frame routine has to resume.
  struct Drawer : FrameRenderer {
    std::vector<std::string>* log;
    void draw(World&) override { log->push_back("draw"); }
    void present(World&) override { log->push_back("present"); }
  };
  World w;
  std::vector<std::string> log;
  Drawer d;
  d.log = &log;
  w.setRenderer(&d);
  GameObject* go = w.createObject("w");
  auto* c = go->addComponent<Waiter>();
  c->log = &log;
  w.runFrame(0.1f);
  log.clear();
  c->startRoutine(c->eof());
  w.runFrame(0.1f);
  EXPECT_EQ(log,
            (std::vector<std::string>{"eof.first", "update", "draw", "eof.resumed", "present"}));
}

TEST(Destruction, DeferredToFrameEndAndHandlesReadNone) {
  World w;
  std::vector<std::string> log;
  GameObject* p = w.createObject("p");
  GameObject* c = w.createObject("c", &p->transform());
  auto* r = c->addComponent<Recorder>(&log, "c");
  Handle<GameObject> hp = handleOf(p);
  Handle<Recorder> hr = handleOf(r);
  w.runFrame(0.1f);
  log.clear();
  // Destroying the parent takes the child and its component along. The child still gets this
  // frame's update, then its onDestroy, and handles to both levels read as empty afterwards.
  w.destroy(p);
  EXPECT_TRUE(hp);  // still there during the frame
  w.runFrame(0.1f);
  EXPECT_FALSE(hp);
  EXPECT_FALSE(hr);
  EXPECT_EQ(log, (std::vector<std::string>{"c.update", "c.destroy"}));
  EXPECT_TRUE(w.rootTransforms().empty());
}

TEST(Scenes, ReloadRebuildsAndKeepsSurvivors) {
  World w;
  int builds = 0;
  w.registerScene("Main", [&](World& world) {
    ++builds;
    world.createObject("thing");
  });
  w.loadScene("Main");
  w.runFrame(0.1f);
  GameObject* keeper = w.createObject("keeper");
  // Exempts the object from the reload; "thing" has no such mark and is built anew.
  keeper->dontDestroyOnLoad();
  Handle<GameObject> oldThing = handleOf(w.find("thing"));
  w.loadScene(w.activeSceneName());
  EXPECT_TRUE(oldThing);  // the load happens at the start of the next frame
  w.runFrame(0.1f);
  EXPECT_EQ(builds, 2);
  EXPECT_FALSE(oldThing);
  EXPECT_NE(w.find("thing"), nullptr);
  // Comparing pointers shows that the same object survived, not another one with its name.
  EXPECT_EQ(w.find("keeper"), keeper);
}

TEST(Scenes, FindByTypeAndInstantiate) {
  // Cloneable gives the component what instantiate() needs to copy it, including its value.
  struct Tag : Cloneable<Tag> {
    int value = 0;
  };
  World w;
  GameObject* src = w.createObject("item");
  src->addComponent<Tag>()->value = 7;
  GameObject* parent = w.createObject("list");
  GameObject* copy = w.instantiate(*src, &parent->transform());
  ASSERT_NE(copy->getComponent<Tag>(), nullptr);
  EXPECT_EQ(copy->getComponent<Tag>()->value, 7);
  EXPECT_NE(copy->getComponent<Tag>(), src->getComponent<Tag>());
  EXPECT_EQ(copy->name(), "item");
  // The copy matches the type as well, yet the single search returns the source; the search for
  // all finds both.
  EXPECT_EQ(w.findObjectOfType<Tag>(), src->getComponent<Tag>());
  EXPECT_EQ(w.findObjectsOfType<Tag>().size(), 2u);
}

namespace {

class RestWaiter : public tv::Component {
 public:
  tv::Routine wait(float seconds) { co_await tv::waitSeconds(seconds); }
  // The tv:: is needed: inside the class, plain nextFrame would name this member itself.
  tv::Routine nextFrame() { co_await tv::nextFrame(); }
};

}  // namespace

// How long a world can rest: nothing waits, a timed routine (the soonest counts), one that waits
// for the next frame, a routine stopped.
TEST(WorldIdle, TheSoonestRoutineSaysHowLongTheWorldCanRest) {
  tv::World world;
  auto* w = world.createObject("w")->addComponent<RestWaiter>();
  EXPECT_EQ(world.idleFor(), std::numeric_limits<double>::infinity());
  w->startRoutine(w->wait(2.5f));
  const tv::RoutineHandle soon = w->startRoutine(w->wait(0.5f));
  // Both waits are pending, and the shorter one, 0.5 against 2.5, decides.
  EXPECT_DOUBLE_EQ(world.idleFor(), 0.5);
  world.runFrame(0.2f);  // the first frame counts no time
  world.runFrame(0.2f);
  // Two frames ran but only the second counted: 0.5 - 0.2 leaves 0.3. Stopping that routine
  // uncovers the longer wait at 2.5 - 0.2 = 2.3.
  EXPECT_NEAR(world.idleFor(), 0.3, 1e-6);
  w->stopRoutine(soon);
  EXPECT_NEAR(world.idleFor(), 2.3, 1e-6);
  w->startRoutine(w->nextFrame());
  EXPECT_EQ(world.idleFor(), 0);
  world.runFrame(0.2f);
  // The frame finished the next-frame routine, so the timed one decides again: 2.3 - 0.2 = 2.1.
  EXPECT_NEAR(world.idleFor(), 2.1, 1e-6);
}
