// The start of a frame that the next one may keep as it stands: the first camera's clear and
// the still sprites it draws first, under everything that changes. What they were made from
// is held here so that a frame can tell in one pass that none of it changed, without looking
// at the sprites: the transforms above them (against the world's log of changed objects),
// their materials' counts of changes and their pictures' and masks' versions. Whatever else
// their commands depend on (the camera's view, what it sees and in which order, the screen's
// size, which makes the frame cache forget its layers) the device checks itself.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "platform/core/math.h"
#include "platform/image/texture.h"
#include "platform/render/material.h"

namespace tv {

class Transform;
class World;

struct StillPrefix {
  uint64_t view = 0;  // the camera's view generation (another camera's is another)
  uint64_t sees = 0;  // the version of what it sees
  std::optional<Color> clear;
  size_t items = 0;     // the camera's first places it sees
  size_t commands = 0;  // the frame's first commands, which those and the clears made
  uint64_t logAt = 0;   // the world's log of changes as of the last frame that kept them

  // Empties the record: nothing is kept.
  void reset();
  bool empty() const { return items == 0; }
  // Notes what a kept sprite was made from (its object's transform, and those above it).
  void add(const Transform& t, const MaterialPtr& material, uint64_t materialChanges,
           const TexturePtr& picture, uint64_t pictureVersion, const TexturePtr& mask,
           uint64_t maskVersion);
  // Makes what add() noted ready for unchanged().
  void seal();
  // Whether nothing the sprites were made from changed in w since logAt.
  bool unchanged(const World& w) const;

 private:
  std::vector<const Transform*> transforms_;  // sorted, each once
  std::vector<std::pair<MaterialPtr, uint64_t>> materials_;
  std::vector<std::pair<TexturePtr, uint64_t>> textures_;
};

}  // namespace tv
