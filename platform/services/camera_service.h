// The device camera as a live stream of frames.
#pragma once

#include <memory>

#include "platform/image/texture.h"

namespace tv {

class CameraStream {
 public:
  virtual ~CameraStream() = default;

  virtual void start() = 0;
  virtual void stop() = 0;
  // Delivering frames: started and the device still there.
  virtual bool isPlaying() const = 0;
  // Size of the frames in pixels.
  virtual int width() const = 0;
  virtual int height() const = 0;
  // The latest frame. The same texture for the stream's whole life, so a material can show
  // it; its pixels change on the main thread, between frames.
  virtual TexturePtr texture() const = 0;
};

class CameraService {
 public:
  virtual ~CameraService() = default;

  // Whether a camera is there to open.
  virtual bool hasDevice() const = 0;
  // A stream of the default device at its default size, not yet started; nullptr (logged)
  // when there is no camera. Opening a stream stops any earlier one of this service.
  virtual std::shared_ptr<CameraStream> openDefault() = 0;
  // Called by the host once a frame, before the frame, on the main thread: moves the latest
  // captured frame of every playing stream into its texture.
  virtual void pump() = 0;
};

}  // namespace tv
