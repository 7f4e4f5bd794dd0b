// The history's memory: steps share the mask copies of what they did not change, masks are
// bounded in area whatever the picture's shape, and the composition has a budget past which
// no layer is added.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cstdlib>
#include <unordered_set>

#include "canvas/composition_memory.h"
#include "canvas/mask.h"
#include "canvas_world.h"
#include "platform/core/log.h"

namespace tarvik::testing {
namespace {

size_t bytesOf(const tv::TexturePtr& t) {
  return static_cast<size_t>(t->width()) * static_cast<size_t>(t->height()) * 4;
}

std::vector<tv::GameObject*> children(const CanvasWorld& c) {
  std::vector<tv::GameObject*> out;
  for (tv::Transform* t : c.mainBG->transform().children()) out.push_back(&t->gameObject());
  return out;
}

// Bytes of the masks of the canvas as it is: one step's worth of copies.
size_t liveMaskBytes(const CanvasWorld& c) {
  size_t bytes = bytesOf(c.mainBG->getComponent<Image>()->mask());
  for (tv::GameObject* go : children(c)) bytes += bytesOf(go->getComponent<Image>()->mask());
  return bytes;
}

void erasePixel(tv::GameObject* layer, int x, int y) {
  const tv::TexturePtr mask = layer->getComponent<Image>()->mask();
  mask->setPixel32(x, y, {255, 255, 255, 255});
  mask->apply();
}

TEST_F(CanvasTest, StepsThatMoveOneLayerShareEveryMask) {
  for (int i = 0; i < 30; ++i) canvas->layer(100 + i, 80);
  const size_t oneStep = liveMaskBytes(*canvas);
  const std::vector<tv::GameObject*> layers = children(*canvas);
  for (int i = 0; i < 10; ++i) {
    layers[static_cast<size_t>(i)]->transform().setPosition({0.1f * static_cast<float>(i), 0, 0});
    canvas->manager->SaveStep();
  }
  ASSERT_EQ(canvas->steps(), 10u);
  // Every step holds the same copies: one step's worth in all (today's cost was ten).
  EXPECT_EQ(canvas->history->historyBytes(), oneStep);
  const auto& first = canvas->history->listSave.front();
  const auto& last = canvas->history->listSave.back();
  for (size_t k = 0; k < first.size(); ++k) EXPECT_EQ(first[k].mask, last[k].mask) << k;

  // An erasure costs the one mask it changed, and the earlier steps keep their pixels.
  erasePixel(layers[3], 2, 2);
  canvas->manager->SaveStep();
  EXPECT_EQ(canvas->history->historyBytes(),
            oneStep + bytesOf(layers[3]->getComponent<Image>()->mask()));
  EXPECT_EQ(canvas->history->listSave[8][4].mask->getPixel32(2, 2).a, 0);
  EXPECT_EQ(canvas->history->listSave[9][4].mask->getPixel32(2, 2).a, 255);
}

TEST_F(CanvasTest, RestoredStepsShareTheirCopiesAgainAndStayIntact) {
  tv::GameObject* layer = canvas->layer(64, 64);
  erasePixel(layer, 1, 1);
  canvas->manager->SaveStep();  // A: (1, 1) erased
  erasePixel(layer, 2, 2);
  canvas->manager->SaveStep();  // B: (2, 2) too
  const size_t before = canvas->history->historyBytes();
  canvas->manager->UnDo();  // back to A
  tv::GameObject* restored = canvas->control->ItemControl();
  ASSERT_NE(restored, nullptr);
  restored->transform().setPosition({1, 1, -1});
  canvas->manager->SaveStep();  // A moved: shares A's copy, drops B
  const auto& steps = canvas->history->listSave;
  EXPECT_EQ(steps.back()[1].mask, steps[steps.size() - 2][1].mask);
  EXPECT_LT(canvas->history->historyBytes(), before);
  // Erasing the restored layer copies again; the shared copy keeps A's pixels.
  erasePixel(restored, 3, 3);
  canvas->manager->SaveStep();
  EXPECT_NE(steps.back()[1].mask, steps[steps.size() - 2][1].mask);
  EXPECT_EQ(steps[steps.size() - 2][1].mask->getPixel32(3, 3).a, 0);
  EXPECT_EQ(steps[steps.size() - 2][1].mask->getPixel32(1, 1).a, 255);
  // A write that forgets apply() is still seen: the next step does not share a stale copy.
  restored->getComponent<Image>()->mask()->setPixel32(4, 4, {255, 255, 255, 255});
  canvas->manager->SaveStep();
  EXPECT_EQ(steps.back()[1].mask->getPixel32(4, 4).a, 255);
}

TEST_F(CanvasTest, ADuplicateSharesItsSourcesCopyUntilOneIsErased) {
  tv::GameObject* source = canvas->layer(120, 60);
  erasePixel(source, 5, 5);
  canvas->manager->SaveStep();
  const size_t before = canvas->history->historyBytes();
  canvas->manager->DuplicateLayer();
  tv::GameObject* copy = canvas->control->ItemControl();
  EXPECT_EQ(canvas->history->historyBytes(), before);
  const auto& step = canvas->history->listSave.back();
  EXPECT_EQ(step[1].mask, step[2].mask);
  erasePixel(copy, 9, 9);
  canvas->manager->SaveStep();
  EXPECT_EQ(canvas->history->listSave.back()[1].mask->getPixel32(9, 9).a, 0);
  EXPECT_EQ(canvas->history->listSave.back()[2].mask->getPixel32(9, 9).a, 255);
  EXPECT_EQ(source->getComponent<Image>()->mask()->getPixel32(9, 9).a, 0);
}

// A 1 x 512 picture once got a 256 x 16384 mask (16 MB), copied into every step: duplicating
// it ate about 180 MB each time.
TEST_F(CanvasTest, DuplicatingAVeryTallLayerCostsItsBoundedMaskOnly) {
  canvas->layer(1, 512);
  for (int i = 0; i < 20; ++i) canvas->manager->DuplicateLayer();
  for (tv::GameObject* go : children(*canvas)) {
    const tv::TexturePtr mask = go->getComponent<Image>()->mask();
    EXPECT_LE(mask->width() * mask->height(), kMaskMaxArea);
    EXPECT_EQ(mask->width(), 22);
  }
  // Ten steps over 21 layers whose masks never changed: one copy each is shared by all.
  EXPECT_LE(canvas->history->historyBytes(), 22 * static_cast<size_t>(kMaskMaxArea) * 4);
}

TEST_F(CanvasTest, LayersPastTheMemoryBudgetAreRefusedAndNothingChanges) {
  canvas->layer(256, 256);
  const size_t held = compositionBytes(canvas->mainBG, *canvas->factory, *canvas->history);
  // Room for the picture's 256 x 256 mask and its copy, less one byte.
  canvas->manager->memoryBudget = held + 2 * 256 * 256 * 4 - 1;
  struct Case {
    const char* what;
    std::function<void()> command;
  };
  const Case cases[] = {
      {"a library picture", [&] { canvas->manager->CreateNewLayer(opaque(256, 256)); }},
      {"a picture the canvas holds already",
       [&] {
         canvas->manager->CreateNewLayer(
             canvas->mainBG->getComponent<tv::SpriteRenderer>()->sprite()->texture());
       }},
      {"a duplicate", [&] { canvas->manager->DuplicateLayer(); }},
  };
  for (const Case& c : cases) {
    tv::GameObject* selected = canvas->control->ItemControl();
    const size_t steps = canvas->steps();
    const size_t pooled = canvas->factory->listLayer.size();
    tv::clearLoggedLines();
    tv::setLogQuiet(true);
    c.command();
    tv::setLogQuiet(false);
    EXPECT_EQ(canvas->steps(), steps) << c.what;
    EXPECT_EQ(canvas->factory->listLayer.size(), pooled) << c.what;
    EXPECT_EQ(canvas->control->ItemControl(), selected) << c.what;
    // One line of the cause, and the message (logged, in a world without a toast).
    const std::vector<std::string> lines = tv::loggedLines();
    ASSERT_EQ(lines.size(), 2u) << c.what;
    EXPECT_NE(lines[0].find("budget"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("toastMemoryFull"), std::string::npos) << lines[1];
  }
  // Within the budget the same command goes through.
  canvas->manager->memoryBudget = held + 2 * 256 * 256 * 4;
  const size_t steps = canvas->steps();
  canvas->manager->DuplicateLayer();
  EXPECT_EQ(canvas->steps(), steps + 1);
}

// A hundred layers of very tall and very wide pictures, erased, duplicated, undone and redone
// over ten steps, in a process that may not pass 2 GB of address space. Exits 0 when it held.
[[noreturn]] void composeHundredLayersUnderTwoGigabytes() {
  const rlim_t limit = rlim_t{2} << 30;
  const rlimit r{limit, limit};
  if (setrlimit(RLIMIT_AS, &r) != 0) std::_Exit(3);
  CanvasWorld c;
  c.mainBG->getComponent<Image>()->SetMaskDefault();
  c.manager->SaveStep();
  for (int i = 0; i < 100; ++i)
    if (!c.manager->CreateNewLayer(i % 2 ? opaque(1, 512) : opaque(512, 1))) std::_Exit(4);
  const std::vector<tv::GameObject*> layers = children(c);
  for (size_t i = 0; i < 10; ++i) {
    erasePixel(layers[i * 7], 0, 0);
    c.manager->SaveStep();
    c.control->SetItemControl(layers[i * 9 + 1]);
    c.manager->DuplicateLayer();
  }
  for (int i = 0; i < 9; ++i) c.manager->UnDo();
  for (int i = 0; i < 9; ++i) c.manager->ReDo();
  const bool withinBudget = compositionBytes(c.mainBG, *c.factory, *c.history) < kCompositionBudget;
  std::_Exit(withinBudget ? 0 : 5);
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif

TEST(CompositionMemory, HundredTallAndWideLayersWithTenStepsStayUnderTwoGigabytes) {
  if (kAddressSanitizer) GTEST_SKIP() << "the sanitizer's shadow memory needs the address space";
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(composeHundredLayersUnderTwoGigabytes(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace tarvik::testing
