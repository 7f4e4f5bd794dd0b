/*
 * Turns a picture into a PNG file inside an album folder, refusing names that could lead out of
 * the root before anything touches the disk. The folder is made first, then the picture is encoded
 * in memory, and only a successful encoding is handed to writeNewFile, whose result is returned as
 * it is. A picture that cannot be encoded therefore leaves the folder behind but no file.
 */
#include "platform/services/album_folder.h"

#include <system_error>
#include <vector>

#include "platform/core/log.h"
#include "platform/io/file_io.h"
#include "platform/io/png_codec.h"

namespace tv {

namespace {

bool endsWithPng(const std::string& name) {
  return name.size() >= 4 && name.compare(name.size() - 4, 4, ".png") == 0;
}

}  // namespace

bool isPlainFileName(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  // The length 3 keeps the NUL in the search set; without it the string would end after the
  // backslash.
  return name.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

std::optional<std::filesystem::path> saveToAlbumFolder(const std::filesystem::path& root,
                                                       const Texture2D& picture,
                                                       const std::string& album,
                                                       const std::string& fileName) {
  if (!isPlainFileName(album) || !isPlainFileName(fileName)) {
    logError("picture not saved: '" + album + "' / '" + fileName + "' is not a plain name");
    return std::nullopt;
  }
  const std::string name = endsWithPng(fileName) ? fileName : fileName + ".png";
  const std::filesystem::path dir = root / album;
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec || !std::filesystem::is_directory(dir, ec)) {
    logError("picture not saved: the album folder " + dir.string() + " cannot be made" +
             (ec ? ": " + ec.message() : std::string()));
    return std::nullopt;
  }
  const std::optional<std::vector<uint8_t>> png = encodePng(picture);
  if (!png) return std::nullopt;
  return writeNewFile(dir, name, *png);
}

}  // namespace tv
