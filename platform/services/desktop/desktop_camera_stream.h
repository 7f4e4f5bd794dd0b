// One live stream of a desktop camera: a frame source read on a capture thread, the latest
// frame handed over through a slot the main thread never waits for.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/services/camera_service.h"
#include "platform/services/desktop/desktop_camera_frame.h"
#include "platform/services/desktop/desktop_camera_source.h"

namespace tv {

class DesktopCameraStream : public CameraStream {
 public:
  explicit DesktopCameraStream(std::unique_ptr<FrameSource> source);
  ~DesktopCameraStream() override;
  DesktopCameraStream(const DesktopCameraStream&) = delete;
  DesktopCameraStream& operator=(const DesktopCameraStream&) = delete;

  void start() override;
  // Stops the capture thread (at once: it is woken) and keeps the last frame shown.
  void stop() override;
  bool isPlaying() const override;
  int width() const override { return width_; }
  int height() const override { return height_; }
  TexturePtr texture() const override { return texture_; }

  // On the main thread: moves a new frame, if one is waiting and the slot is free, into the
  // texture. True when the texture changed.
  bool pump();

 private:
  void capture();

  std::unique_ptr<FrameSource> source_;
  int width_, height_;
  TexturePtr texture_;
  std::thread thread_;
  int wakeFd_ = -1;
  std::atomic<bool> running_{false};
  std::atomic<bool> lost_{false};

  std::mutex slotMutex_;
  CameraFrame slot_;
  bool fresh_ = false;
  CameraFrame mainFrame_;  // the main thread's copy, swapped with the slot
};

}  // namespace tv
