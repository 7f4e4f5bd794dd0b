/*
 * Turns a picture from a file or from memory into a texture along one path: the header is sniffed,
 * the output size is computed from it, and the decoder for the kind pushes rows through
 * DecodedRows, which shrinks them into place. With orientation 1 the rows land in the texture
 * itself; otherwise they go to a buffer and are then placed pixel by pixel. Failures leave through
 * refuse, which logs the cause and returns it without a texture. The load functions call the
 * decode functions and keep only the texture.
 */
#include "platform/io/image_loader.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

#include "platform/core/log.h"
#include "platform/io/file_io.h"
#include "platform/io/image_decoders.h"
#include "platform/io/image_sniff.h"

namespace tv {

namespace {

// Textures refuse longer sides.
constexpr int kMaxTextureSide = 16384;
// No supported file of an image within kMaxImagePixels comes near this.
constexpr uint64_t kMaxFileBytes = uint64_t{1} << 30;

// The source size stays 0 x 0 for refusals made before the header is known.
ImageLoad refuse(const std::string& label, ImageProblem problem, const std::string& why,
                 int sourceWidth = 0, int sourceHeight = 0) {
  logError("loadImage: '" + label + "': " + why);
  return {nullptr, problem, why, sourceWidth, sourceHeight};
}

// Output size with the longest side at most bound and at most kMaxLoadedPixels in all,
// aspect kept, never larger.
std::pair<int, int> boundedSize(int w, int h, int bound) {
  // Two limits multiply into one scale, the area being measured after the side limit. 4000 x 3000
  // with bound 1000 gives 0.25 and 1000 x 750. 16000 x 16000 with bound 16384 passes the side
  // limit, but its 256,000,000 pixels give sqrt(0.25) = 0.5 and 8000 x 8000.
  double s = 1;
  const int longest = std::max(w, h);
  if (longest > bound) s = static_cast<double>(bound) / longest;
  const double area = static_cast<double>(w) * h * s * s;
  if (area > kMaxLoadedPixels) s *= std::sqrt(kMaxLoadedPixels / area);
  if (s >= 1) return {w, h};
  // The lower clamp keeps thin pictures from vanishing: 10000 x 3 at bound 1000 has a height of
  // 0.3, which rounds to 0 and becomes 1.
  return {std::clamp(static_cast<int>(std::lround(w * s)), 1, w),
          std::clamp(static_cast<int>(std::lround(h * s)), 1, h)};
}

// Source pixel (top-down, stored size w x h) shown at display pixel (dx, dy) for an EXIF
// orientation.
std::pair<int, int> storedPixel(int orientation, int dx, int dy, int w, int h) {
  // From 5 on, dx runs along the stored height and dy along the stored width. With orientation 6
  // and 4 x 3 stored, the display is 3 x 4 and its top left pixel (0, 0) comes from (0, 2), the
  // stored bottom left.
  switch (orientation) {
    case 2:
      return {w - 1 - dx, dy};
    case 3:
      return {w - 1 - dx, h - 1 - dy};
    case 4:
      return {dx, h - 1 - dy};
    case 5:
      return {dy, dx};
    case 6:
      return {dy, h - 1 - dx};
    case 7:
      return {w - 1 - dy, h - 1 - dx};
    case 8:
      return {w - 1 - dy, dx};
    default:
      return {dx, dy};
  }
}

DecodeStatus decodeKind(PictureBytes& bytes, const ImageHeader& header, DecodedRows& rows) {
  switch (header.kind) {
    case ImageKind::jpeg:
      return decodeJpeg(bytes, rows);
    case ImageKind::png:
      return decodePng(bytes, rows);
    case ImageKind::gif:
      return decodeGif(bytes, rows);
    case ImageKind::webp:
      return decodeWebp(bytes, rows);
    case ImageKind::bmp:
      return decodeBmp(bytes, header, rows);
  }
  return "unknown kind";
}

ImageLoad decodeChecked(PictureBytes& bytes, int maxSide, const std::string& label,
                        const std::string& textureName) {
  const SniffResult sniff = sniffImage(bytes);
  if (!sniff.header) {
    // A known signature with a broken structure counts as damaged, an unknown one as no image.
    // Files have had this check in decodeImageFile; bytes in memory get it here first.
    const bool foreign = !imageKindOf(bytes.from(0, 16));
    return refuse(label, foreign ? ImageProblem::notAnImage : ImageProblem::damaged, sniff.error);
  }
  const ImageHeader& header = *sniff.header;
  // Orientations 5 to 8 swap the sides: 4000 x 3000 stored with orientation 6 is reported as 3000
  // x 4000.
  const bool turned = header.orientation >= 5;
  const int uprightW = turned ? header.height : header.width;
  const int uprightH = turned ? header.width : header.height;
  // Multiplied in 64 bits, since two int sides can overflow an int.
  if (static_cast<int64_t>(header.width) * header.height > kMaxImagePixels)
    return refuse(label, ImageProblem::tooLarge,
                  std::to_string(uprightW) + "x" + std::to_string(uprightH) + " is larger than " +
                      std::to_string(kMaxImagePixels / 1'000'000) + " megapixels",
                  uprightW, uprightH);

  const int bound = maxSide > 0 ? std::min(maxSide, kMaxTextureSide) : kMaxTextureSide;
  // Computed in stored orientation, the order in which rows arrive; the texture's sides are
  // swapped afterwards for turned pictures.
  const auto [sw, sh] = boundedSize(header.width, header.height, bound);
  const int tw = turned ? sh : sw, th = turned ? sw : sh;
  auto texture = std::make_shared<Texture2D>(tw, th, TextureFormat::RGBA32);
  texture->setName(textureName);
  const std::ptrdiff_t stride = static_cast<std::ptrdiff_t>(sw);
  // As stored, the rows go straight into the texture, bottom row last; turned or mirrored
  // pictures are gathered first and then placed.
  std::vector<Color32> stored;
  if (header.orientation != 1) stored.resize(static_cast<size_t>(sw) * static_cast<size_t>(sh));
  // The texture's rows lie bottom to top in memory, so the top row has the highest address and
  // each following row starts sw pixels before it, hence the negative stride.
  DecodedRows rows = header.orientation == 1 ? DecodedRows(sw, sh, texture->topDownRow(0), -stride)
                                             : DecodedRows(sw, sh, stored.data(), stride);
  if (const DecodeStatus status = decodeKind(bytes, header, rows); !status.ok()) {
    // The order matters: a failed read can reach the decoder looking like broken data, so
    // bytes.failed() is asked before the picture is called damaged.
    const ImageProblem problem = status.tooLarge  ? ImageProblem::tooLarge
                                 : bytes.failed() ? ImageProblem::unreadable
                                                  : ImageProblem::damaged;
    return refuse(label, problem, status.error, uprightW, uprightH);
  }
  // Checked even after an ok status, because rows that did not arrive would leave part of the
  // output unfilled.
  if (!rows.complete())
    return refuse(label, ImageProblem::damaged, "the picture ends early", uprightW, uprightH);

  if (header.orientation != 1) {
    // Walks the display pixels rather than the stored ones, so each texture pixel is written
    // exactly once.
    for (int y = 0; y < th; ++y) {
      Color32* line = texture->topDownRow(y);
      for (int x = 0; x < tw; ++x) {
        const auto [sx, sy] = storedPixel(header.orientation, x, y, sw, sh);
        line[x] =
            stored[static_cast<size_t>(sy) * static_cast<size_t>(sw) + static_cast<size_t>(sx)];
      }
    }
  }
  return {std::move(texture), ImageProblem::none, {}, uprightW, uprightH};
}

ImageLoad decode(PictureBytes& bytes, int maxSide, const std::string& label,
                 const std::string& textureName) {
  // Covers the texture, the gathering buffer and the decoder's own allocations. Other exceptions
  // pass through.
  try {
    return decodeChecked(bytes, maxSide, label, textureName);
  } catch (const std::bad_alloc&) {
    return refuse(label, ImageProblem::tooLarge, "out of memory");
  }
}

}  // namespace

ImageLoad decodeImageFile(const std::filesystem::path& path, int maxSide) {
  const std::string label = path.string();
  std::string why;
  const RegularFile file = RegularFile::open(path, why);
  if (!file) return refuse(label, ImageProblem::unreadable, why);
  // The file is read as it is decoded, never held whole (WebP and BMP aside).
  PictureBytes bytes(file.fd(), file.size());
  // Tested before the file size, so a huge file of another kind is reported as no image rather
  // than as too large. A read failure also leaves the kind unknown and is therefore told apart
  // first.
  if (!imageKindOf(bytes.from(0, 16))) {
    if (bytes.failed()) return refuse(label, ImageProblem::unreadable, "cannot read the file");
    return refuse(label, ImageProblem::notAnImage,
                  "not an image file (PNG, JPEG, GIF, BMP or WebP)");
  }
  if (file.size() > kMaxFileBytes)
    return refuse(label, ImageProblem::tooLarge,
                  "the file is too large (" + std::to_string(file.size()) + " bytes)");
  return decode(bytes, maxSide, label, path.stem().string());
}

ImageLoad decodeImageBytes(std::span<const uint8_t> bytes, int maxSide, const std::string& name) {
  const std::string label = name.empty() ? "image data" : name;
  if (bytes.size() > kMaxFileBytes)
    return refuse(label, ImageProblem::tooLarge,
                  "the data is too large (" + std::to_string(bytes.size()) + " bytes)");
  PictureBytes memory(bytes);
  return decode(memory, maxSide, label, name);
}

TexturePtr loadImageFile(const std::filesystem::path& path, int maxSide) {
  return decodeImageFile(path, maxSide).texture;
}

TexturePtr loadImageBytes(const std::vector<uint8_t>& bytes, int maxSide, const std::string& name) {
  return decodeImageBytes(bytes, maxSide, name).texture;
}

}  // namespace tv
