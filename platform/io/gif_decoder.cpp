// GIF through giflib: the first frame only, and only that frame. A frame that cannot be
// decoded fails the file; nothing after it is tried, so the size that was checked is the
// size that is decoded. Interlaced frames arrive in four passes and are gathered whole (one
// byte a pixel) before their rows go on.
#include <gif_lib.h>

#include <algorithm>
#include <memory>

#include "platform/io/image_decoders.h"

namespace tv {

namespace {

// giflib's read callback: UserData is the PictureBytes handed to DGifOpen. giflib treats a count
// below length as a read error, so a file that ends early fails the call that needed the bytes.
int onRead(GifFileType* gif, GifByteType* out, int length) {
  auto* file = static_cast<PictureBytes*>(gif->UserData);
  return static_cast<int>(file->read(out, static_cast<size_t>(std::max(length, 0))));
}

struct Close {
  void operator()(GifFileType* gif) const { DGifCloseFile(gif, nullptr); }
};
using GifPtr = std::unique_ptr<GifFileType, Close>;

std::string failure(const GifFileType* gif) {
  const char* why = gif ? GifErrorString(gif->Error) : nullptr;
  return std::string("cannot decode the GIF: ") + (why ? why : "unknown error");
}

// Skips an extension's data; false on a read error.
bool skipExtension(GifFileType* gif, GifByteType* block) {
  // giflib sets block to null at the terminating empty sub-block, which ends the loop; an
  // extension without data starts out null.
  while (block)
    if (DGifGetExtensionNext(gif, &block) != GIF_OK) return false;
  return true;
}

}  // namespace

DecodeStatus decodeGif(PictureBytes& file, DecodedRows& rows) {
  // Sniffing has already read from the file, so the position is put back to the signature.
  file.seek(0);
  int error = 0;
  const GifPtr gif(DGifOpen(&file, onRead, &error));
  if (!gif) {
    const char* why = GifErrorString(error);
    return std::string("cannot decode the GIF: ") + (why ? why : "unknown error");
  }
  // Outside 0 to 255, so without a graphics control extension no palette entry becomes
  // transparent. If several precede the frame, the last one parsed wins.
  int transparent = NO_TRANSPARENT_COLOR;
  for (;;) {
    GifRecordType type = UNDEFINED_RECORD_TYPE;
    if (DGifGetRecordType(gif.get(), &type) != GIF_OK) return failure(gif.get());
    if (type == TERMINATE_RECORD_TYPE) return "the GIF file holds no image";
    if (type == EXTENSION_RECORD_TYPE) {
      int code = 0;
      GifByteType* block = nullptr;
      if (DGifGetExtension(gif.get(), &code, &block) != GIF_OK) return failure(gif.get());
      // block[0] is the sub-block's length and its data start at block + 1, so at least 4 bytes
      // must be there before they are parsed.
      if (code == GRAPHICS_EXT_FUNC_CODE && block && block[0] >= 4) {
        GraphicsControlBlock control{};
        if (DGifExtensionToGCB(block[0], block + 1, &control) == GIF_OK)
          transparent = control.TransparentColor;
      }
      if (!skipExtension(gif.get(), block)) return failure(gif.get());
      continue;
    }
    if (type == IMAGE_DESC_RECORD_TYPE) break;
    return "the GIF file is corrupt";
  }
  if (DGifGetImageDesc(gif.get()) != GIF_OK) return failure(gif.get());
  const GifImageDesc& frame = gif->Image;
  // The frame's own colour table takes precedence over the one shared by the whole file.
  const ColorMapObject* map = frame.ColorMap ? frame.ColorMap : gif->SColorMap;
  if (!map || !map->Colors) return "the GIF frame has no colour table";
  const int w = frame.Width, h = frame.Height;
  if (w <= 0 || h <= 0) return "the GIF frame is empty";
  const size_t width = static_cast<size_t>(w), height = static_cast<size_t>(h);
  // Only interlaced frames are held whole, at one byte a pixel: 20000 x 20000 takes 400,000,000
  // bytes and fits in 536,870,912, while 30000 x 20000 is refused. Other frames need just one line
  // of indices.
  if (frame.Interlace && width * height > kDecodeMemoryBytes)
    return tooLargeToDecode("the interlaced GIF frame is too large to decode");
  if (!rows.begin(w, h)) return "the GIF decodes to an unexpected size";

  Color32 palette[256];
  // A pixel index is a full byte and may lie beyond a short colour table, so all 256 entries are
  // filled. With 4 colours, indices 4 to 255 give black, opaque unless the index is the
  // transparent one.
  for (int i = 0; i < 256; ++i) {
    const bool listed = i < map->ColorCount;
    const GifColorType c = listed ? map->Colors[i] : GifColorType{0, 0, 0};
    palette[i] = {c.Red, c.Green, c.Blue, static_cast<uint8_t>(i == transparent ? 0 : 255)};
  }
  std::vector<Color32> line(width);
  auto emit = [&](const GifPixelType* indices) {
    for (size_t x = 0; x < width; ++x) line[x] = palette[indices[x]];
    rows.row(reinterpret_cast<const uint8_t*>(line.data()));
  };
  if (!frame.Interlace) {
    std::vector<GifPixelType> indices(width);
    for (size_t y = 0; y < height; ++y) {
      if (DGifGetLine(gif.get(), indices.data(), w) != GIF_OK) return failure(gif.get());
      emit(indices.data());
    }
    return {};
  }
  std::vector<GifPixelType> indices(width * height);
  // Start row and step of each interlace pass. A frame 10 rows high arrives as 0, 8, then 4, then
  // 2, 6, then 1, 3, 5, 7, 9.
  constexpr size_t kStart[] = {0, 4, 2, 1}, kStep[] = {8, 8, 4, 2};
  for (int pass = 0; pass < 4; ++pass)
    for (size_t y = kStart[pass]; y < height; y += kStep[pass])
      if (DGifGetLine(gif.get(), indices.data() + y * width, w) != GIF_OK)
        return failure(gif.get());
  // Rows must be handed over top to bottom, so none goes on until the last pass is in.
  for (size_t y = 0; y < height; ++y) emit(indices.data() + y * width);
  return {};
}

}  // namespace tv
