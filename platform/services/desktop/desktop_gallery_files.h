// The pictures the gallery picker offers: image files in the user's pictures folder and its
// folders (albums) one level down, newest first.
#pragma once

#include <cstddef>
#include <filesystem>
#include <vector>

namespace tv {

// Whether the file name has the extension of a picture the app can load.
bool hasPictureExtension(const std::filesystem::path& file);

// Up to limit pictures, newest first (by modification time, then by path). Hidden files
// and folders are left out; folders that cannot be read are skipped.
std::vector<std::filesystem::path> listPictures(const std::filesystem::path& folder, size_t limit);

}  // namespace tv
