/*
 * Registers callbacks that read the canvas components, so the dump gets their values at the time
 * it calls them, not at registration. The callbacks hold plain pointers, which is why each field
 * is registered together with the component it reads.
 */
#include "canvas/canvas_dump.h"

#include <string>

#include "canvas/control_item.h"
#include "canvas/image.h"
#include "canvas/save_step.h"
#include "platform/host/state_dump.h"

namespace tarvik {

namespace {

tv::Json maskEntry(const tv::Texture2D& mask) {
  const size_t n = static_cast<size_t>(mask.width()) * static_cast<size_t>(mask.height());
  const tv::Color32* px = mask.data();
  int64_t erased = 0;
  double alphaSum = 0;
  for (size_t i = 0; i < n; ++i) {
    // Any alpha above 0 counts as a whole pixel here, while alphaSum weighs it: alphas 255, 51 and
    // 0 give erased 2 and alphaSum 1.2.
    erased += px[i].a > 0 ? 1 : 0;
    alphaSum += px[i].a / 255.0;
  }
  tv::Json e;
  e["size"] = {mask.width(), mask.height()};
  e["erased"] = erased;
  e["alphaSum"] = alphaSum;
  return e;
}

}  // namespace

void addCanvasDumpFields(tv::StateDump& dump, ControlItem& control, SaveStep& history) {
  ControlItem* c = &control;
  SaveStep* h = &history;
  dump.setField("tool", control, [c] { return tv::Json(std::string(toolName(c->tool()))); });
  dump.setField("selected", control, [c] {
    const tv::GameObject* sel = c->ItemControl();
    return sel ? tv::Json(sel->id()) : tv::Json();
  });
  dump.setField("historyIndex", history, [h] { return tv::Json(h->index); });
  dump.setField("historyCount", history, [h] { return tv::Json(h->listSave.size()); });
  dump.setObjectFields("canvas", control, [](const tv::GameObject& go, tv::Json& entry) {
    const Image* image = go.getComponent<Image>();
    if (!image) return;
    const tv::TexturePtr mask = image->mask();
    // A layer without a mask is written as null, which keeps it distinct from a mask with nothing
    // erased.
    entry["mask"] = mask ? maskEntry(*mask) : tv::Json();
    entry["locked"] = image->tool == Tool::lockLayer;
  });
}

}  // namespace tarvik
