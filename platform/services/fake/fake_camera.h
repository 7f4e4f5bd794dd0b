// A camera that films a picture file, or a folder of pictures played in name order, one
// picture a frame. Pictures are decoded when they are first played, with the longest side
// at most kMaxSide, and kept while they fit kCacheBytes; pictures of another size than the
// first, or that cannot be decoded, are left out. With no source there is no camera.
// unplug() takes the device away as a pulled cable would: streams stop playing.
#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include "platform/services/camera_service.h"

namespace tv {

class FakeCamera : public CameraService {
 public:
  static constexpr int kMaxSide = 1920;
  static constexpr size_t kCacheBytes = size_t{256} << 20;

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
  // Pictures decoded so far.
  int picturesDecoded() const { return picturesDecoded_; }

 private:
  class Stream;
  // Lists the source and decodes up to its first usable picture, once; false when it has
  // none.
  bool findFirst() const;
  // Picture i as a frame (RGB24, the first picture's size), or nullptr when it is left out.
  TexturePtr frame(size_t i) const;

  std::filesystem::path source_;
  mutable bool listed_ = false;
  mutable std::vector<std::filesystem::path> files_;
  mutable std::vector<TexturePtr> cached_;
  mutable std::vector<bool> leftOut_;
  mutable size_t cachedBytes_ = 0;
  mutable int width_ = 0, height_ = 0;
  mutable int picturesDecoded_ = 0;
  bool unplugged_ = false;
  std::weak_ptr<Stream> current_;
  size_t nextFrame_ = 0;
  int streamsOpened_ = 0;
  int framesDelivered_ = 0;
};

}  // namespace tv
