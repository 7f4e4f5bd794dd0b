// The texts the app hands to the services (the picker's title, the save confirmation, the
// share sheet's title) and the services' own texts follow the app's language; English stays
// as it always was.
#include <gtest/gtest.h>

#include "app/app_fixture.h"
#include "platform/services/fake/scripted_gallery.h"
#include "platform/ui/world_service_texts.h"

namespace tarvik::testing {
namespace {

struct Expected {
  const char* systemLanguage;
  const char* pickTitle;
  const char* confirm;
  const char* chooserTitle;
  const char* browse;
};

TEST(ServiceTexts, FollowTheLanguageAndKeepTheEnglishAsWritten) {
  const Expected cases[] = {
      {"en_GB.UTF-8", "Select Image", "Save Photo?\nThis photo is saved to album\nTarvik",
       "Select sharing app", "Browse\u2026"},
      {"ja_JP.UTF-8", "画像を選択",
       "写真を保存しますか？\nこの写真はアルバムに保存されます\nTarvik", "共有するアプリを選択",
       "参照\u2026"},
      {"vi_VN.UTF-8", "Chọn ảnh", "Lưu ảnh?\nẢnh này sẽ được lưu vào album\nTarvik",
       "Chọn ứng dụng để chia sẻ", "Duyệt\u2026"},
  };
  for (const Expected& e : cases) {
    AppOptions o;
    o.systemLanguage = e.systemLanguage;
    AppFixture app(o);
    app.tap("buttonSelectImage");
    const auto& picks = app.host->services().scriptedGallery()->pickRequests();
    ASSERT_EQ(picks.size(), 1u);
    EXPECT_EQ(picks[0].title, e.pickTitle);
    EXPECT_EQ(tv::serviceText(app.world(), tv::serviceTextId::kPickerBrowse, "?"), e.browse);
    app.run("pick " + app.photo("garden.png", 300, 400) + "\nframes 2");
    app.tap("buttonSave");
    app.tap("buttonSaveDisk");
    EXPECT_EQ(app.state()["popupText"], e.confirm);
    app.tap("buttonCancelPopup");
    app.tap("buttonShareImage");
    const tv::Json shares = app.state()["shares"];
    ASSERT_EQ(shares.size(), 1u);
    EXPECT_EQ(shares[0]["chooserTitle"], e.chooserTitle);
    // What the share sheet itself receives stays as the other app expects it.
    EXPECT_EQ(shares[0]["body"], "Share Image");
    EXPECT_EQ(shares[0]["subject"], "TARVIK PREVIEW");
  }
}

}  // namespace
}  // namespace tarvik::testing
