// Frames from a V4L2 camera through libv4l2, which converts whatever the device delivers
// into RGB24. Memory-mapped streaming where the driver offers it, plain reads otherwise.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/services/desktop/desktop_camera_source.h"

namespace tv {

class V4l2Source : public FrameSource {
 public:
  // The first video capture device among /dev/video0 to /dev/video63, or "" when none.
  static std::string findDevice();
  // The device at its default size, delivering RGB24; nullptr (logged) when it cannot be
  // opened or will not give RGB24.
  static std::unique_ptr<V4l2Source> open(const std::string& device);

  ~V4l2Source() override;
  V4l2Source(const V4l2Source&) = delete;
  V4l2Source& operator=(const V4l2Source&) = delete;

  int width() const override { return width_; }
  int height() const override { return height_; }
  bool begin() override;
  Read read(CameraFrame& into, int stopFd) override;
  void end() override;

 private:
  struct Buffer {
    void* start = nullptr;
    size_t length = 0;
  };
  V4l2Source(std::string device, int fd) : device_(std::move(device)), fd_(fd) {}
  bool startStreaming();
  Read dequeue(CameraFrame& into);
  Read readOnce(CameraFrame& into);
  void copyOut(const uint8_t* data, size_t bytes, CameraFrame& into) const;

  std::string device_;
  int fd_ = -1;
  int width_ = 0, height_ = 0, stride_ = 0;
  size_t imageSize_ = 0;
  bool streaming_ = false;
  int failures_ = 0;
  std::vector<Buffer> buffers_;
  std::vector<uint8_t> readBuffer_;
};

}  // namespace tv
