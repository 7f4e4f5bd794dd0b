// Why a file could not be written into a folder, in the words a person can act on, found
// by looking at the folder once a write has failed.
#pragma once

#include <cstdint>
#include <filesystem>

namespace tv {

enum class WriteProblem {
  none,
  notAFolder,   // the folder's place holds a file (or something else)
  notWritable,  // no permission, or a read-only file system
  diskFull,     // less room than the file needs
  failed,       // anything else
};

// The likeliest reason why writing about bytes bytes into folder (which may not exist yet)
// failed.
WriteProblem diagnoseWriteProblem(const std::filesystem::path& folder, uint64_t bytes);

const char* writeProblemName(WriteProblem p);

}  // namespace tv
