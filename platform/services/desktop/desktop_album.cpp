#include "platform/services/desktop/desktop_album.h"

#include <system_error>

#include "platform/core/log.h"
#include "platform/io/file_io.h"
#include "platform/io/png_codec.h"
#include "platform/services/fake/fake_album.h"

namespace tv {

namespace {

bool endsWithPng(const std::string& name) {
  return name.size() >= 4 && name.compare(name.size() - 4, 4, ".png") == 0;
}

}  // namespace

std::optional<std::filesystem::path> DesktopAlbum::save(const Texture2D& picture,
                                                        const std::string& album,
                                                        const std::string& fileName) const {
  if (!isPlainFileName(album) || !isPlainFileName(fileName)) {
    logError("picture not saved: '" + album + "' / '" + fileName + "' is not a plain name");
    return std::nullopt;
  }
  const std::string name = endsWithPng(fileName) ? fileName : fileName + ".png";
  const std::filesystem::path dir = root_ / album;
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec || !std::filesystem::is_directory(dir, ec)) {
    logError("picture not saved: the album folder " + dir.string() + " cannot be made" +
             (ec ? ": " + ec.message() : std::string()));
    return std::nullopt;
  }
  const std::optional<std::vector<uint8_t>> png = encodePng(picture);
  if (!png) return std::nullopt;
  const std::filesystem::path path = freePathFor(dir, name);
  if (!writeFileAtomic(path, *png)) return std::nullopt;
  logInfo("picture saved to " + path.string());
  return path;
}

}  // namespace tv
