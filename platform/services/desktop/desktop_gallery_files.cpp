/*
 * Collects the pictures of a folder and its albums as pairs of time and path, sorts them, cuts the
 * list to the limit and returns the paths. Failures are reported through error codes: one on an
 * entry drops that entry, one on the walk itself ends it and keeps what was found.
 */
#include "platform/services/desktop/desktop_gallery_files.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <system_error>
#include <utility>

namespace tv {

namespace {

// Entries directly in the folder have depth 0, so an album there is entered, while a folder inside
// an album has depth 1 and is not.
constexpr int kMaxDepth = 1;  // the folder and its albums

bool hidden(const std::filesystem::path& p) {
  const std::string name = p.filename().string();
  return !name.empty() && name.front() == '.';
}

}  // namespace

bool hasPictureExtension(const std::filesystem::path& file) {
  static constexpr std::array<const char*, 6> kExtensions = {".png", ".jpg", ".jpeg",
                                                             ".gif", ".bmp", ".webp"};
  std::string ext = file.extension().string();
  // tolower is undefined for negative values other than EOF, hence the unsigned char.
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return std::find(kExtensions.begin(), kExtensions.end(), ext) != kExtensions.end();
}

std::vector<std::filesystem::path> listPictures(const std::filesystem::path& folder, size_t limit) {
  using std::filesystem::directory_options;
  std::vector<std::pair<std::filesystem::file_time_type, std::filesystem::path>> found;
  std::error_code ec;
  std::filesystem::recursive_directory_iterator it(folder,
                                                   directory_options::skip_permission_denied, ec);
  const std::filesystem::recursive_directory_iterator end;
  for (; !ec && it != end; it.increment(ec)) {
    const std::filesystem::directory_entry& entry = *it;
    // A broken link or an unreadable entry is skipped, not the rest of the folder.
    std::error_code entryEc;
    const bool isDir = entry.is_directory(entryEc);
    // This must come before the loop's increment, which is what steps into the folder.
    if (isDir && (hidden(entry.path()) || it.depth() >= kMaxDepth)) it.disable_recursion_pending();
    if (isDir || hidden(entry.path())) continue;
    if (!entry.is_regular_file(entryEc) || !hasPictureExtension(entry.path())) continue;
    const auto time = entry.last_write_time(entryEc);
    if (!entryEc) found.emplace_back(time, entry.path());
  }
  std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
    return a.first != b.first ? a.first > b.first : a.second < b.second;
  });
  // Cutting after the sort keeps the newest: of 500 found with a limit of 200, the 300 oldest go.
  if (found.size() > limit) found.resize(limit);
  std::vector<std::filesystem::path> out;
  out.reserve(found.size());
  for (auto& f : found) out.push_back(std::move(f.second));
  return out;
}

}  // namespace tv
