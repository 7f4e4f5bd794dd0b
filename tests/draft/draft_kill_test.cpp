// A draft write killed at each of its stages: the previous draft survives whole (or, once the
// rename is done, the new one), the next start removes what the write left behind, and the
// draft is restored.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/draft/draft_codec.h"
#include "draft_world.h"
#include "platform/io/file_io.h"
#include "support/temp_folder.h"

namespace tarvik::testing {
namespace {

// A small draft the test scene can restore: a photo and a library pot at x.
Draft tinyDraft(float x) {
  Draft d;
  auto photo = std::make_shared<tv::Texture2D>(64, 48);
  // The index counts along the rows of 64, so i / 64 is the row; red wraps at 256.
  for (int i = 0; i < 64 * 48; ++i)
    photo->data()[i] = {static_cast<uint8_t>(i), 100, static_cast<uint8_t>(i / 64), 255};
  d.pictures = {{"", photo}, {"Chau/2.png", nullptr}};
  auto clear = std::make_shared<tv::Texture2D>(256, 192);
  std::fill(clear->data(), clear->data() + 256 * 192, tv::Color32{255, 255, 255, 0});
  d.masks = {clear};
  DraftRecord bg;
  bg.picture = 0;
  bg.mask = 0;
  bg.position = {0, 1.1f, 1};
  bg.scale = {1, 1, 1};
  bg.active = true;
  // The pot starts as a copy of the background's record and so shares its clear mask, scale and
  // active flag.
  DraftRecord pot = bg;
  pot.picture = 1;
  pot.position = {x, 0, -1};
  pot.selected = true;
  d.canvas = {{bg, Tool::autoSelect}, {pot, Tool::autoSelect}};
  d.steps = {{bg}, {bg, pot}};
  // The cursor is on the last step, whose records are those of the canvas.
  d.index = 1;
  return d;
}

std::vector<uint8_t> encoded(const Draft& d) {
  DraftEncoder encoder;
  return *encoder.encode(d);
}

size_t temporaries(const fs::path& folder) {
  size_t n = 0;
  // rfind from position 0 only matches at the start of the name, and each match adds 1 to the
  // count.
  for (const auto& e : fs::directory_iterator(folder))
    n += e.path().filename().string().rfind(".draft.tvd.tmp-", 0) == 0;
  return n;
}

class DraftKill : public ::testing::TestWithParam<tv::AtomicWriteStep> {};

TEST_P(DraftKill, ThePreviousDraftSurvivesAWriteKilledAtAnyStage) {
  const tv::AtomicWriteStep stage = GetParam();
  const tv::testing_support::TempFolder folder("draft-kill");
  const fs::path data = folder.path();
  const fs::path file = data / DraftStore::kFileName;
  // The two drafts differ only in the pot's x, which later tells which of them was restored. Both
  // are encoded before the fork, so the child has only the write to do.
  const std::vector<uint8_t> before = encoded(tinyDraft(-1.5f));
  const std::vector<uint8_t> after = encoded(tinyDraft(2.0f));
  ASSERT_TRUE(tv::writeFileAtomic(file, before));

  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // SIGKILL cannot be caught, so no destructor or cleanup runs in the child and its files stay
    // as they were at that stage.
    tv::tryWriteFileAtomic(file, after, [stage](tv::AtomicWriteStep s) {
      if (s == stage) ::raise(SIGKILL);
    });
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // A child that never reached the stage exits normally with 0 and fails here, so a stage that is
  // no longer reported cannot pass unnoticed.
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

  const bool renamed = stage == tv::AtomicWriteStep::renamed;
  EXPECT_EQ(tv::readFile(file).value_or(std::vector<uint8_t>{}), renamed ? after : before);
  // The rename turns the temporary file into the draft itself, so none is left after it; at each
  // earlier stage there is one.
  EXPECT_EQ(temporaries(data), renamed ? 0u : 1u);

  AppOptions o;
  o.dataDir = data;
  {
    // Starting the app is what clears the leftover, so the count is taken again before anything is
    // tapped.
    AppFixture app(o);
    EXPECT_EQ(temporaries(data), 0u);
    ASSERT_TRUE(app.state()["draft"]["offered"]);
    app.tap("buttonContinue");
    ASSERT_EQ(app.menu().menuState(), MenuState::handleImage);
    ASSERT_EQ(app.shownLayers(), 1);
    EXPECT_NEAR(app.control().ItemControl()->transform().position().x, renamed ? 2.0f : -1.5f,
                1e-5f);
    // A draft found bad would have been moved aside.
    EXPECT_TRUE(keptAside(data).empty());
  }
}

std::string stageName(const ::testing::TestParamInfo<tv::AtomicWriteStep>& info) {
  // The names are picked by the enum's value, so they must stand in the order of its stages.
  static const char* const kNames[] = {"created", "halfWritten", "written", "flushed", "renamed"};
  return kNames[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(EveryStage, DraftKill,
                         ::testing::Values(tv::AtomicWriteStep::created,
                                           tv::AtomicWriteStep::halfWritten,
                                           tv::AtomicWriteStep::written,
                                           tv::AtomicWriteStep::flushed,
                                           tv::AtomicWriteStep::renamed),
                         stageName);

}  // namespace
}  // namespace tarvik::testing
