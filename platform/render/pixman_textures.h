// Textures as pixman draws them: premultiplied 0xAARRGGBB words, rows top down, made when a
// texture is new or changed and dropped with it; and tinted copies of them, kept while
// frames keep asking for them.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "platform/core/math.h"
#include "platform/image/texture.h"

namespace tv {

struct PixmanPicture {
  std::vector<uint32_t> pixels;
  int width = 0, height = 0;
  // Names these pixels: a new number whenever they are made again.
  uint64_t serial = 0;
  bool opaque = false;
  std::optional<Color32> uniform;  // when every pixel is alike
  uint32_t* data() { return pixels.data(); }
  const uint32_t* data() const { return pixels.data(); }
};

// The texture's pixels as pixman draws them (its serial left 0); safe on any thread while
// nothing writes the texture.
PixmanPicture pixmanCopy(const Texture2D& texture);

class PixmanTextures {
 public:
  // The texture's copy, made or remade as needed; nullptr for an empty texture.
  const PixmanPicture* get(const TexturePtr& texture);
  // Work that makes the copies of pictures on another thread (nothing may write them
  // meanwhile); get() takes them up from then on, unless their texture has changed or gone.
  std::function<void()> copyAheadWork(std::vector<TexturePtr> pictures);
  // The copy with every pixel's colour multiplied by rgb (alpha left alone).
  const PixmanPicture* tinted(const TexturePtr& texture, Color32 rgb);
  // Drops the copies of textures that are gone, and tinted copies not asked for since the
  // previous call. The copies are looked through only when one was made since they last were
  // (a new picture most often takes the place of one) or at every kLookEvery-th call (one let
  // go with none in its place): a frame that makes none does not visit each.
  void dropUnused();
  static constexpr int kLookEvery = 30;
  size_t size() const { return entries_.size(); }
  uint64_t conversions() const { return conversions_; }

 private:
  struct Entry {
    std::weak_ptr<Texture2D> owner;
    uint64_t version = 0;
    PixmanPicture picture;
  };
  struct Tinted {
    std::weak_ptr<Texture2D> owner;
    uint64_t version = 0;
    PixmanPicture picture;
    bool used = false;
  };
  // Copies made by copyAheadWork, waiting to be taken up on the drawing thread.
  struct Arrived {
    std::weak_ptr<Texture2D> owner;
    uint64_t version = 0;
    PixmanPicture picture;
  };
  struct Inbox {
    std::mutex mutex;
    std::vector<Arrived> copies;
    std::atomic<bool> any{false};
  };
  void takeArrived();

  using TintKey = std::tuple<const Texture2D*, uint8_t, uint8_t, uint8_t>;
  std::unordered_map<const Texture2D*, Entry> entries_;
  std::map<TintKey, Tinted> tinted_;
  // Shared with work under way, which may outlive this.
  std::shared_ptr<Inbox> inbox_ = std::make_shared<Inbox>();
  uint64_t conversions_ = 0;
  uint64_t serials_ = 0;
  bool made_ = false;  // a copy was made for a texture new to entries_ since they were looked at
  int sinceLook_ = 0;
};

}  // namespace tv
