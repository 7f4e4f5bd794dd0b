/*
 * Wraps saveToAlbumFolder so that a failed save also carries a reason, worked out afterwards from
 * the names and the target folder.
 */
#include "platform/io/write_problem.h"
#include "platform/services/album_folder.h"
#include "platform/services/gallery_service.h"

namespace tv {

SaveResult saveAlbumPicture(const std::filesystem::path& root, const Texture2D& picture,
                            const std::string& album, const std::string& fileName) {
  SaveResult out;
  out.path = saveToAlbumFolder(root, picture, album, fileName);
  if (out.path) return out;
  if (!isPlainFileName(album) || !isPlainFileName(fileName)) {
    out.problem = WriteProblem::failed;
    return out;
  }
  // About what the PNG takes at most: three bytes a pixel.
  const uint64_t bytes = static_cast<uint64_t>(picture.width()) * picture.height() * 3;
  // For a picture of 1920 x 1080 this asks about 6,220,800 bytes.
  out.problem = diagnoseWriteProblem(root / album, bytes);
  return out;
}

}  // namespace tv
