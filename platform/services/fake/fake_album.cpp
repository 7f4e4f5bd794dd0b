#include "platform/services/fake/fake_album.h"

#include <system_error>

#include "platform/core/log.h"
#include "platform/io/file_io.h"
#include "platform/io/png_codec.h"

namespace tv {

bool isPlainFileName(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  return name.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

std::filesystem::path freePathFor(const std::filesystem::path& dir, const std::string& name) {
  std::filesystem::path candidate = dir / name;
  std::error_code ec;
  if (!std::filesystem::exists(candidate, ec)) return candidate;
  const std::filesystem::path plain(name);
  const std::string stem = plain.stem().string();
  const std::string ext = plain.extension().string();
  for (int n = 2;; ++n) {
    candidate = dir / (stem + "_" + std::to_string(n) + ext);
    if (!std::filesystem::exists(candidate, ec)) return candidate;
  }
}

std::optional<std::filesystem::path> FakeAlbum::save(const Texture2D& picture,
                                                     const std::string& album,
                                                     const std::string& fileName) {
  if (!isPlainFileName(album) || !isPlainFileName(fileName)) {
    logError("album save refused: '" + album + "' / '" + fileName + "' is not a plain name");
    return std::nullopt;
  }
  const std::filesystem::path dir = root_ / album;
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) {
    logError("album folder " + dir.string() + " cannot be made: " + ec.message());
    return std::nullopt;
  }
  const std::optional<std::vector<uint8_t>> png = encodePng(picture);
  if (!png) {
    logError("album save of " + fileName + ": the picture cannot be encoded");
    return std::nullopt;
  }
  const std::filesystem::path path = freePathFor(dir, fileName);
  if (!writeFileAtomic(path, *png)) return std::nullopt;
  saved_.push_back(path);
  return path;
}

}  // namespace tv
