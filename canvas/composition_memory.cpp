/*
 * Adds up texture memory by walking the background, the layer pool and the history into one Tally,
 * which drops repeats by address. Both public functions use that same walk, so the room check and
 * the reported total agree on what is held.
 */
#include "canvas/composition_memory.h"

#include <unordered_set>

#include "canvas/create_layer.h"
#include "canvas/image.h"
#include "canvas/mask.h"
#include "canvas/save_step.h"
#include "platform/render/renderers.h"
#include "platform/scene/game_object.h"

namespace tarvik {

namespace {

size_t textureBytes(const tv::Texture2D& t) {
  return static_cast<size_t>(t.width()) * static_cast<size_t>(t.height()) * sizeof(tv::Color32);
}

// Visits each texture the composition holds once.
class Tally {
 public:
  void add(const tv::Texture2D* t) {
    // The insert reports true only for a texture not seen before, so a picture shared by two
    // layers and a history step adds its bytes once.
    if (t && seen_.insert(t).second) bytes_ += textureBytes(*t);
  }
  void addLayer(const tv::GameObject& layer) {
    const auto* sr = layer.getComponent<tv::SpriteRenderer>();
    if (sr && sr->sprite()) add(sr->sprite()->texture().get());
    if (const auto* image = layer.getComponent<Image>()) add(image->mask().get());
  }
  bool holds(const tv::Texture2D* t) const { return seen_.count(t) != 0; }
  size_t bytes() const { return bytes_; }

 private:
  std::unordered_set<const tv::Texture2D*> seen_;
  size_t bytes_ = 0;
};

Tally tally(const tv::GameObject* mainBG, const CreateLayer& layers, const SaveStep& history) {
  Tally t;
  if (mainBG) t.addLayer(*mainBG);
  for (const tv::Handle<tv::GameObject>& h : layers.listLayer)
    if (const tv::GameObject* go = h.get()) t.addLayer(*go);
  // History records hold their own references, so a picture or mask no layer uses any more still
  // counts while a step keeps it.
  for (const std::vector<StateLayer>& step : history.listSave)
    for (const StateLayer& record : step) {
      if (record.Image) t.add(record.Image->texture().get());
      t.add(record.mask.get());
    }
  return t;
}

}  // namespace

size_t compositionBytes(const tv::GameObject* mainBG, const CreateLayer& layers,
                        const SaveStep& history) {
  return tally(mainBG, layers, history).bytes();
}

LayerRoom roomForLayer(const tv::GameObject* mainBG, const CreateLayer& layers,
                       const SaveStep& history, const tv::Texture2D& picture, size_t budget) {
  const Tally t = tally(mainBG, layers, history);
  LayerRoom room;
  room.held = t.bytes();
  room.added = 2 * maskBytes(defaultMaskSize(picture.width(), picture.height())) +
               (t.holds(&picture) ? 0 : textureBytes(picture));
  // The order matters with unsigned sizes: budget - held would wrap to a huge number if held were
  // larger. With budget 1000 and held 900, an added 150 fails against the remaining 100.
  room.fits = room.held <= budget && room.added <= budget - room.held;
  return room;
}

}  // namespace tarvik
