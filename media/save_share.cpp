/*
 * Puts the snapshot held by TakePhoto into the photo album, and hands it, or a picked gallery
 * picture, to the share sheet. A save passes from the button through the confirmation and
 * permission callbacks to the gallery, and ends in a toast. A share encodes and writes a PNG in a
 * job, then opens the sheet from the job's completion step. Much of this runs after the starting
 * call has returned, so the callbacks hold a handle to the component and check it before use.
 * awake has to come first, because it finds the sibling components and the product name.
 */
#include "media/save_share.h"

#include <algorithm>
#include <array>

#include "ads/google_ads.h"
#include "i18n/language_manager.h"
#include "i18n/text_format.h"
#include "i18n/text_keys.h"
#include "media/date_time_text.h"
#include "media/failure_causes.h"
#include "media/image_load_device.h"
#include "media/request_permission_android.h"
#include "media/take_photo.h"
#include "notice/notice.h"
#include "notice/toast.h"
#include "platform/core/log.h"
#include "platform/host/app_info.h"
#include "platform/io/app_paths.h"
#include "platform/io/file_io.h"
#include "platform/io/png_codec.h"
#include "platform/io/write_problem.h"
#include "platform/scene/jobs.h"
#include "platform/scene/world.h"
#include "platform/services/share_service.h"

namespace tarvik {

// A sibling that is not on the object leaves its pointer null, and the methods that need it test
// for that. Without an AppInfo service, productName keeps the value it had.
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
  // Read before the dialog opens, so a slow answer does not change the time in the file name. An
  // emptied clock falls back to the local time.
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
                                    // The dialog may be answered after the component has gone; the
                                    // handle then yields null and nothing is saved.
                                    if (SaveShare* s = self.get()) s->saveToAlbum(callBack);
                                  });
                            });
}

void SaveShare::saveToAlbum(const tv::GalleryService::SaveHandler& callBack) {
  // The date and time can bring in slashes, which would read as folder separators in a file name.
  // For example, "App_3/4 5:06.png" becomes "App_3_4_5_06.png".
  nameImage = GetFormatName(nameImage);
  if (!takePhoto) {
    tv::logError("picture not saved: there is no snapshot to save");
    return;
  }
  // The picture may still be being drawn; the save waits for it.
  takePhoto->WhenPictureReady([self = tv::handleOf(this), callBack, album = album,
                               name = nameImage](const tv::TexturePtr& picture) {
    // album and name were copied into the callback, so another press that changes the members
    // while the picture is being drawn does not rename this save.
    SaveShare* s = self.get();
    if (!s) return;
    tv::GalleryService* gallery = s->world().service<tv::GalleryService>();
    if (!picture || !gallery) {
      tv::logError(std::string("picture not saved: ") +
                   (picture ? "no gallery service is installed" : "the snapshot was not drawn"));
      s->reportSave({}, album);
      if (callBack) callBack({});
      return;
    }
    gallery->saveToAlbum(picture, album, name, [self, callBack, album](const tv::SaveResult& r) {
      // The caller's handler runs even when the component has gone; only the toast and the advert
      // need it.
      if (callBack) callBack(r);
      if (SaveShare* me = self.get()) me->reportSave(r, album);
    });
  });
}

// A failure returns early, so no advert follows it and result.path is read only for a successful
// save. With no toast to wait for, the advert is shown straight away.
void SaveShare::reportSave(const tv::SaveResult& result, const std::string& albumName) {
  if (!result.ok()) {
    showToast(world(), std::string(textKey::kToastSaveFailed),
              {ToastArg::key(std::string(causeOf(result.problem)))});
    return;
  }
  showToast(world(), std::string(textKey::kToastSaved),
            {albumName, result.path->filename().string()});
  // The advert covers the screen: it waits until the user has read where the picture went.
  if (Toast* toast = toastOf(world()))
    toast->WhenSeen([self = tv::handleOf(this)] {
      if (SaveShare* s = self.get()) s->showAdvert();
    });
  else
    showAdvert();
}

