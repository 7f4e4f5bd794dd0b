#include "platform/services/fake/fake_camera.h"

#include <algorithm>
#include <system_error>

#include "platform/core/log.h"
#include "platform/io/image_loader.h"

namespace tv {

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

bool FakeCamera::loadFrames() const {
  if (loaded_) return !frames_.empty();
  loaded_ = true;
  if (source_.empty()) return false;
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  if (std::filesystem::is_directory(source_, ec)) {
    for (const auto& e : std::filesystem::directory_iterator(source_, ec))
      if (e.is_regular_file(ec)) files.push_back(e.path());
    std::sort(files.begin(), files.end());
  } else {
    files.push_back(source_);
  }
  for (const auto& f : files) {
    TexturePtr t = loadImageFile(f);
    if (!t) continue;
    if (!frames_.empty() &&
        (t->width() != frames_[0]->width() || t->height() != frames_[0]->height())) {
      logWarning("camera source " + f.string() + " skipped: not the size of the first frame");
      continue;
    }
    frames_.push_back(asRgb24(*t));
  }
  if (frames_.empty()) logError("camera source " + source_.string() + " holds no picture");
  return !frames_.empty();
}

bool FakeCamera::hasDevice() const {
  return !unplugged_ && loadFrames();
}

std::shared_ptr<CameraStream> FakeCamera::openDefault() {
  if (!hasDevice()) {
    logWarning("no camera to open");
    return nullptr;
  }
  if (auto earlier = current_.lock()) earlier->stop();
  auto stream = std::make_shared<Stream>(frames_[0]->width(), frames_[0]->height());
  current_ = stream;
  ++streamsOpened_;
  return stream;
}

void FakeCamera::pump() {
  auto stream = current_.lock();
  if (!stream || !stream->isPlaying()) return;
  stream->show(*frames_[nextFrame_ % frames_.size()]);
  ++nextFrame_;
  ++framesDelivered_;
}

void FakeCamera::unplug() {
  unplugged_ = true;
  if (auto stream = current_.lock()) stream->lose();
}

}  // namespace tv
