#include "media/save_share.h"

#include <algorithm>
#include <array>

#include "ads/google_ads.h"
#include "app/notice.h"
#include "i18n/language_manager.h"
#include "i18n/text_format.h"
#include "i18n/text_keys.h"
#include "media/date_time_text.h"
#include "media/image_load_device.h"
#include "media/request_permission_android.h"
#include "media/take_photo.h"
#include "platform/core/log.h"
#include "platform/host/app_info.h"
#include "platform/io/app_paths.h"
#include "platform/io/file_io.h"
#include "platform/io/png_codec.h"
#include "platform/scene/world.h"
#include "platform/services/share_service.h"

namespace tarvik {

void SaveShare::awake() {
  takePhoto = getComponent<TakePhoto>();
  loadImage = getComponent<ImageLoadDevice>();
  notice = getComponent<Notice>();
  if (const auto* app = world().service<tv::AppInfo>()) productName = app->productName;
  culture = userCulture();
  clock = localNow;
}

std::string SaveShare::GetFormatName(const std::string& nameText) {
  std::string out = nameText;
  std::replace_if(
      out.begin(), out.end(), [](char c) { return c == ' ' || c == '/' || c == ':'; }, '_');
  return out;
}

void SaveShare::SaveImageToDisk(tv::GalleryService::SaveHandler callBack) {
  const std::tm now = clock ? clock() : localNow();
  nameImage = productName + "_" + generalDateTime(now, culture) + ".png";
  album = productName;
  if (!notice) {
    tv::logError("SaveShare: no notice on '" + gameObject().name() + "' to confirm the save");
    return;
  }
  const std::string confirm = currentText(world(), std::string(textKey::kSaveConfirm))
                                  .value_or("Save Photo?\nThis photo is saved to album\n{0}");
  notice->ShowDescribePopUp(fillArguments(confirm, std::array{album}),
                            [self = tv::handleOf(this), callBack = std::move(callBack)] {
                              RequestPermissionAndroid::RequestPermission(
                                  tv::Permission::writePictures, [self, callBack] {
                                    if (SaveShare* s = self.get()) s->saveToAlbum(callBack);
                                  });
                            });
}

void SaveShare::saveToAlbum(const tv::GalleryService::SaveHandler& callBack) {
  nameImage = GetFormatName(nameImage);
  const tv::TexturePtr picture = takePhoto ? takePhoto->GetImage() : nullptr;
  tv::GalleryService* gallery = world().service<tv::GalleryService>();
  if (!picture || !gallery) {
    tv::logError(std::string("picture not saved: ") +
                 (picture ? "no gallery service is installed" : "there is no snapshot to save"));
    return;
  }
  gallery->saveToAlbum(*picture, album, nameImage, callBack);
  showAdvert();
}

std::filesystem::path SaveShare::cachePath() const {
  const tv::AppPaths* paths = world().service<tv::AppPaths>();
  const std::filesystem::path dir = paths ? paths->dataDir : tv::dataDir(productName);
  return dir.string() + kCacheFile;
}

bool SaveShare::shareThroughCache(const tv::Texture2D& picture) {
  tv::ShareService* share = world().service<tv::ShareService>();
  if (!share) {
    tv::logError("picture not shared: no share service is installed");
    return false;
  }
  const std::optional<std::vector<uint8_t>> png = tv::encodePng(picture);
  if (!png) return false;
  const std::filesystem::path path = cachePath();
  if (!tv::writeFileAtomic(path, *png)) return false;
  const std::string title =
      currentText(world(), std::string(textKey::kShareTitle)).value_or(kChooserTitle);
  share->share(kShareBody, path.string(), "", kShareSubject, kShareMime, true, title);
  return true;
}

void SaveShare::SharePhoto() {
  const tv::TexturePtr picture = takePhoto ? takePhoto->GetImage() : nullptr;
  if (!picture) {
    tv::logWarning("nothing shared: there is no snapshot");
    return;
  }
  if (shareThroughCache(*picture)) showAdvert();
}

void SaveShare::ShareLibrary() {
  if (!loadImage) {
    tv::logError("SaveShare: no ImageLoadDevice on '" + gameObject().name() + "' to pick from");
    return;
  }
  loadImage->LoadImage([self = tv::handleOf(this)](const tv::TexturePtr& picture) {
    SaveShare* s = self.get();
    if (s && picture) s->shareThroughCache(*picture);
  });
}

void SaveShare::showAdvert() const {
  if (GoogleAds* ads = GoogleAds::Instance.get()) ads->ShowInterstitial();
}

}  // namespace tarvik
