// EXIF blocks (from the TIFF header on) through the orientation reader.
#include <cstddef>
#include <cstdint>

#include "platform/io/exif_orientation.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const int orientation = tv::exifOrientation({data, size});
  if (orientation < 1 || orientation > 8) __builtin_trap();
  return 0;
}
