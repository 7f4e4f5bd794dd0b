// The desktop's camera: the first V4L2 capture device at its default size (any format
// libv4l2 converts to RGB24), or picture files standing in for one (--camera-source). Each
// stream reads frames on its own capture thread, which leaves the latest frame in a slot;
// pump(), on the main thread before each frame, moves it into the stream's texture without
// ever waiting for the capture thread. Opening a stream stops the earlier one; a device
// that goes away stops its stream playing.
#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include "platform/services/camera_service.h"

namespace tv {

class DesktopCameraStream;

class DesktopCamera : public CameraService {
 public:
  // source: a picture or a folder of pictures to film instead of a device; empty for the
  // device.
  explicit DesktopCamera(std::filesystem::path source = {});
  ~DesktopCamera() override;

  bool hasDevice() const override;
  std::shared_ptr<CameraStream> openDefault() override;
  void pump() override;

 private:
  std::filesystem::path source_;
  std::weak_ptr<DesktopCameraStream> current_;
};

}  // namespace tv
