// The orientation tag of a photo's EXIF data.
#pragma once

#include <cstdint>
#include <span>

namespace tv {

// Orientation 1..8 from IFD0 of an EXIF block, given from its TIFF header on; 1 (as
// stored) when the tag is absent, out of range or the block is malformed.
int exifOrientation(std::span<const uint8_t> tiff);

}  // namespace tv
