/*
 * Chooses where frames come from, picture files when a source path was given and the first capture
 * device otherwise, and wraps the choice in a stream. The caller owns that stream, while only a
 * weak reference is kept here. Through it pump, the next open and the destructor reach the stream
 * for as long as it lives.
 */
#include "platform/services/desktop/desktop_camera.h"

#include "platform/core/log.h"
#include "platform/services/desktop/desktop_camera_files.h"
#include "platform/services/desktop/desktop_camera_stream.h"
#include "platform/services/desktop/desktop_camera_v4l2.h"

namespace tv {

DesktopCamera::DesktopCamera(std::filesystem::path source) : source_(std::move(source)) {}

DesktopCamera::~DesktopCamera() {
  if (auto s = current_.lock()) s->stop();
}

bool DesktopCamera::hasDevice() const {
  if (!source_.empty()) return !PictureFileSource::picturesAt(source_).empty();
  return !V4l2Source::findDevice().empty();
}

std::shared_ptr<CameraStream> DesktopCamera::openDefault() {
  // One device, one stream: the earlier one lets it go first.
  if (auto earlier = current_.lock()) earlier->stop();
  // Cleared before the new source is tried, so a failed open leaves pump nothing to feed.
  current_.reset();

  std::unique_ptr<FrameSource> source;
  if (!source_.empty()) {
    source = PictureFileSource::open(source_);
  } else if (const std::string device = V4l2Source::findDevice(); !device.empty()) {
    source = V4l2Source::open(device);
  } else {
    logWarning("no camera: no video capture device is connected");
  }
  if (!source) return nullptr;
  auto stream = std::make_shared<DesktopCameraStream>(std::move(source));
  current_ = stream;
  return stream;
}

void DesktopCamera::pump() {
  if (auto s = current_.lock()) s->pump();
}

}  // namespace tv
