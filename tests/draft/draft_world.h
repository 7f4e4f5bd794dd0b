// Helpers of the draft's scene tests: a composition built through the app's own commands,
// and the whole of it (canvas and history) written out as text, exactly, so that two
// compositions compare line by line.
#pragma once

#include <cinttypes>
#include <cstdio>
#include <string>

#include "app/app_fixture.h"
#include "app/draft/draft_store.h"
#include "canvas/image.h"
#include "platform/render/renderers.h"

namespace tarvik::testing {

inline uint64_t pixelHash(const tv::TexturePtr& t) {
  if (!t) return 0;
  uint64_t h = 1469598103934665603ull ^ static_cast<uint64_t>(t->width() * 131 + t->height());
  const auto* p = reinterpret_cast<const uint8_t*>(t->data());
  for (size_t i = 0; i < static_cast<size_t>(t->width()) * t->height() * 4; ++i)
    h = (h ^ p[i]) * 1099511628211ull;
  return h;
}

inline std::string exact(tv::Vec3 v) {
  char s[96];
  std::snprintf(s, sizeof s, "(%a %a %a)", v.x, v.y, v.z);
  return s;
}

// A world position read back from a transform: setting it goes through the parent's matrix,
// which may round the last bit or two.
inline std::string placed(tv::Vec3 v) {
  char s[96];
  std::snprintf(s, sizeof s, "(%.5f %.5f %.5f)", v.x, v.y, v.z);
  return s;
}

inline std::string layerText(const tv::GameObject& go, const ControlItem& control) {
  const auto* sr = go.getComponent<tv::SpriteRenderer>();
  const Image* image = go.getComponent<Image>();
  const tv::Transform& t = go.transform();
  char s[64];
  std::snprintf(s, sizeof s, "%016" PRIx64 " %016" PRIx64,
                pixelHash(sr && sr->sprite() ? sr->sprite()->texture() : nullptr),
                pixelHash(image ? image->mask() : nullptr));
  return std::string(s) + " at " + placed(t.position()) + " scale " + exact(t.localScale()) +
         " turn " + exact(t.eulerAngles()) + (go.activeSelf() ? " shown" : " hidden") +
         (image && image->tool == Tool::lockLayer ? " locked" : "") +
         (control.ItemControl() == &go ? " selected" : "");
}

inline std::string recordText(const StateLayer& r) {
  char s[64];
  std::snprintf(s, sizeof s, "%016" PRIx64 " %016" PRIx64,
                pixelHash(r.Image ? r.Image->texture() : nullptr), pixelHash(r.mask));
  return std::string(s) + " at " + exact(r.Position) + " scale " + exact(r.Scale) + " turn " +
         exact(r.Rotation) + (r.active ? " shown" : " hidden") + (r.isSelected ? " selected" : "");
}

// The canvas (background, then every child in order), the controller's tool, and every step
// of the history with the cursor. Without hidden, the canvas's hidden children are left out:
// which pooled objects an undo leaves behind, hidden, depends on the order the pool made them.
inline std::string compositionText(AppFixture& app, bool hidden = true) {
  ControlItem& control = app.control();
  std::string out = "tool " + std::string(toolName(control.tool())) + "\n";
  out += "background " + layerText(*control.mainBG, control) + "\n";
  for (const tv::Transform* child : control.mainBG->transform().children())
    if (hidden || child->gameObject().activeSelf())
      out += "layer " + layerText(child->gameObject(), control) + "\n";
  const SaveStep& history = app.history();
  out += "index " + std::to_string(history.index) + "\n";
  for (size_t s = 0; s < history.listSave.size(); ++s)
    for (const StateLayer& r : history.listSave[s])
      out += "step " + std::to_string(s) + " " + recordText(r) + "\n";
  return out;
}

inline DraftStore& draftStore(AppFixture& app) {
  return *app.world().findObjectOfType<DraftStore>(true);
}

inline std::vector<fs::path> keptAside(const fs::path& dataDir) {
  std::vector<fs::path> out;
  for (const auto& e : fs::directory_iterator(dataDir))
    if (e.path().filename().string().rfind("draft-kept-", 0) == 0) out.push_back(e.path());
  return out;
}

// A composition with one of each thing a draft keeps: a photo, three library layers, one of
// them erased, moved, flipped both ways and turned, a duplicate deleted and brought back by
// undo (so that redo has a step), a lock after the last step, and a selection.
inline void compose(AppFixture& app) {
  const std::string photo = app.photo("garden.png", 640, 480, {40, 160, 60, 255});
  app.run("tap buttonSelectImage\npick " + photo + "\nframes 1");
  for (int k = 0; k < 3; ++k)
    app.run(
        "tap buttonShowListLargeImage\nframes 1\ntap buttonSelectTabChau\nframes 1\n"
        "tap itemImageLarge " +
        std::to_string(k) + "\nframes 1");
  // Erase across the last one (selected, at the origin).
  app.run(
      "tap buttonErase\nframes 1\nwdown -0.3 0\nwmove 0 0.1\nwmove 0.3 0\nup\n"
      "tap buttonEraseDone\nframes 1");
  // Move it, flip it both ways.
  app.run("wdown 0 0\nwmove 0.5 0.5\nwmove 1 1\nup\nframes 1\ntap buttonFlipX\ntap buttonFlipY");
  // A turn, as the rotation handle leaves it.
  app.control().ItemControl()->transform().setRotationZ(30);
  app.manager().SaveStep();
  app.run("tap buttonDuplicatesLayer\nframes 1\ntap buttonDelete\nframes 1");
  app.run("tap buttonUndo\nframes 1");
  app.run("tap buttonLockLayer\nframes 1");
}

}  // namespace tarvik::testing
