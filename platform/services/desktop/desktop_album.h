// The desktop's photo album: <pictures folder>/<album>/, made when missing. Pictures are
// written as PNG, atomically, so a failed write leaves no partial file; a name already
// taken gets a number beside it ("name_2.png", ...) so no earlier picture is lost.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/image/texture.h"

namespace tv {

class DesktopAlbum {
 public:
  explicit DesktopAlbum(std::filesystem::path picturesDir) : root_(std::move(picturesDir)) {}

  // The file written, or nullopt (logged once with its cause) when the names are not plain
  // names, the folder cannot be made, the picture cannot be encoded or the file cannot be
  // written. A name that does not end in ".png" gets it added: the file is always a PNG.
  std::optional<std::filesystem::path> save(const Texture2D& picture, const std::string& album,
                                            const std::string& fileName) const;
  const std::filesystem::path& root() const { return root_; }

 private:
  std::filesystem::path root_;
};

}  // namespace tv
