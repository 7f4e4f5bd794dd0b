/*
 * Finds image and text files under one root folder and keeps decoded textures in a map keyed by
 * full path. A relative path goes through resolve before the disk is touched. Single images go
 * through lookUp to cached; loadFolder lists the files the map lacks, decodes them as a batch,
 * adopts the results and reads the folder back. The batch decode never sees the map, so a caller
 * can run these steps itself with the decoding on another thread.
 */
#include "platform/io/resources.h"

#include <algorithm>
#include <cctype>
#include <system_error>

#include "platform/core/log.h"
#include "platform/core/parallel_for.h"
#include "platform/io/file_io.h"
#include "platform/io/image_loader.h"

namespace tv {

namespace {

// lookUp tries these in order, so 'a' finds a.png before a.jpg. Entries stay lower case because
// hasImageExtension lowers a file's extension before comparing.
constexpr const char* kImageExtensions[] = {".png", ".jpg", ".jpeg", ".gif", ".bmp", ".webp"};
// Below this many new files a folder is decoded on the calling thread.
constexpr size_t kParallelFrom = 8;
constexpr unsigned kMaxDecodeThreads = 4;

std::string lower(std::string s) {
  // tolower is undefined for most negative values, which a plain char may hold for non-ASCII
  // bytes; hence the unsigned char.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

std::vector<TexturePtr> decodeImageFiles(const std::vector<std::filesystem::path>& files) {
  std::vector<TexturePtr> out(files.size());
  const unsigned threads = files.size() >= kParallelFrom ? kMaxDecodeThreads : 1;
  // Each index writes its own slot of a vector sized beforehand, so the threads need no lock and
  // the results keep the order of files.
  parallelFor(files.size(), threads, [&](size_t i) { out[i] = loadImageFile(files[i]); });
  return out;
}

bool hasImageExtension(const std::filesystem::path& file) {
  const std::string ext = lower(file.extension().string());
  return std::find(std::begin(kImageExtensions), std::end(kImageExtensions), ext) !=
         std::end(kImageExtensions);
}

Resources::Resources(std::filesystem::path root) : root_(std::move(root)) {}

bool Resources::exists() const {
  std::error_code ec;
  return std::filesystem::is_directory(root_, ec);
}

std::optional<std::filesystem::path> Resources::resolve(const std::string& relPath) const {
  const std::filesystem::path rel(relPath);
  // An absolute rel would replace root_ in the join below. Any '..' part is refused, even in
  // 'a/../b', which would stay inside.
  bool escapes = rel.has_root_path();
  for (const auto& part : rel)
    if (part == "..") escapes = true;
  if (escapes) {
    logError("Resources: '" + relPath + "' is not a path inside the resources");
    return std::nullopt;
  }
  return root_ / rel;
}

TexturePtr Resources::cached(const std::filesystem::path& file) {
  if (auto it = textures_.find(file); it != textures_.end()) return it->second;
  // A file that fails is remembered as failed, so it is logged once, not at every refill.
  TexturePtr t = loadImageFile(file);
  textures_.emplace(file, t);
  return t;
}

std::vector<std::filesystem::path> Resources::imageFiles(const std::string& folder) const {
  const auto dir = resolve(folder);
  if (!dir) return {};
  std::error_code ec;
  std::vector<std::filesystem::path> files;
  for (std::filesystem::directory_iterator it(*dir, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code typeEc;
    // A separate error code lets an entry of unknown type be skipped without ending the walk,
    // which an error in ec would do.
    if (it->is_regular_file(typeEc) && hasImageExtension(it->path())) files.push_back(it->path());
  }
  // A missing folder contributes nothing; that is not an error.
  std::sort(files.begin(), files.end());
  return files;
}

std::vector<std::filesystem::path> Resources::undecodedInFolder(const std::string& folder) const {
  std::vector<std::filesystem::path> fresh;
  for (auto& f : imageFiles(folder))
    if (!textures_.count(f)) fresh.push_back(std::move(f));
  return fresh;
}

void Resources::adopt(const std::vector<std::filesystem::path>& files,
                      std::vector<TexturePtr> textures) {
  for (size_t i = 0; i < files.size() && i < textures.size(); ++i)
    textures_.emplace(files[i], std::move(textures[i]));
}

std::vector<TexturePtr> Resources::decodedInFolder(const std::string& folder) const {
  std::vector<TexturePtr> out;
  for (const auto& f : imageFiles(folder))
    if (auto it = textures_.find(f); it != textures_.end() && it->second) out.push_back(it->second);
  return out;
}

std::vector<TexturePtr> Resources::loadFolder(const std::string& folder) {
  // Failed files get a null entry too, so a second call on an unchanged folder decodes nothing.
  const std::vector<std::filesystem::path> fresh = undecodedInFolder(folder);
  adopt(fresh, decodeImageFiles(fresh));
  return decodedInFolder(folder);
}

std::optional<std::string> Resources::pathOf(const Texture2D& texture) const {
  // Failed entries hold null and cannot match the address of a texture. With root /r, the file
  // /r/a/b.png gives a/b.png.
  for (const auto& [file, t] : textures_)
    if (t.get() == &texture) return file.lexically_relative(root_).generic_string();
  return std::nullopt;
}

std::optional<std::string> Resources::loadText(const std::string& relPath) {
  const auto file = resolve(relPath);
  if (!file) return std::nullopt;
  const auto bytes = readFile(*file);
  if (!bytes) return std::nullopt;
  return std::string(bytes->begin(), bytes->end());
}

TexturePtr Resources::loadTexture(const std::string& relPath) {
  return lookUp(relPath, true);
}

TexturePtr Resources::loadTextureIfPresent(const std::string& relPath) {
  return lookUp(relPath, false);
}

TexturePtr Resources::lookUp(const std::string& relPath, bool logMissing) {
  const auto file = resolve(relPath);
  if (!file) return nullptr;
  std::error_code ec;
  if (hasImageExtension(*file) && std::filesystem::is_regular_file(*file, ec)) return cached(*file);
  for (const char* ext : kImageExtensions) {
    std::filesystem::path candidate = *file;
    // Appended, not replaced: 'v1.2' becomes v1.2.png, where replacing the extension would lose
    // the '.2'.
    candidate += ext;
    if (std::filesystem::is_regular_file(candidate, ec)) return cached(candidate);
  }
  if (logMissing) logError("Resources: no image '" + relPath + "' in '" + root_.string() + "'");
  return nullptr;
}

}  // namespace tv
