// An album in a plain folder: <pictures>/<album>/<file name>, written as PNG. A name that is
// already taken gets a number ("name_2.png", "name_3.png", ...) so no picture is lost.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/image/texture.h"

namespace tv {

class FakeAlbum {
 public:
  explicit FakeAlbum(std::filesystem::path picturesDir) : root_(std::move(picturesDir)) {}

  // The path written, or nullopt (logged) when the names are not plain names or the file
  // cannot be written; a failed write leaves no file behind.
  std::optional<std::filesystem::path> save(const Texture2D& picture, const std::string& album,
                                            const std::string& fileName);
  const std::filesystem::path& root() const { return root_; }
  // Counts a file written into the album elsewhere (on a worker thread).
  void record(const std::filesystem::path& file) { saved_.push_back(file); }
  // Every file written, in order.
  const std::vector<std::filesystem::path>& saved() const { return saved_; }

 private:
  std::filesystem::path root_;
  std::vector<std::filesystem::path> saved_;
};

}  // namespace tv
