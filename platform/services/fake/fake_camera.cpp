/*
 * Plays a camera from one picture file or a folder of them. The first picture that loads fixes the
 * frame size, openDefault makes a stream of that size, and each pump shows the next usable
 * picture, starting over after the last. The camera keeps only a weak hold on the stream, so it
 * lives as long as the caller keeps it.
 */
#include "platform/services/fake/fake_camera.h"

#include <algorithm>
#include <system_error>

#include "platform/core/log.h"
#include "platform/io/image_loader.h"

namespace tv {

// One texture serves the whole stream and show overwrites its pixels, so a holder of texture()
// sees each new frame. Once lost, a stream does not play again even after start.
class FakeCamera::Stream : public CameraStream {
 public:
  Stream(int w, int h) : texture_(std::make_shared<Texture2D>(w, h, TextureFormat::RGB24)) {
    texture_->setName("camera");
  }
  void start() override { started_ = true; }
  void stop() override { started_ = false; }
  bool isPlaying() const override { return started_ && !lost_; }
  int width() const override { return texture_->width(); }
  int height() const override { return texture_->height(); }
  TexturePtr texture() const override { return texture_; }

  void lose() { lost_ = true; }
  void show(const Texture2D& frame) {
    texture_->copyFrom(frame);
    texture_->apply();
  }

 private:
  TexturePtr texture_;
  bool started_ = false;
  bool lost_ = false;
};

namespace {

TexturePtr asRgb24(const Texture2D& src) {
  auto out = std::make_shared<Texture2D>(src.width(), src.height(), TextureFormat::RGB24);
  std::vector<Color32> px = src.getPixels32();
  for (Color32& c : px) c.a = 255;
  out->setPixels32(px);
  return out;
}

}  // namespace

bool FakeCamera::findFirst() const {
  // The search runs once, even when it finds nothing; later calls answer from width_.
  if (listed_) return width_ > 0;
  listed_ = true;
  if (source_.empty()) return false;
  std::error_code ec;
  if (std::filesystem::is_directory(source_, ec)) {
    for (std::filesystem::directory_iterator it(source_, ec), end; !ec && it != end;
         it.increment(ec)) {
      std::error_code typeEc;
      if (it->is_regular_file(typeEc)) files_.push_back(it->path());
    }
    // Directory order is unspecified; sorting gives the same sequence of frames on each run.
    std::sort(files_.begin(), files_.end());
  } else {
    files_.push_back(source_);
  }
  // frame indexes both lists, so they must have their full size before the loop below.
  cached_.assign(files_.size(), nullptr);
  leftOut_.assign(files_.size(), false);
  for (size_t i = 0; i < files_.size() && width_ == 0; ++i) frame(i);
  if (width_ == 0) logError("camera source " + source_.string() + " holds no picture");
  return width_ > 0;
}

TexturePtr FakeCamera::frame(size_t i) const {
  if (leftOut_[i]) return nullptr;
  if (cached_[i]) return cached_[i];
  ++picturesDecoded_;
  const TexturePtr t = loadImageFile(files_[i], kMaxSide);  // logs its own failure
  // While width_ is 0 a picture of any size passes and sets it. After a first one of 640 x 480,
  // one of 800 x 600 is left out for good.
  const bool otherSize = t && width_ > 0 && (t->width() != width_ || t->height() != height_);
  if (otherSize)
    logWarning("camera source " + files_[i].string() + " skipped: not the size of the first frame");
  if (!t || otherSize) {
    leftOut_[i] = true;
    return nullptr;
  }
  width_ = t->width();
  height_ = t->height();
  TexturePtr rgb = asRgb24(*t);
  const size_t bytes = static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4;
  // Four bytes are counted per pixel, 1228800 for 640 x 480. A picture that no longer fits is
  // still returned, but is decoded again each time.
  if (cachedBytes_ + bytes <= kCacheBytes) {
    cached_[i] = rgb;
    cachedBytes_ += bytes;
  }
  return rgb;
}

bool FakeCamera::hasDevice() const {
  return !unplugged_ && findFirst();
}

std::shared_ptr<CameraStream> FakeCamera::openDefault() {
  if (!hasDevice()) {
    logWarning("no camera to open");
    return nullptr;
  }
  if (auto earlier = current_.lock()) earlier->stop();
  // The size is known here because hasDevice has run findFirst.
  auto stream = std::make_shared<Stream>(width_, height_);
  current_ = stream;
  ++streamsOpened_;
  return stream;
}

void FakeCamera::pump() {
  auto stream = current_.lock();
  if (!stream || !stream->isPlaying()) return;
  // One round at most, so the loop ends even if no file loads any more. With three files and the
  // second left out, the order is first, third, first.
  for (size_t tries = 0; tries < files_.size(); ++tries) {
    const TexturePtr next = frame(nextFrame_ % files_.size());
    ++nextFrame_;
    if (!next) continue;
    stream->show(*next);
    ++framesDelivered_;
    return;
  }
}

// A stream already open stops playing, and hasDevice and openDefault fail from here on while
// unplugged_ is set.
void FakeCamera::unplug() {
  unplugged_ = true;
  if (auto stream = current_.lock()) stream->lose();
}

}  // namespace tv
