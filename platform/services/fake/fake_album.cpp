/*
 * Saves a picture below the root folder through saveToAlbumFolder and adds the path to saved_ only
 * when the write succeeded.
 */
#include "platform/services/fake/fake_album.h"

#include "platform/services/album_folder.h"

namespace tv {

std::optional<std::filesystem::path> FakeAlbum::save(const Texture2D& picture,
                                                     const std::string& album,
                                                     const std::string& fileName) {
  const auto path = saveToAlbumFolder(root_, picture, album, fileName);
  if (!path) return std::nullopt;
  saved_.push_back(*path);
  return path;
}

}  // namespace tv
