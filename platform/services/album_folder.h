// Pictures saved as PNG files into a named album folder under a root folder, as both the
// desktop album and the scripted one keep them.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/image/texture.h"

namespace tv {

// A name usable as one file or folder: not empty, not "." or "..", no path separator, no NUL.
bool isPlainFileName(const std::string& name);

struct SaveResult;

// saveToAlbumFolder, with the reason when it fails; safe on any thread.
SaveResult saveAlbumPicture(const std::filesystem::path& root, const Texture2D& picture,
                            const std::string& album, const std::string& fileName);

// Writes picture as root/album/fileName (".png" added when missing) atomically, never over an
// earlier picture: a taken name gets a numbered one, claimed at the moment the file appears,
// so saves from several processes at once each keep their own file. Plain names only; the album
// folder is made when missing. The path written, or nullopt with the cause logged once.
std::optional<std::filesystem::path> saveToAlbumFolder(const std::filesystem::path& root,
                                                       const Texture2D& picture,
                                                       const std::string& album,
                                                       const std::string& fileName);

}  // namespace tv
