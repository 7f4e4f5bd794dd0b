/*
 * Lists a folder and decodes its pictures on one thread that sleeps between batches. A batch is
 * handed over piece by piece, the listing first, into a store that the main thread empties. Each
 * begin or cancel raises a generation number, by which the worker notices that its batch was
 * dropped.
 */
#include "platform/ui/desktop_gallery_thumbnails.h"

#include <utility>

#include "platform/io/image_loader.h"
#include "platform/services/desktop/desktop_gallery_files.h"

namespace tv {

ThumbnailWorker::ThumbnailWorker() : thread_([this] { run(); }) {}

ThumbnailWorker::~ThumbnailWorker() {
  {
    std::lock_guard lock(mutex_);
    quit_ = true;
    // Makes the next deliver fail, so the join waits for the step in progress and not for the
    // whole batch.
    ++generation_;
  }
  wake_.notify_all();
  thread_.join();
}

void ThumbnailWorker::begin(std::filesystem::path folder, size_t limit, int thumbSize) {
  {
    std::lock_guard lock(mutex_);
    ++generation_;
    job_ = Job{std::move(folder), limit, thumbSize, generation_};
    ready_ = Update{};
  }
  wake_.notify_all();
}

void ThumbnailWorker::cancel() {
  std::lock_guard lock(mutex_);
  ++generation_;
  job_.reset();
  ready_ = Update{};
}

ThumbnailWorker::Update ThumbnailWorker::take() {
  std::unique_lock lock(mutex_, std::try_to_lock);
  if (!lock.owns_lock()) return {};
  return std::exchange(ready_, Update{});
}

bool ThumbnailWorker::deliver(uint64_t generation, Update&& u) {
  std::lock_guard lock(mutex_);
  // Checked under the lock that begin holds, so a late thumbnail cannot land in the next batch,
  // where its index would mean another file.
  if (generation != generation_) return false;
  if (u.listing) ready_.listing = std::move(u.listing);
  for (Thumb& t : u.thumbs) ready_.thumbs.push_back(std::move(t));
  return true;
}

void ThumbnailWorker::run() {
  for (;;) {
    Job job;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return quit_ || job_.has_value(); });
      if (quit_) return;
      job = std::move(*job_);
      job_.reset();
    }
    // Listing and decoding run without the lock.
    std::vector<std::filesystem::path> files = listPictures(job.folder, job.limit);
    Update listing;
    listing.listing = files;
    if (!deliver(job.generation, std::move(listing))) continue;
    for (size_t i = 0; i < files.size(); ++i) {
      Update one;
      one.thumbs.push_back({i, loadImageFile(files[i], job.thumbSize)});
      if (!deliver(job.generation, std::move(one))) break;
    }
  }
}

}  // namespace tv
