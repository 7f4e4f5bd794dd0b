// The canvas's fields in the state dump.
#include <gtest/gtest.h>

#include "canvas_world.h"

namespace tarvik::testing {
namespace {

// Searches the dumped objects one by one and hands back a reference into the dump, so the dump
// must outlive it. An unknown id gives a null value that is static, which keeps the reference
// valid and lets an is_object check fail cleanly.
const tv::Json& entryOf(const tv::Json& dump, int64_t id) {
  for (const tv::Json& e : dump["objects"])
    if (e["id"] == id) return e;
  static const tv::Json none;
  return none;
}

TEST_F(CanvasTest, DumpShowsToolSelectionAndHistory) {
  tv::GameObject* layer = canvas->layer(300, 400);
  tv::Json d = canvas->dump.build(canvas->world);
  EXPECT_EQ(d["state"]["tool"], "autoSelect");
  EXPECT_EQ(d["state"]["selected"], layer->id());
  // The fixture recorded one step and the new layer a second, so the history stands at index 1 of
  // 2.
  EXPECT_EQ(d["state"]["historyIndex"], 1);
  EXPECT_EQ(d["state"]["historyCount"], 2);

  canvas->manager->LockLayer();
  canvas->control->SetItemControl(nullptr);
  canvas->manager->UnDo();
  d = canvas->dump.build(canvas->world);
  EXPECT_EQ(d["state"]["tool"], "autoSelect");
  EXPECT_TRUE(d["state"]["selected"].is_null());
  EXPECT_EQ(d["state"]["historyIndex"], 0);
  // Undo moves only the index; the undone step stays in the list for a redo.
  EXPECT_EQ(d["state"]["historyCount"], 2);
}

TEST_F(CanvasTest, DumpShowsEachLayersMaskAndLock) {
  tv::GameObject* layer = canvas->layer(300, 400);
  const tv::TexturePtr mask = layer->getComponent<Image>()->mask();
  // Alphas of 255 and 51 add up to 1 + 51/255 = 1.2, while the erased count takes in both pixels,
  // however faint.
  mask->setPixel32(0, 0, {255, 255, 255, 255});
  mask->setPixel32(1, 0, {255, 255, 255, 51});
  canvas->manager->LockLayer();
  const tv::Json d = canvas->dump.build(canvas->world);
  const tv::Json& e = entryOf(d, layer->id());
  ASSERT_TRUE(e.is_object());
  // The mask is 256 wide, and 400 * 256 / 300 = 341.3 is cut to 341.
  EXPECT_EQ(e["mask"]["size"], tv::Json::parse("[256, 341]"));
  EXPECT_EQ(e["mask"]["erased"], 2);
  EXPECT_NEAR(e["mask"]["alphaSum"].get<double>(), 1.2, 1e-9);
  EXPECT_EQ(e["locked"], true);
  const tv::Json& bg = entryOf(d, canvas->mainBG->id());
  EXPECT_EQ(bg["locked"], false);
  EXPECT_EQ(bg["mask"]["erased"], 0);
  // Objects without a layer component carry neither field.
  const tv::Json& frame = entryOf(d, canvas->border->gameObject().id());
  EXPECT_FALSE(frame.contains("mask"));
  EXPECT_FALSE(frame.contains("locked"));
}

}  // namespace
}  // namespace tarvik::testing
