// A camera that films a picture file, or a folder of pictures played in name order, one
// picture a frame. With no source there is no camera. unplug() takes the device away as a
// pulled cable would: streams stop playing.
#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include "platform/services/camera_service.h"

namespace tv {

class FakeCamera : public CameraService {
 public:
  explicit FakeCamera(std::filesystem::path source = {}) : source_(std::move(source)) {}

  bool hasDevice() const override;
  std::shared_ptr<CameraStream> openDefault() override;
  void pump() override;

  // --- control
  void unplug();

  // --- record
  int streamsOpened() const { return streamsOpened_; }
  // Frames handed to streams so far.
  int framesDelivered() const { return framesDelivered_; }

 private:
  class Stream;
  // Loads the source once; false when it gives no picture.
  bool loadFrames() const;

  std::filesystem::path source_;
  mutable bool loaded_ = false;
  mutable std::vector<TexturePtr> frames_;  // RGB24, all of the first picture's size
  bool unplugged_ = false;
  std::weak_ptr<Stream> current_;
  size_t nextFrame_ = 0;
  int streamsOpened_ = 0;
  int framesDelivered_ = 0;
};

}  // namespace tv
