// A gallery for scripted runs and tests. Its picker shows nothing: a pick stays open until
// the script answers it (answer(path) or answer("") for cancel); the answer reaches the
// handler at the start of the next frame. Pictures load from files for real; the album is a
// FakeAlbum in the pictures folder.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/job_queue.h"
#include "platform/services/fake/fake_album.h"
#include "platform/services/gallery_service.h"

namespace tv {

class ScriptedGallery : public GalleryService {
 public:
  struct PickRequest {
    std::string title, mime;
    int maxSize = 0;
  };

  // Saves are written on jobs' worker when given, else at once.
  explicit ScriptedGallery(std::filesystem::path picturesDir, JobQueue* jobs = nullptr)
      : album_(std::move(picturesDir)), jobs_(jobs) {}

  bool requestPermission() override;
  void pickImage(const std::string& title, const std::string& mime, int maxSize,
                 PickHandler onPicked) override;
  PictureCopies loadPicture(const std::string& path, int maxSize, int fullSize) override;
  void saveToAlbum(ConstTexturePtr picture, const std::string& album, const std::string& fileName,
                   SaveHandler done) override;

  // --- control
  // Queues the answer for the open pick, or for the next one if none is open yet.
  void answer(std::string path) { queued_ = std::move(path); }
  // Called by the host before every frame: hands a queued answer to the open pick.
  void beginFrame();

  // --- record
  bool pickOpen() const { return static_cast<bool>(handler_); }
  bool picking() const override { return pickOpen(); }
  bool answerQueued() const { return queued_.has_value(); }
  const std::vector<PickRequest>& pickRequests() const { return requests_; }
  int permissionRequests() const { return permissionRequests_; }
  const FakeAlbum& album() const { return album_; }

 private:
  PickHandler handler_;
  std::vector<PickHandler> replaced_;
  std::optional<std::string> queued_;
  std::vector<PickRequest> requests_;
  int permissionRequests_ = 0;
  FakeAlbum album_;
  JobQueue* jobs_;
};

}  // namespace tv
