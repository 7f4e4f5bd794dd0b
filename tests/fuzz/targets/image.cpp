// Picture files through the header check and the decoders of every format, bounded as the
// app loads its editing copies.
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/core/log.h"
#include "platform/io/image_loader.h"
#include "platform/io/image_sniff.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  tv::setLogQuiet(true);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> file(data, size);
  const tv::SniffResult sniff = tv::sniffImage(file);
  const tv::ImageLoad load = tv::decodeImageBytes(file, 512);
  // A picture that decodes had a sound header, of the size the result says.
  if (load.texture && (!sniff.header || load.sourceWidth <= 0 || load.texture->width() > 512 ||
                       load.texture->height() > 512))
    __builtin_trap();
  tv::clearLoggedLines();
  return 0;
}
