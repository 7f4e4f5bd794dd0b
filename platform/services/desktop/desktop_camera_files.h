// Frames from picture files standing in for a camera (--camera-source): one picture shown
// as a still stream, or a folder of pictures played in name order as a loop.
#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include "platform/services/desktop/desktop_camera_source.h"

namespace tv {

class PictureFileSource : public FrameSource {
 public:
  static constexpr int kMaxSide = 1920;
  static constexpr int kFramesPerSecond = 15;

  // The pictures at path in play order: path itself when it is a file, else the pictures
  // directly in the folder by name.
  static std::vector<std::filesystem::path> picturesAt(const std::filesystem::path& path);
  // A source whose size is that of the first picture that loads; nullptr (logged) when none
  // does.
  static std::unique_ptr<PictureFileSource> open(const std::filesystem::path& path);

  int width() const override { return first_.width; }
  int height() const override { return first_.height; }
  bool begin() override { return true; }
  Read read(CameraFrame& into, int stopFd) override;
  void end() override {}

 private:
  PictureFileSource() = default;

  std::vector<std::filesystem::path> files_;
  std::vector<bool> broken_;
  CameraFrame first_;
  size_t firstIndex_ = 0;
  size_t next_ = 0;
  bool stillShown_ = false;
};

}  // namespace tv
