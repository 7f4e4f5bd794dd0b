// Saving the previewed snapshot into the photo album (after a confirmation, named after the
// app and the moment of the request) and sharing it, or a gallery picture, through a PNG
// cache file in the app's private data folder. A save and a share of the snapshot are each
// followed by an interstitial advert.
#pragma once

#include <ctime>
#include <filesystem>
#include <functional>
#include <locale>
#include <string>
#include <string_view>

#include "platform/image/texture.h"
#include "platform/scene/component.h"
#include "platform/services/gallery_service.h"
#include "platform/services/share_service.h"

namespace tarvik {

class ImageLoadDevice;
class Notice;
class TakePhoto;

class SaveShare : public tv::Component {
 public:
  static constexpr const char* kCacheFile = "/PhotoCache.png";
  static constexpr const char* kShareBody = "Share Image";
  static constexpr const char* kShareSubject = "TARVIK PREVIEW";
  static constexpr const char* kShareMime = "image/png";
  // The chooser's title where the language tables have none.
  static constexpr const char* kChooserTitle = "Select sharing app";

  // The file name, made when the save button is pressed and cleaned on confirmation.
  std::string nameImage;
  // The album: the product name.
  std::string album;

  // --- looked up on the same object at creation
  TakePhoto* takePhoto = nullptr;
  ImageLoadDevice* loadImage = nullptr;
  Notice* notice = nullptr;
  // The product name as the platform reports it.
  std::string productName;
  // The culture the date and time are written in, and the clock read at a press.
  std::locale culture;
  std::function<std::tm()> clock;

  void awake() override;

  // Names the picture after this moment and asks for confirmation; on OK saves the preview
  // into the album (once it is drawn), passing callBack to the gallery; says where it went
  // (then shows an advert) or why it could not be saved.
  void SaveImageToDisk(tv::GalleryService::SaveHandler callBack = {});
  // nameText with every " ", "/" and ":" replaced by "_".
  static std::string GetFormatName(const std::string& nameText);
  // Writes the preview to the cache file, opens the share sheet and, once the sheet has
  // gone, shows an advert; says why when the picture cannot be shared.
  void SharePhoto();
  // Lets the user pick a gallery picture and shares it; no advert.
  void ShareLibrary();

  // Where the share cache lives: the data folder's path followed by kCacheFile.
  std::filesystem::path cachePath() const;

 private:
  void saveToAlbum(const tv::GalleryService::SaveHandler& callBack);
  // The toast for a save's outcome; a saved picture is followed by an advert.
  void reportSave(const tv::SaveResult& result, const std::string& albumName);
  // Encodes picture into the cache file (away from the main thread) and opens the share
  // sheet, with an advert after it when advert is set; a failure is told in a toast.
  void shareThroughCache(tv::ConstTexturePtr picture, bool advert);
  void showAdvert() const;
};

}  // namespace tarvik
