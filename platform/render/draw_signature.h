// A fingerprint of everything a frame would draw: the screen, every enabled camera's view and
// every shown renderer with its place, look and pictures (their contents by version). Two
// frames with the same fingerprint draw the same pixels, so a window draws only frames whose
// fingerprint changed.
#pragma once

#include <cstdint>

namespace tv {

class World;

uint64_t drawSignature(const World& world);

}  // namespace tv
