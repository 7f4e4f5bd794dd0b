/*
 * Plays picture files as if a camera had taken them. Opening finds the first picture that loads,
 * keeps it decoded and lets its size rule the stream. Reading then either delivers that one
 * picture once or steps through the folder in a loop at a fixed pace, loading the other files
 * again at each turn. Files that fail to load are marked and passed over from then on.
 */
#include "platform/services/desktop/desktop_camera_files.h"

#include <poll.h>

#include <algorithm>
#include <system_error>

#include "platform/core/log.h"
#include "platform/io/image_loader.h"
#include "platform/services/desktop/desktop_gallery_files.h"

namespace tv {

namespace {

// Waits up to ms for stopFd; true when it fired.
bool stopped(int stopFd, int ms) {
  pollfd p{stopFd, POLLIN, 0};
  // A poll error returns -1 and so counts as not stopped.
  return ::poll(&p, 1, ms) > 0;
}

}  // namespace

std::vector<std::filesystem::path> PictureFileSource::picturesAt(
    const std::filesystem::path& path) {
  std::error_code ec;
  if (std::filesystem::is_regular_file(path, ec)) return {path};
  std::vector<std::filesystem::path> out;
  for (std::filesystem::directory_iterator it(path, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code fileEc;
    if (it->is_regular_file(fileEc) && hasPictureExtension(it->path())) out.push_back(it->path());
  }
  std::sort(out.begin(), out.end());
  return out;
}

std::unique_ptr<PictureFileSource> PictureFileSource::open(const std::filesystem::path& path) {
  std::unique_ptr<PictureFileSource> s(new PictureFileSource());
  s->files_ = picturesAt(path);
  s->broken_.assign(s->files_.size(), false);
  for (size_t i = 0; i < s->files_.size(); ++i) {
    const TexturePtr t = loadImageFile(s->files_[i], kMaxSide);
    if (!t) {
      s->broken_[i] = true;
      continue;
    }
    frameFromTexture(*t, t->width(), t->height(), s->first_);
    s->firstIndex_ = i;
    // The loop starts at this picture, so its first frame is the one already decoded.
    s->next_ = i;
    return s;
  }
  logError("camera source " + path.string() + " holds no picture that can be loaded");
  return nullptr;
}

FrameSource::Read PictureFileSource::read(CameraFrame& into, int stopFd) {
  const size_t usable = static_cast<size_t>(std::count(broken_.begin(), broken_.end(), false));
  if (usable <= 1) {
    // A still: shown once, then the stream just waits to be stopped.
    if (!stillShown_) {
      stillShown_ = true;
      into = first_;
      return Read::frame;
    }
    return stopped(stopFd, 1000) ? Read::stopped : Read::none;
  }
  // The wait for a stop also sets the pace: 1000 / 15 gives 66 ms a frame.
  if (stopped(stopFd, 1000 / kFramesPerSecond)) return Read::stopped;
  for (size_t tries = 0; tries < files_.size(); ++tries) {
    const size_t i = next_;
    next_ = (next_ + 1) % files_.size();
    if (broken_[i]) continue;
    // Served from memory, so this picture is never marked broken and one round through the files
    // always finds a frame.
    if (i == firstIndex_) {
      into = first_;
      return Read::frame;
    }
    const TexturePtr t = loadImageFile(files_[i], kMaxSide);
    if (!t) {
      broken_[i] = true;  // logged once by the loader; skipped from now on
      continue;
    }
    frameFromTexture(*t, first_.width, first_.height, into);
    return Read::frame;
  }
  return Read::none;
}

}  // namespace tv
