// The app's read-only resource folders: textures and text files under one root.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/image/texture.h"

namespace tv {

// Paths are relative to the root, with '/' between folders. Textures are decoded once and
// kept for the life of the object; a file that fails to decode is logged once and not tried
// again. Use from one thread.
class Resources {
 public:
  explicit Resources(std::filesystem::path root);

  // Every image file directly in the folder (PNG, JPEG, GIF, BMP, WebP by extension),
  // each named after its file stem, in file-name order. A missing or empty folder gives
  // an empty list; files that fail to decode are left out (logged). Folders with many
  // new files are decoded on a few threads.
  std::vector<TexturePtr> loadFolder(const std::string& folder);
  // The same pictures as loadFolder, but only those decoded so far: nothing is decoded.
  std::vector<TexturePtr> decodedInFolder(const std::string& folder) const;
  // The folder's image files in file-name order; nothing for a folder outside the root.
  std::vector<std::filesystem::path> imageFiles(const std::string& folder) const;
  // The image files of the folder that loadFolder would decode now (in file-name order).
  std::vector<std::filesystem::path> undecodedInFolder(const std::string& folder) const;
  // Takes pictures decoded elsewhere (decodeImageFiles, on any thread) into the cache;
  // textures[i] is files[i]'s, nullptr for one that failed. A file decoded meanwhile keeps
  // the texture it has, so that everything holding it holds the same picture.
  void adopt(const std::vector<std::filesystem::path>& files, std::vector<TexturePtr> textures);
  // A text file's content; nullopt (logged) when it cannot be read.
  std::optional<std::string> loadText(const std::string& relPath);
  // One image, by path with or without its extension; nullptr (logged) when missing.
  TexturePtr loadTexture(const std::string& relPath);
  // The same, for a path that may well be gone: nullptr without a word when there is no such
  // image (a path outside the root, or a file that does not decode, is still logged).
  TexturePtr loadTextureIfPresent(const std::string& relPath);
  // The path (relative to the root, '/' between folders, extension included) of a texture
  // these resources loaded, which loadTexture takes back; nullopt for any other texture.
  std::optional<std::string> pathOf(const Texture2D& texture) const;
  // Whether the root is a folder.
  bool exists() const;
  const std::filesystem::path& root() const { return root_; }

 private:
  // The full path of relPath under the root, or nullopt (logged) when relPath would leave
  // it (absolute, or through "..").
  std::optional<std::filesystem::path> resolve(const std::string& relPath) const;
  TexturePtr cached(const std::filesystem::path& file);

  TexturePtr lookUp(const std::string& relPath, bool logMissing);

  std::filesystem::path root_;
  std::map<std::filesystem::path, TexturePtr> textures_;
};

// Whether a file name has one of the image extensions Resources loads (case ignored).
bool hasImageExtension(const std::filesystem::path& file);

// Decodes the files (each at its own size; failures logged and given as nullptr) on a few
// threads. Touches no Resources: safe on any thread.
std::vector<TexturePtr> decodeImageFiles(const std::vector<std::filesystem::path>& files);

}  // namespace tv
