// Whole-file reads and crash-safe writes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace tv {

// Writes bytes to a temporary file in the same folder, flushes it to disk and renames it
// over path, so readers see either the old or the new content. On failure nothing partial
// remains, the old file is untouched and the cause is logged once.
bool writeFileAtomic(const std::filesystem::path& path, const std::vector<uint8_t>& bytes);

// The whole file, or nullopt (logged) when it cannot be read.
std::optional<std::vector<uint8_t>> readFile(const std::filesystem::path& path);

}  // namespace tv
