/*
 * Records the canvas as a list of steps and rebuilds it from one of them. SaveState fills a record
 * per object through GetStateLayer, cuts the steps after the cursor, copies the changed masks and
 * appends the step; Undo and Redo shift the cursor, and Load writes that step back through
 * SetStateLayer. Both directions share two helpers: shares_ links a live mask to the recorded copy
 * it equals, and masks_ makes copies and takes released ones back. awake has to find the
 * controller and the layer factory before Load can work.
 */
#include "canvas/save_step.h"

#include <unordered_set>

#include "canvas/control_item.h"
#include "canvas/create_layer.h"
#include "canvas/mask.h"
#include "platform/core/log.h"
#include "platform/render/renderers.h"

namespace tarvik {

void SaveStep::awake() {
  controlItem = getComponent<ControlItem>();
  createLayer = getComponent<CreateLayer>();
}

tv::GameObject* SaveStep::image() const {
  return controlItem ? controlItem->mainBG : nullptr;
}

void SaveStep::SaveState() {
  tv::GameObject* bg = image();
  if (!bg) {
    tv::logError("SaveStep: no background layer to record");
    return;
  }
  const auto& children = bg->transform().children();
  // Sized once, up front: pending_ keeps pointers to these elements, so the vector must not grow
  // before the copies are made.
  std::vector<StateLayer> step(children.size() + 1);
  // The changed masks are copied once the step is known, after the dropped steps have given
  // their copies back for reuse.
  collecting_ = true;
  // The background takes slot 0 and child k takes slot k + 1; Load relies on this layout.
  GetStateLayer(step[0], *bg);
  for (size_t k = 0; k < children.size(); ++k)
    GetStateLayer(step[k + 1], children[k]->gameObject());
  collecting_ = false;

  const int count = static_cast<int>(listSave.size());
  // Recording after an undo discards the redo branch: with 5 steps and index 2, steps 3 and 4 go
  // and the new one becomes step 3.
  if (index + 1 < count && count > 1) dropSteps(static_cast<size_t>(index) + 1, listSave.size());
  if (listSave.size() + 1 > static_cast<size_t>(kMaxSteps)) dropSteps(0, 1);
  size_t copied = 0;
  // The sum over all waiting masks, not the size of each, decides whether the copies are streamed.
  for (const PendingCopy& p : pending_) copied += maskBytes({p.live->width(), p.live->height()});
  for (PendingCopy& p : pending_) copyMaskInto(*p.record, p.live, copied >= MaskPool::kStreamFrom);
  // Also lets go of the references to the live masks, which would otherwise last until the next
  // recording.
  pending_.clear();
  listSave.push_back(std::move(step));
  index = static_cast<int32_t>(listSave.size()) - 1;
  shares_.prune();
  onRecorded();
}

void SaveStep::copyMaskInto(StateLayer& record, const tv::TexturePtr& live, bool stream) {
  record.mask = masks_.snapshot(*live, stream);
  shares_.remember(live, record.mask);
}

void SaveStep::sharesCopy(const tv::TexturePtr& source, const tv::TexturePtr& copy) {
  // If source has changed since it was recorded, nothing is linked and copy gets its own snapshot
  // at the next recording.
  if (tv::TexturePtr recorded = shares_.recordedCopyOf(source)) shares_.remember(copy, recorded);
}

size_t SaveStep::historyBytes() const {
  std::unordered_set<const tv::Texture2D*> seen;
  size_t bytes = 0;
  for (const std::vector<StateLayer>& step : listSave)
    for (const StateLayer& record : step)
      if (record.mask && seen.insert(record.mask.get()).second)
        bytes += static_cast<size_t>(record.mask->width()) *
                 static_cast<size_t>(record.mask->height()) * sizeof(tv::Color32);
  return bytes;
}

// Each record gives up only its own reference, so a copy shared with a kept step stays held by
// that step. index is not adjusted here; that is left to the caller.
void SaveStep::dropSteps(size_t first, size_t last) {
  for (size_t i = first; i < last; ++i)
    for (StateLayer& record : listSave[i]) masks_.recycle(std::move(record.mask));
  listSave.erase(listSave.begin() + static_cast<std::ptrdiff_t>(first),
                 listSave.begin() + static_cast<std::ptrdiff_t>(last));
}

void SaveStep::Clear() {
  dropSteps(0, listSave.size());
}

void SaveStep::Undo() {
  if (index > 0) {
    --index;
    Load();
  }
}

void SaveStep::Redo() {
  // The size is made signed before the subtraction: an empty list gives -1 and the test fails,
  // where an unsigned size would wrap to a huge number.
  if (index < static_cast<int32_t>(listSave.size()) - 1) {
    ++index;
    Load();
  }
}

void SaveStep::Load() {
  tv::GameObject* bg = image();
  if (!bg || !controlItem || !createLayer) {
    tv::logError("SaveStep: no background layer or layer factory to rebuild the canvas with");
    return;
  }
  // After Clear the list is empty while index keeps its old value, so a Load at that point ends
  // here.
  if (index < 0 || index >= static_cast<int32_t>(listSave.size())) {
    tv::logWarning("SaveStep: no step " + std::to_string(index) + " in a history of " +
                   std::to_string(listSave.size()) + "; nothing restored");
    return;
  }
  const std::vector<StateLayer>& step = listSave[static_cast<size_t>(index)];
  controlItem->SetItemControl(nullptr);
  // Hidden, the old layers are free for the pool; they stay children until reused.
  for (tv::Transform* child : bg->transform().children()) child->gameObject().setActive(false);
  SetStateLayer(step[0], *bg);
  tv::GameObject* selected = step[0].isSelected ? bg : nullptr;
  for (size_t k = 1; k < step.size(); ++k) {
    const StateLayer& record = step[k];
    // The factory only needs the texture; SetStateLayer then puts the recorded sprite itself on
    // the layer. A record without a sprite yields no layer, and the loop goes on with the rest.
    tv::GameObject* layer =
        record.Image ? createLayer->CreateNewLayer(record.Image->texture()) : nullptr;
    if (!layer) {
      tv::logError("SaveStep: layer " + std::to_string(k) + " of step " + std::to_string(index) +
                   " could not be rebuilt");
      continue;
    }
    SetStateLayer(record, *layer);
    if (record.isSelected) selected = layer;
  }
  // Every rebuilt layer was selected in turn; the recorded selection is the one that stays.
  controlItem->SetItemControl(selected);
}

void SaveStep::GetStateLayer(StateLayer& stateLayer, tv::GameObject& imageTarget) {
  auto* sr = imageTarget.getComponent<tv::SpriteRenderer>();
  stateLayer.Image = sr ? sr->sprite() : nullptr;
  const tv::Material* material = sr ? sr->drawMaterial() : nullptr;
  const tv::TexturePtr mask = material ? material->getTexture(tv::kMaskTex) : nullptr;
  // An unchanged mask shares the copy already recorded; only a changed one is copied.
  stateLayer.mask = shares_.recordedCopyOf(mask);
  // While SaveState is collecting, the copy waits until old steps have been dropped; a direct call
  // copies at once. An object without a mask keeps a null one in its record.
  if (mask && !stateLayer.mask) {
    if (collecting_)
      pending_.push_back({&stateLayer, mask});
    else
      copyMaskInto(stateLayer, mask, false);
  }
  const tv::Transform& t = imageTarget.transform();
  stateLayer.Position = t.position();
  stateLayer.Scale = t.localScale();
  stateLayer.Rotation = t.eulerAngles();
  stateLayer.isSelected = controlItem && controlItem->ItemControl() == &imageTarget;
  stateLayer.active = imageTarget.activeSelf();
}

void SaveStep::SetStateLayer(const StateLayer& stateLayer, tv::GameObject& imageTarget) {
  auto* sr = imageTarget.getComponent<tv::SpriteRenderer>();
  if (sr) {
    sr->setSprite(stateLayer.Image);
    tv::Material& material = sr->material();
    tv::TexturePtr current = material.getTexture(tv::kMaskTex);
    const tv::Texture2D* recorded = stateLayer.mask.get();
    // Rewriting in place needs a mask that has no other holder and matches in size, format and
    // lack of mipmaps. A 512 by 512 mask facing a 1024 by 1024 record is replaced instead.
    if (recorded && heldOnlyBySlot(current) && current->width() == recorded->width() &&
        current->height() == recorded->height() && current->format() == tv::TextureFormat::RGBA32 &&
        !current->mipmaps()) {
      // Nobody else sees the layer's mask: rewriting it is the same as giving a new copy.
      current->copyFrom(*recorded);
      current->apply();
      // Linked only after the rewrite, so the link describes the pixels just written and the next
      // recording can share the copy.
      shares_.remember(current, stateLayer.mask);
    } else {
      // A record without a mask gives a null copy, which empties the slot.
      tv::TexturePtr copy = recorded ? copyMask(*recorded) : nullptr;
      shares_.remember(copy, stateLayer.mask);
      material.setTexture(tv::kMaskTex, std::move(copy));
      // Given back last, when the material's slot no longer refers to the old mask.
      masks_.recycle(std::move(current));
    }
  }
  tv::Transform& t = imageTarget.transform();
  t.setPosition(stateLayer.Position);
  t.setLocalScale(stateLayer.Scale);
  t.setEulerAngles(stateLayer.Rotation);
  imageTarget.setActive(stateLayer.active);
  if (stateLayer.isSelected && controlItem) controlItem->SetItemControl(&imageTarget);
}

}  // namespace tarvik
