/*
 * Saves a picture through saveToAlbumFolder under the album's own root and logs the path on
 * success only, since a failure has its cause logged there.
 */
#include "platform/services/desktop/desktop_album.h"

#include "platform/core/log.h"
#include "platform/services/album_folder.h"

namespace tv {

std::optional<std::filesystem::path> DesktopAlbum::save(const Texture2D& picture,
                                                        const std::string& album,
                                                        const std::string& fileName) const {
  const auto path = saveToAlbumFolder(root_, picture, album, fileName);
  if (path) logInfo("picture saved to " + path->string());
  return path;
}

}  // namespace tv
