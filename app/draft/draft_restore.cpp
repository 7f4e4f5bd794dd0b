/*
 * Rebuilds a composition on an existing canvas in two passes. The first turns the pictures into
 * sprites and makes every check that can refuse the draft; the second changes the canvas and then
 * the history, so a refused draft leaves both as they were. Records name pictures by index, and
 * stateOf turns each into the StateLayer that the canvas and the history share. A missing picture
 * costs the layers that show it, but under the background it refuses the whole draft.
 */
#include "app/draft/draft_restore.h"

#include "canvas/control_item.h"
#include "canvas/create_layer.h"
#include "canvas/image.h"
#include "canvas/save_step.h"
#include "input/canvas_view.h"
#include "media/background_photo.h"
#include "media/full_resolution.h"
#include "platform/io/resources.h"
#include "platform/physics/colliders.h"
#include "platform/render/renderers.h"
#include "platform/render/sprite.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

namespace tarvik {

namespace {

// The picture index must lie within sprites; kDraftNone is allowed for the mask only. Callers test
// the sprite with shown first, so no state carries a null image.
StateLayer stateOf(const DraftRecord& r, const std::vector<tv::SpritePtr>& sprites,
                   const std::vector<tv::TexturePtr>& masks) {
  StateLayer s;
  s.Image = sprites[r.picture];
  s.mask = r.mask == kDraftNone ? nullptr : masks[r.mask];
  s.Position = r.position;
  s.Scale = r.scale;
  s.Rotation = r.rotation;
  s.active = r.active;
  s.isSelected = r.selected;
  return s;
}

void setTool(tv::GameObject& go, Tool tool) {
  if (Image* image = go.getComponent<Image>()) image->tool = tool;
}

}  // namespace

DraftRestore restoreDraft(const Draft& draft, ControlItem& control, CreateLayer& layers,
                          SaveStep& history, tv::Resources* resources, FullResolution* sharp) {
  DraftRestore out;
  tv::GameObject* bg = control.mainBG;
  auto* bgRenderer = bg ? bg->getComponent<tv::SpriteRenderer>() : nullptr;
  if (!bgRenderer || draft.canvas.empty() || draft.steps.empty()) {
    out.refusal = "no background to restore onto, or nothing to restore";
    return out;
  }

  // One entry for each picture, null where it is missing, so that the records' indices still fit:
  // with picture 1 of 0 to 2 gone, index 2 still finds its own sprite.
  std::vector<tv::SpritePtr> sprites;
  sprites.reserve(draft.pictures.size());
  for (const DraftPicture& p : draft.pictures) {
    tv::TexturePtr t = p.pixels;
    if (!p.library.empty()) {
      t = resources ? resources->loadTextureIfPresent(p.library) : nullptr;
      if (!t) out.missingPictures.push_back(p.library);
    } else if (sharp && t && p.full) {
      sharp->keep(t, p.full);
    }
    sprites.push_back(t ? tv::Sprite::fromTexture(t) : nullptr);
  }
  const auto shown = [&sprites](const DraftRecord& r) { return sprites[r.picture] != nullptr; };
  if (!shown(draft.canvas[0].record)) {
    out.refusal = "the background's picture is missing";
    return out;
  }
  // The first record of a step is its background, so no step may be empty here.
  for (const std::vector<DraftRecord>& step : draft.steps)
    if (!shown(step[0])) {
      out.refusal = "a step's background picture is missing";
      return out;
    }

  const auto record = [&](const DraftRecord& r) { return stateOf(r, sprites, draft.masks); };

  // The canvas: the background with its photo and pick shape, then the layers in order.
  control.SetItemControl(nullptr);
  for (tv::Transform* child : bg->transform().children()) child->gameObject().setActive(false);
  bg->setActive(true);
  // The sprite goes first: the pick shape is renewed from this renderer, and the view is fitted to
  // its bounds.
  bgRenderer->setSprite(sprites[draft.canvas[0].record.picture]);
  if (draft.backgroundShape == BackgroundShape::box)
    renewCollider<tv::BoxCollider2D>(*bgRenderer);
  else
    renewCollider<tv::PolygonCollider2D>(*bgRenderer);
  history.SetStateLayer(record(draft.canvas[0].record), *bg);
  setTool(*bg, draft.canvas[0].tool);
  // The composition stays as it was made; the view fits this screen to its photo.
  if (CanvasView* view = bg->world().findObjectOfType<CanvasView>())
    view->Placed(bgRenderer->worldBounds());
  // The last selected record wins: a layer marked as selected replaces the background here.
  tv::GameObject* selected = draft.canvas[0].record.selected ? bg : nullptr;
  for (size_t k = 1; k < draft.canvas.size(); ++k) {
    const DraftLayer& l = draft.canvas[k];
    if (!shown(l.record)) {
      ++out.layersLeftOut;
      continue;
    }
    tv::GameObject* layer = layers.CreateNewLayer(sprites[l.record.picture]->texture());
    if (!layer) {
      ++out.layersLeftOut;
      continue;
    }
    history.SetStateLayer(record(l.record), *layer);
    setTool(*layer, l.tool);
    if (l.record.selected) selected = layer;
  }
  control.SetItemControl(selected);
  // The eraser is not reopened: a draft made with it comes back with autoSelect.
  control.setTool(draft.tool == Tool::erase ? Tool::autoSelect : draft.tool);

  // The history, without the layers whose pictures are gone.
  history.Clear();
  for (const std::vector<DraftRecord>& step : draft.steps) {
    std::vector<StateLayer>& records = history.listSave.emplace_back();
    records.reserve(step.size());
    records.push_back(record(step[0]));
    for (size_t k = 1; k < step.size(); ++k)
      if (shown(step[k])) records.push_back(record(step[k]));
  }
  // The cursor needs no correction, since layers may drop out of a step but no step drops out:
  // index 3 of 5 steps still means the same step.
  history.index = draft.index;
  out.restored = true;
  return out;
}

}  // namespace tarvik
