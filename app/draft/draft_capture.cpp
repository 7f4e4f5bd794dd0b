/*
 * Writes the canvas and its undo history down as a Draft. Layers and history records hold no
 * textures, only indexes into d.pictures and d.masks, which Indexer gives out when it first meets
 * a texture. The canvas is walked first and the history after it through the same Indexer, so a
 * texture that both use is listed once.
 */
#include "app/draft/draft_capture.h"

#include <unordered_map>

#include "canvas/control_item.h"
#include "canvas/image.h"
#include "canvas/mask.h"
#include "canvas/save_step.h"
#include "media/full_resolution.h"
#include "platform/io/resources.h"
#include "platform/physics/colliders.h"
#include "platform/render/renderers.h"
#include "platform/scene/game_object.h"

namespace tarvik {

namespace {

// Gives every picture and mask its place in the draft's lists, once each.
class Indexer {
 public:
  Indexer(Draft& d, const SaveStep& history, tv::Resources* resources, const FullResolution* sharp)
      : d_(d), history_(history), resources_(resources), sharp_(sharp) {}

  uint32_t picture(const tv::TexturePtr& t) {
    if (!t) return kDraftNone;
    // The 0 is a placeholder, replaced below for a new texture. The third distinct picture finds
    // two in the list, takes index 2, and gets 2 again whenever it comes back.
    const auto [it, fresh] = pictures_.try_emplace(t.get(), 0);
    if (fresh) {
      it->second = static_cast<uint32_t>(d_.pictures.size());
      DraftPicture p;
      // A library picture is kept by its path alone; pixels and a full-resolution copy are
      // attached only to the others.
      if (auto path = resources_ ? resources_->pathOf(*t) : std::nullopt) {
        p.library = *path;
      } else {
        p.pixels = t;
        if (sharp_) p.full = sharp_->copyOf(t);
      }
      d_.pictures.push_back(std::move(p));
    }
    return it->second;
  }

  // A recorded copy, which never changes, is kept as it is.
  uint32_t recordedMask(const tv::TexturePtr& t) {
    if (!t) return kDraftNone;
    const auto [it, fresh] = masks_.try_emplace(t.get(), 0);
    if (fresh) {
      it->second = static_cast<uint32_t>(d_.masks.size());
      d_.masks.push_back(t);
    }
    return it->second;
  }

  // A layer's own mask, which the eraser writes: its recorded copy while it equals one, a
  // copy of its own otherwise.
  uint32_t liveMask(const tv::TexturePtr& t) {
    if (!t) return kDraftNone;
    if (tv::TexturePtr recorded = history_.recordedCopyOf(t)) return recordedMask(recorded);
    // The eraser goes on writing to t, so sharing it would let later strokes change a draft
    // already taken.
    return recordedMask(copyMask(*t));
  }

 private:
  Draft& d_;
  const SaveStep& history_;
  tv::Resources* resources_;
  const FullResolution* sharp_;
  std::unordered_map<const tv::Texture2D*, uint32_t> pictures_;
  // The keys are bare addresses. A mask copied in liveMask() stays alive in d_.masks, so its
  // address cannot come round again for another mask during the capture.
  std::unordered_map<const tv::Texture2D*, uint32_t> masks_;
};

DraftLayer layerOf(const tv::GameObject& go, const ControlItem& control, Indexer& index) {
  DraftLayer l;
  const auto* sr = go.getComponent<tv::SpriteRenderer>();
  l.record.picture = index.picture(sr && sr->sprite() ? sr->sprite()->texture() : nullptr);
  const Image* image = go.getComponent<Image>();
  l.record.mask = index.liveMask(image ? image->mask() : nullptr);
  const tv::Transform& t = go.transform();
  l.record.position = t.position();
  l.record.scale = t.localScale();
  l.record.rotation = t.eulerAngles();
  l.record.active = go.activeSelf();
  l.record.selected = control.ItemControl() == &go;
  // Only the lock is kept; a layer with another tool is stored as autoSelect. The draft's reader
  // accepts just these two values for a layer.
  l.tool = image && image->tool == Tool::lockLayer ? Tool::lockLayer : Tool::autoSelect;
  return l;
}

}  // namespace

Draft captureDraft(const ControlItem& control, const SaveStep& history, tv::Resources* resources,
                   const FullResolution* sharp) {
  Draft d;
  Indexer index(d, history, resources, sharp);
  const tv::GameObject* bg = control.mainBG;
  // Without a background the draft has no layers, and readDraft() refuses such a draft once
  // encoded.
  if (!bg) return d;
  const auto* box = bg->getComponent<tv::BoxCollider2D>();
  d.backgroundShape = box && box->enabled() ? BackgroundShape::box : BackgroundShape::traced;
  d.tool = control.tool();

  // The background goes first and its children follow in their order, so canvas[0] is the
  // background whenever the canvas is not empty.
  d.canvas.push_back(layerOf(*bg, control, index));
  for (const tv::Transform* child : bg->transform().children())
    d.canvas.push_back(layerOf(child->gameObject(), control, index));

  d.index = history.index;
  for (const std::vector<StateLayer>& step : history.listSave) {
    std::vector<DraftRecord>& out = d.steps.emplace_back();
    out.reserve(step.size());
    for (const StateLayer& s : step) {
      DraftRecord r;
      r.picture = index.picture(s.Image ? s.Image->texture() : nullptr);
      // The history's masks are already recorded copies, so they skip the search and copying that
      // liveMask() does.
      r.mask = index.recordedMask(s.mask);
      r.position = s.Position;
      r.scale = s.Scale;
      r.rotation = s.Rotation;
      r.active = s.active;
      r.selected = s.isSelected;
      out.push_back(r);
    }
  }
  return d;
}

}  // namespace tarvik
