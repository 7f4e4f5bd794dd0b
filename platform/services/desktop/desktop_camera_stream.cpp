/*
 * Runs a frame source on a capture thread and carries its newest frame to a texture on the main
 * thread. The capture loop swaps each frame into the slot and pump swaps it out, so a frame not
 * fetched in time is replaced by the next, and the lock covers a swap but no copying of pixels.
 * Stopping wakes a waiting read through the eventfd and joins the thread. Once the source is lost
 * the stream cannot be started again.
 */
#include "platform/services/desktop/desktop_camera_stream.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "platform/core/log.h"

namespace tv {

DesktopCameraStream::DesktopCameraStream(std::unique_ptr<FrameSource> source)
    : source_(std::move(source)),
      width_(source_->width()),
      height_(source_->height()),
      texture_(std::make_shared<Texture2D>(width_, height_, TextureFormat::RGB24)) {
  texture_->setName("cameraStream");
  texture_->apply();
  wakeFd_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  if (wakeFd_ < 0)
    logError(std::string("camera stream cannot be stopped promptly: ") + std::strerror(errno));
}

DesktopCameraStream::~DesktopCameraStream() {
  // The thread uses the source and wakeFd_, so it must be joined before either goes.
  stop();
  if (wakeFd_ >= 0) ::close(wakeFd_);
}

void DesktopCameraStream::start() {
  if (thread_.joinable() || lost_ || wakeFd_ < 0) return;
  // A stop left in the wake-up counter would end the new thread at once.
  uint64_t drained = 0;
  // The descriptor does not block, so the read fails once the counter is zero and the loop ends.
  while (::read(wakeFd_, &drained, sizeof drained) > 0) {
  }
  running_ = true;
  thread_ = std::thread([this] { capture(); });
}

void DesktopCameraStream::stop() {
  // A thread that ended by itself after a loss is still joinable and is joined here too.
  if (!thread_.joinable()) return;
  const uint64_t one = 1;
  if (::write(wakeFd_, &one, sizeof one) < 0)
    logWarning(std::string("camera stream wake-up failed: ") + std::strerror(errno));
  thread_.join();
  running_ = false;
}

bool DesktopCameraStream::isPlaying() const {
  return running_ && !lost_;
}

void DesktopCameraStream::capture() {
  if (!source_->begin()) {
    lost_ = true;
    return;
  }
  CameraFrame frame;
  for (;;) {
    const FrameSource::Read r = source_->read(frame, wakeFd_);
    if (r == FrameSource::Read::stopped) break;
    if (r == FrameSource::Read::lost) {
      lost_ = true;
      break;
    }
    if (r != FrameSource::Read::frame) continue;
    std::lock_guard lock(slotMutex_);
    std::swap(slot_, frame);
    fresh_ = true;
  }
  source_->end();
}

bool DesktopCameraStream::pump() {
  {
    std::unique_lock lock(slotMutex_, std::try_to_lock);
    if (!lock.owns_lock() || !fresh_) return false;
    std::swap(slot_, mainFrame_);
    fresh_ = false;
  }
  if (!copyFrameToTexture(mainFrame_, *texture_)) return false;
  texture_->apply();
  return true;
}

}  // namespace tv
