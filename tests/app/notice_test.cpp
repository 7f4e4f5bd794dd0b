/*
 * Drives a message pop-up through its whole life: shown for a text key or a ready-made text,
 * confirmed with OK, or cancelled. Each test builds its own NoticeWorld, so no pending action or
 * language carries over. ShowPopUp sets the label and stores an action, and a later OK runs that
 * action. A language change in between must rewrite a keyed message but leave a ready-made one
 * alone.
 */
#include "notice/notice.h"

#include <gtest/gtest.h>

#include "../i18n/i18n_fixture.h"
#include "i18n/language_text.h"

using namespace tarvik;
using namespace tarvik::testing;

namespace {

// One table per language, in the order Vietnamese, English, Japanese, Indonesian. The part before
// @ is the key, and * turns into a line break when shown: "Discard?*All lost" appears as
// "Discard?\nAll lost".
const char* const kFiles[4] = {"HuyAnh@Bỏ ảnh?*Mất hết\nThoatApp@Thoát?",
                               "HuyAnh@Discard?*All lost\nThoatApp@Quit?",
                               "HuyAnh@破棄？\nThoatApp@終了？", "HuyAnh@Buang?\nThoatApp@Keluar?"};

// The hub's Notice with its pop-up: a root holding the message label (with its LanguageText)
// and two buttons.
struct NoticeWorld {
  I18nWorld i18n{"en", kFiles};
  Notice* notice = nullptr;
  tv::GameObject* popup = nullptr;
  tv::TextLabel* label = nullptr;

  NoticeWorld() {
    tv::World& w = i18n.world();
    popup = w.createObject("popUpNotice");
    tv::GameObject* text = w.createObject("textNotice", &popup->transform());
    label = text->addComponent<tv::TextLabel>();
    text->addComponent<LanguageText>();
    w.createObject("buttonOkPopup", &popup->transform());
    w.createObject("buttonCancelPopup", &popup->transform());
    popup->setActive(false);
    notice = w.createObject("hub")->addComponent<Notice>();
    notice->popUpNotice = tv::handleOf(popup);
    notice->text = tv::handleOf(label);
    i18n.frame();
  }
};

}  // namespace

TEST(Notice, ShowPopUpShowsTheKeysTextInTheCurrentLanguageAndFollowsChanges) {
  NoticeWorld t;
  t.notice->ShowPopUp("HuyAnh", [] {});
  EXPECT_TRUE(t.popup->activeSelf());
  EXPECT_TRUE(t.notice->shown());
  EXPECT_EQ(t.label->text(), "Discard?\nAll lost");
  t.i18n.frame();
  t.i18n.manager().setLanguage(Language::vietnamese);
  EXPECT_EQ(t.label->text(), "Bỏ ảnh?\nMất hết");
}

TEST(Notice, OkWithoutAnActionOnlyCloses) {
  NoticeWorld t;
  t.notice->ShowPopUp("ThoatApp", nullptr);
  t.notice->OK();
  EXPECT_FALSE(t.popup->activeSelf());
  EXPECT_FALSE(t.notice->shown());
}

TEST(Notice, OkRunsTheActionFirstAndHidesAfterwards) {
  NoticeWorld t;
  std::vector<bool> shownDuringAction;
  // The single expected entry proves two things at once: the action ran exactly once, and the
  // pop-up was still active while it ran.
  t.notice->ShowPopUp("HuyAnh", [&] { shownDuringAction.push_back(t.popup->activeSelf()); });
  t.notice->OK();
  EXPECT_EQ(shownDuringAction, std::vector<bool>{true});
  EXPECT_FALSE(t.popup->activeSelf());
}

TEST(Notice, ASecondShowReplacesTheFirstAction) {
  NoticeWorld t;
  std::vector<std::string> ran;
  t.notice->ShowPopUp("HuyAnh", [&] { ran.push_back("discard"); });
  t.notice->ShowPopUp("ThoatApp", [&] { ran.push_back("quit"); });
  EXPECT_TRUE(t.popup->activeSelf());
  EXPECT_EQ(t.label->text(), "Quit?");
  t.notice->OK();
  EXPECT_EQ(ran, std::vector<std::string>{"quit"});
}

TEST(Notice, CancelHidesAndKeepsThePendingAction) {
  NoticeWorld t;
  int ran = 0;
  t.notice->ShowPopUp("HuyAnh", [&] { ++ran; });
  t.notice->Cancel();
  EXPECT_FALSE(t.popup->activeSelf());
  EXPECT_EQ(ran, 0);
  // Cancel leaves the stored action in place, so a direct OK on the hidden pop-up still runs it
  // and ran goes from 0 to 1.
  t.notice->OK();
  EXPECT_EQ(ran, 1);
}

TEST(Notice, ADescribedMessageStandsAsGivenAndIsNotReplacedOnALanguageChange) {
  NoticeWorld t;
  t.notice->ShowPopUp("HuyAnh", [] {});
  // The trailing * must stay visible, as a described text skips the line-break replacement that
  // keyed texts get.
  const std::string describe = "Save Photo?\nThis photo is saved to album\nTarvik*";
  int saved = 0;
  t.notice->ShowDescribePopUp(describe, [&] { ++saved; });
  EXPECT_EQ(t.label->text(), describe);
  t.i18n.manager().setLanguage(Language::japan);
  EXPECT_EQ(t.label->text(), describe);
  t.notice->OK();
  EXPECT_EQ(saved, 1);
  t.notice->ShowPopUp("HuyAnh", [] {});  // a key again follows the language
  EXPECT_EQ(t.label->text(), "破棄？");
}

TEST(Notice, AnActionThatShowsThePopUpAgainRunsToItsEnd) {
  NoticeWorld t;
  std::vector<std::string> ran;
  t.notice->ShowPopUp("HuyAnh", [&] {
    // Replaces the stored action while that action is still running. The push after it must still
    // work, so OK has to keep the running callable alive until it returns; the new action waits
    // for the next OK.
    t.notice->ShowPopUp("ThoatApp", [&] { ran.push_back("second"); });
    ran.push_back("first finished");
  });
  t.notice->OK();
  EXPECT_EQ(ran, std::vector<std::string>{"first finished"});
  t.notice->OK();
  EXPECT_EQ(ran, (std::vector<std::string>{"first finished", "second"}));
}

TEST(Notice, ALabelWithoutLanguageTextGetsOne) {
  NoticeWorld t;
  t.i18n.world().destroy(t.label->getComponent<LanguageText>());
  t.i18n.frame();
  t.notice->ShowPopUp("ThoatApp", [] {});
  EXPECT_EQ(t.label->text(), "Quit?");
  t.i18n.frame();
  // The switch to Indonesian shows that the added component holds the key, not just that the label
  // was set once.
  t.i18n.manager().setLanguage(Language::indonesia);
  EXPECT_EQ(t.label->text(), "Keluar?");
}
