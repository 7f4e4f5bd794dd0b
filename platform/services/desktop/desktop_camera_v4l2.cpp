/*
 * Finds a video capture device and reads RGB24 frames from it through libv4l2. Opening settles the
 * frame size and the stride; begin then prefers streaming, where the driver fills mapped buffers
 * that are dequeued, copied and queued again, and falls back to plain reads when that cannot be
 * set up. Each read waits on the device and the stop descriptor together and reports a frame,
 * nothing, a stop or a loss. The end step undoes the streaming and may run more than once.
 */
#include "platform/services/desktop/desktop_camera_v4l2.h"

#include <fcntl.h>
#include <libv4l2.h>
#include <linux/videodev2.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/core/log.h"

namespace tv {

namespace {

// Repeats a request that a signal interrupted, so callers see EINTR neither as a failure nor as a
// result.
int xioctl(int fd, unsigned long request, void* arg) {
  int r;
  do {
    r = v4l2_ioctl(fd, request, arg);
  } while (r == -1 && errno == EINTR);
  return r;
}

// A node that captures video (not a metadata node or an output).
bool capturesVideo(const v4l2_capability& cap) {
  // With V4L2_CAP_DEVICE_CAPS set, capabilities describes the whole physical device and
  // device_caps this node alone, so a metadata node beside a camera is told apart by the latter.
  const uint32_t caps =
      (cap.capabilities & V4L2_CAP_DEVICE_CAPS) ? cap.device_caps : cap.capabilities;
  return (caps & V4L2_CAP_VIDEO_CAPTURE) && (caps & (V4L2_CAP_STREAMING | V4L2_CAP_READWRITE));
}

// Consecutive failed reads after which the device counts as gone.
constexpr int kMaxFailures = 30;

// Errors that mean the device itself is gone; dequeue treats others as a frame missed.
bool deviceGone(int e) {
  return e == ENODEV || e == EIO || e == ENXIO || e == EBADF;
}

}  // namespace

std::string V4l2Source::findDevice() {
  // Numbers may have gaps, so a missing node is passed over and does not end the search.
  for (int i = 0; i < 64; ++i) {
    const std::string path = "/dev/video" + std::to_string(i);
    if (::access(path.c_str(), F_OK) != 0) continue;
    // Plain open: only asking what the device is, without libv4l2's set-up.
    const int fd = ::open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    v4l2_capability cap{};
    int r;
    do {
      r = ::ioctl(fd, VIDIOC_QUERYCAP, &cap);
    } while (r == -1 && errno == EINTR);
    ::close(fd);
    if (r == 0 && capturesVideo(cap)) return path;
  }
  return {};
}

std::unique_ptr<V4l2Source> V4l2Source::open(const std::string& device) {
  const int fd = v4l2_open(device.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    logError("camera " + device + " cannot be opened: " + std::strerror(errno));
    return nullptr;
  }
  // The source takes over fd here, so the early returns below leave closing it to the destructor.
  std::unique_ptr<V4l2Source> s(new V4l2Source(device, fd));
  v4l2_capability cap{};
  if (xioctl(fd, VIDIOC_QUERYCAP, &cap) != 0 || !capturesVideo(cap)) {
    logError("camera " + device + " is not a video capture device");
    return nullptr;
  }
  v4l2_format fmt{};
  fmt.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
  // The current format is read first and only its pixel format and field are changed, which asks
  // for the size the device already has.
  if (xioctl(fd, VIDIOC_G_FMT, &fmt) != 0) {
    logError("camera " + device + " does not report its format: " + std::strerror(errno));
    return nullptr;
  }
  // The default size, in RGB24 (libv4l2 converts from the device's own format).
  fmt.fmt.pix.pixelformat = V4L2_PIX_FMT_RGB24;
  fmt.fmt.pix.field = V4L2_FIELD_ANY;
  // A driver may adjust the request and still report success, so the format that came back is
  // checked as well.
  if (xioctl(fd, VIDIOC_S_FMT, &fmt) != 0 || fmt.fmt.pix.pixelformat != V4L2_PIX_FMT_RGB24 ||
      fmt.fmt.pix.width == 0 || fmt.fmt.pix.height == 0) {
    logError("camera " + device + " cannot deliver RGB24 frames");
    return nullptr;
  }
  s->width_ = static_cast<int>(fmt.fmt.pix.width);
  s->height_ = static_cast<int>(fmt.fmt.pix.height);
  // A row is at least its pixels: 640 wide gives 1920 bytes even if the driver reports fewer.
  s->stride_ = std::max(static_cast<int>(fmt.fmt.pix.bytesperline), s->width_ * 3);
  s->imageSize_ = static_cast<size_t>(s->stride_) * static_cast<size_t>(s->height_);
  return s;
}

V4l2Source::~V4l2Source() {
  end();
  if (fd_ >= 0) v4l2_close(fd_);
}

// A false return may leave some buffers mapped; begin calls end to release them before it falls
// back.
bool V4l2Source::startStreaming() {
  v4l2_requestbuffers req{};
  req.count = 4;
  req.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
  req.memory = V4L2_MEMORY_MMAP;
  if (xioctl(fd_, VIDIOC_REQBUFS, &req) != 0 || req.count < 2) return false;
  for (uint32_t i = 0; i < req.count; ++i) {
    v4l2_buffer buf{};
    buf.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    buf.memory = V4L2_MEMORY_MMAP;
    buf.index = i;
    if (xioctl(fd_, VIDIOC_QUERYBUF, &buf) != 0) return false;
    void* start =
        v4l2_mmap(nullptr, buf.length, PROT_READ | PROT_WRITE, MAP_SHARED, fd_, buf.m.offset);
    if (start == MAP_FAILED) return false;
    buffers_.push_back({start, buf.length});
    // Buffers are queued before streaming starts, so the driver has somewhere to put the first
    // frames.
    if (xioctl(fd_, VIDIOC_QBUF, &buf) != 0) return false;
  }
  v4l2_buf_type type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
  if (xioctl(fd_, VIDIOC_STREAMON, &type) != 0) return false;
  streaming_ = true;
  return true;
}

bool V4l2Source::begin() {
  if (startStreaming()) return true;
  // Drivers without streaming are read frame by frame.
  end();
  readBuffer_.resize(imageSize_);
  return true;
}

// Called by a failed start, by the capture thread when it finishes and by the destructor. The flag
// and the emptied list make a repeated call do nothing. Streaming stops before the buffers are
// unmapped, as the driver may still be filling them.
void V4l2Source::end() {
  if (streaming_) {
    v4l2_buf_type type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    xioctl(fd_, VIDIOC_STREAMOFF, &type);
    streaming_ = false;
  }
  for (const Buffer& b : buffers_) v4l2_munmap(b.start, b.length);
  buffers_.clear();
}

void V4l2Source::copyOut(const uint8_t* data, size_t bytes, CameraFrame& into) const {
  into.width = width_;
  into.height = height_;
  into.stride = stride_;
  into.rgb.resize(imageSize_);
  // The smaller size bounds the copy on both sides, whatever length the driver reports.
  std::memcpy(into.rgb.data(), data, std::min(bytes, imageSize_));
  // A short frame keeps the rest of the previous picture rather than garbage.
}

FrameSource::Read V4l2Source::read(CameraFrame& into, int stopFd) {
  pollfd fds[2] = {{fd_, POLLIN, 0}, {stopFd, POLLIN, 0}};
  const int r = ::poll(fds, 2, 1000);
  if (r < 0) return errno == EINTR ? Read::none : Read::lost;
  // Looked at before the device, so a stop wins even when a frame is ready.
  if (fds[1].revents != 0) return Read::stopped;
  if (r == 0) return Read::none;

  const Read got = streaming_ ? dequeue(into) : readOnce(into);
  // Counts only reads where poll reported something and no frame came; a quiet second has returned
  // above. One frame sets it back to zero, so 30 such reads in a row are needed to give up.
  failures_ = got == Read::none ? failures_ + 1 : 0;
  if (failures_ >= kMaxFailures) {
    logWarning("camera " + device_ + " stopped delivering frames");
    return Read::lost;
  }
  return got;
}

FrameSource::Read V4l2Source::readOnce(CameraFrame& into) {
  const ssize_t n = v4l2_read(fd_, readBuffer_.data(), readBuffer_.size());
  if (n < 0) {
    // The descriptor does not block, so EAGAIN only means that no frame is ready yet.
    if (errno == EAGAIN || errno == EINTR) return Read::none;
    logWarning("camera " + device_ + " went away: " + std::strerror(errno));
    return Read::lost;
  }
  copyOut(readBuffer_.data(), static_cast<size_t>(n), into);
  return Read::frame;
}

FrameSource::Read V4l2Source::dequeue(CameraFrame& into) {
  v4l2_buffer buf{};
  buf.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
  buf.memory = V4L2_MEMORY_MMAP;
  if (xioctl(fd_, VIDIOC_DQBUF, &buf) != 0) {
    if (errno == EAGAIN) return Read::none;
    if (!deviceGone(errno)) return Read::none;
    logWarning("camera " + device_ + " went away: " + std::strerror(errno));
    return Read::lost;
  }
  // The index comes from the driver and is checked before it selects a mapped buffer.
  const bool known = buf.index < buffers_.size();
  if (known) copyOut(static_cast<const uint8_t*>(buffers_[buf.index].start), buf.bytesused, into);
  // Queued again only after the copy, because from then on the driver may overwrite the buffer.
  // Without this step the driver would run out of buffers to fill.
  if (xioctl(fd_, VIDIOC_QBUF, &buf) != 0 && deviceGone(errno)) return Read::lost;
  return known ? Read::frame : Read::none;
}

}  // namespace tv
