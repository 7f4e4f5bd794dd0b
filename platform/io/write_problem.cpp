#include "platform/io/write_problem.h"

#include <sys/statvfs.h>
#include <unistd.h>

#include <system_error>

namespace tv {

namespace {

// Room that a file system keeps for itself and its bookkeeping beyond the file's bytes.
constexpr uint64_t kSlack = 64 * 1024;

}  // namespace

WriteProblem diagnoseWriteProblem(const std::filesystem::path& folder, uint64_t bytes) {
  std::error_code ec;
  // The deepest part of the path that exists is where the write had to happen.
  std::filesystem::path at = folder.empty() ? std::filesystem::path(".") : folder;
  while (!std::filesystem::exists(at, ec) && at.has_parent_path() && at != at.parent_path())
    at = at.parent_path();
  if (!std::filesystem::is_directory(at, ec)) return WriteProblem::notAFolder;
  struct statvfs fs {};
  if (::statvfs(at.c_str(), &fs) == 0) {
    if (fs.f_flag & ST_RDONLY) return WriteProblem::notWritable;
    const uint64_t room = static_cast<uint64_t>(fs.f_bavail) * fs.f_frsize;
    if (room < bytes + kSlack) return WriteProblem::diskFull;
  }
  if (::access(at.c_str(), W_OK | X_OK) != 0) return WriteProblem::notWritable;
  return WriteProblem::failed;
}

const char* writeProblemName(WriteProblem p) {
  switch (p) {
    case WriteProblem::none:
      return "none";
    case WriteProblem::notAFolder:
      return "notAFolder";
    case WriteProblem::notWritable:
      return "notWritable";
    case WriteProblem::diskFull:
      return "diskFull";
    case WriteProblem::failed:
      return "failed";
  }
  return "failed";
}

}  // namespace tv
