// The desktop's photo gallery: its picker is a touch screen over the app showing the user's
// pictures folder (see PickerScreen); pictures load from files at the size bound; saving
// goes into a DesktopAlbum under the pictures folder. Permission is always granted.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/handle.h"
#include "platform/services/desktop/desktop_album.h"
#include "platform/services/gallery_service.h"

namespace tv {

class FrameHook;
class PickerScreen;
class ThumbnailWorker;
class World;

class DesktopGallery : public GalleryService {
 public:
  DesktopGallery(World& world, std::filesystem::path picturesDir);
  ~DesktopGallery() override;
  DesktopGallery(const DesktopGallery&) = delete;
  DesktopGallery& operator=(const DesktopGallery&) = delete;

  bool requestPermission() override { return true; }
  void pickImage(const std::string& title, const std::string& mime, int maxSize,
                 PickHandler onPicked) override;
  bool picking() const override { return picker_ != nullptr; }
  PictureCopies loadPicture(const std::string& path, int maxSize, int fullSize) override;
  void saveToAlbum(ConstTexturePtr picture, const std::string& album, const std::string& fileName,
                   SaveHandler done) override;

  const DesktopAlbum& album() const { return album_; }
  // The picker on screen, if one is open.
  PickerScreen* picker() const { return picker_.get(); }

 private:
  void tick();

  World& world_;
  std::filesystem::path picturesDir_;
  DesktopAlbum album_;
  Handle<FrameHook> hook_;
  std::unique_ptr<ThumbnailWorker> worker_;
  std::unique_ptr<PickerScreen> picker_;
  PickHandler handler_;
  std::vector<PickHandler> replaced_;
};

}  // namespace tv
