// Lists the pictures folder and decodes small thumbnails of its pictures on a worker thread.
// The main thread collects what is ready whenever it likes and never waits for the worker.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "platform/image/texture.h"

namespace tv {

class ThumbnailWorker {
 public:
  struct Thumb {
    size_t index = 0;    // into the listing
    TexturePtr texture;  // none when the file could not be decoded
  };
  struct Update {
    std::optional<std::vector<std::filesystem::path>> listing;  // once per batch, first
    std::vector<Thumb> thumbs;
  };

  ThumbnailWorker();
  ~ThumbnailWorker();
  ThumbnailWorker(const ThumbnailWorker&) = delete;
  ThumbnailWorker& operator=(const ThumbnailWorker&) = delete;

  // Starts a batch: up to limit pictures of folder, newest first, each decoded with its
  // longest side at most thumbSize. An unfinished earlier batch is dropped.
  void begin(std::filesystem::path folder, size_t limit, int thumbSize);
  // Drops the current batch; the worker stops after the picture it is decoding.
  void cancel();
  // What the current batch has produced since the last call. Returns at once, empty when
  // the worker is handing something over at that moment (it is there next time).
  Update take();

 private:
  struct Job {
    std::filesystem::path folder;
    size_t limit = 0;
    int thumbSize = 0;
    uint64_t generation = 0;
  };
  void run();
  // False when the batch was dropped meanwhile.
  bool deliver(uint64_t generation, Update&& u);

  std::mutex mutex_;
  std::condition_variable wake_;
  std::optional<Job> job_;
  uint64_t generation_ = 0;
  Update ready_;
  bool quit_ = false;
  std::thread thread_;
};

}  // namespace tv