std::filesystem::path SaveShare::cachePath() const {
  const tv::AppPaths* paths = world().service<tv::AppPaths>();
  const std::filesystem::path dir = paths ? paths->dataDir : tv::dataDir(productName);
  // Joined as text because kCacheFile starts with a slash: the path operator / would treat it as
  // absolute and drop the folder. A folder of "/data/app" gives "/data/app/PhotoCache.png".
  return dir.string() + kCacheFile;
}

void SaveShare::shareThroughCache(tv::ConstTexturePtr picture, bool advert) {
  tv::ShareService* share = world().service<tv::ShareService>();
  // Checked before the job is posted, so no picture is encoded with nowhere to send it.
  if (!share) {
    tv::logError("picture not shared: no share service is installed");
    return;
  }
  const std::filesystem::path path = cachePath();
  // Shared by the two steps below: the job writes it and the completion step reads it afterwards.
  // It stays none only when both the encoding and the writing succeed.
  auto problem = std::make_shared<tv::WriteProblem>(tv::WriteProblem::none);
  // Encoding and writing a large picture takes longer than a frame.
  tv::postJob(
      world(),
      [picture, path, problem] {
        const std::optional<std::vector<uint8_t>> png = tv::encodePng(*picture);
        if (!png) {
          *problem = tv::WriteProblem::failed;
        } else if (!tv::writeFileAtomic(path, *png)) {
          *problem = tv::diagnoseWriteProblem(path.parent_path(), png->size());
        }
      },
      [self = tv::handleOf(this), path, problem, advert] {
        SaveShare* s = self.get();
        if (!s) return;
        if (*problem != tv::WriteProblem::none) {
          showToast(s->world(), std::string(textKey::kToastShareFailed),
                    {ToastArg::key(std::string(causeOf(*problem)))});
          return;
        }
        // Looked up again instead of captured, since frames may pass while the file is being
        // written.
        tv::ShareService* sheet = s->world().service<tv::ShareService>();
        if (!sheet) return;
        const std::string title =
            currentText(s->world(), std::string(textKey::kShareTitle)).value_or(kChooserTitle);
        sheet->share(kShareBody, path.string(), "", kShareSubject, kShareMime, true, title,
                     [self, advert](const tv::ShareResult& r) {
                       SaveShare* me = self.get();
                       if (!me) return;
                       // Every outcome other than failed goes on to the advert, if one was asked
                       // for.
                       if (r.outcome == tv::ShareResult::Outcome::failed) {
                         showToast(me->world(), std::string(textKey::kToastShareFailed),
                                   {ToastArg::key(std::string(causeOf(r.problem)))});
                         return;
                       }
                       // After the sheet, never over it.
                       if (advert) me->showAdvert();
                     });
      });
}

void SaveShare::SharePhoto() {
  if (!takePhoto) {
    tv::logWarning("nothing shared: there is no snapshot");
    return;
  }
  takePhoto->WhenPictureReady([self = tv::handleOf(this)](const tv::TexturePtr& picture) {
    SaveShare* s = self.get();
    if (!s) return;
    if (!picture) {
      tv::logWarning("nothing shared: there is no snapshot");
      return;
    }
    s->shareThroughCache(picture, true);
  });
}

void SaveShare::ShareLibrary() {
  if (!loadImage) {
    tv::logError("SaveShare: no ImageLoadDevice on '" + gameObject().name() + "' to pick from");
    return;
  }
  loadImage->LoadImage([self = tv::handleOf(this)](const tv::TexturePtr& picture) {
    SaveShare* s = self.get();
    // With no picture the request ends quietly, without a toast.
    if (s && picture) s->shareThroughCache(picture, false);
  });
}

void SaveShare::showAdvert() const {
  if (GoogleAds* ads = GoogleAds::Instance.get()) ads->ShowInterstitial();
}

}  // namespace tarvik
