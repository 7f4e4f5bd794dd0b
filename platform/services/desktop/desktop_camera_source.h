// Where a desktop camera stream's frames come from: a V4L2 device or picture files. A
// source is opened on the main thread (so the stream knows its size at once) and then read
// on the stream's capture thread.
#pragma once

#include <optional>
#include <string>

#include "platform/services/desktop/desktop_camera_frame.h"

namespace tv {

class FrameSource {
 public:
  enum class Read { frame, none, stopped, lost };

  virtual ~FrameSource() = default;
  // Frame size, known once opened.
  virtual int width() const = 0;
  virtual int height() const = 0;
  // On the capture thread, before the first read; false (logged) when streaming cannot begin.
  virtual bool begin() = 0;
  // Waits for the next frame, or until stopFd becomes readable (stopped). none: nothing
  // this time; lost: the device has gone.
  virtual Read read(CameraFrame& into, int stopFd) = 0;
  // On the capture thread, after the last read.
  virtual void end() = 0;
};

}  // namespace tv
