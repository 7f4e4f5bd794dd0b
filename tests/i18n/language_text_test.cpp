/*
 * Checks that labels and sprites tied to a language show the right content when they start and
 * after the language changes. The usual path is to build an I18nWorld in a starting language, add
 * the components, run a frame so that they start, then switch language through the manager. The
 * result is read straight after the switch, with no frame between, so the change has to reach the
 * components within the setLanguage call. Other tests change the key, copy or destroy a label, or
 * leave out a text or picture.
 */
#include "i18n/language_text.h"

#include <gtest/gtest.h>

#include "i18n/language_sprite.h"
#include "i18n_fixture.h"
#include "platform/core/log.h"

using namespace tarvik;
using namespace tarvik::testing;

TEST(LanguageText, ShowsTheCurrentLanguageAtStartAndFollowsEveryChange) {
  I18nWorld t("ja");
  tv::TextLabel* label = t.label("title", "scene text", "title");
  t.frame();
  EXPECT_EQ(label->text(), "題名");
  t.manager().setLanguage(Language::indonesia);
  EXPECT_EQ(label->text(), "Judul");
  t.manager().setLanguage(Language::vietnamese);
  EXPECT_EQ(label->text(), "Tiêu đề");
}

TEST(LanguageText, ALabelShownInTheMiddleOfAFrameIsDrawnInTheCurrentLanguage) {
  I18nWorld t("ja");
  tv::GameObject* panel = t.world().createObject("panel");
  // Off before the child gets its components, so the first frame and the switch to Indonesian both
  // pass before the label has started. Only the activation below can bring its text up to date.
  panel->setActive(false);
  tv::GameObject* go = t.world().createObject("title", &panel->transform());
  tv::TextLabel* label = go->addComponent<tv::TextLabel>();
  label->setText("scene text");
  go->addComponent<LanguageText>("title");
  t.frame();
  t.manager().setLanguage(Language::indonesia);
  // Shown by a command during the frame's updates: its start comes only in the next frame,
  // but the frame draws it already.
  panel->setActive(true);
  EXPECT_EQ(label->text(), "Judul");
  t.frame();
  t.manager().setLanguage(Language::vietnamese);
  EXPECT_EQ(label->text(), "Tiêu đề");
}

TEST(LanguageText, AStarBecomesALineBreak) {
  I18nWorld t("en");
  tv::TextLabel* label = t.label("two", "", "two");
  t.frame();
  EXPECT_EQ(label->text(), "Two\nlines");
}

TEST(LanguageText, ALabelWithoutKeyKeepsItsSceneTextInEveryLanguage) {
  I18nWorld t("en");
  tv::TextLabel* label = t.label("plain", "Tarvik", "");
  t.frame();
  for (int i = 0; i < 4; ++i) {
    t.manager().setLanguage(nextLanguage(t.manager().language()));
    EXPECT_EQ(label->text(), "Tarvik");
  }
}

TEST(LanguageText, AKeyTheTableLacksLeavesTheLabelAsItWas) {
  // Tables stand in the order Vietnamese, English, Japanese, Indonesian. Only the first has the
  // key "only", so the switch to English finds no entry, and the label keeps the Vietnamese text
  // instead of going back to "scene".
  const char* const files[4] = {"ok@Đồng ý\nonly@Chỉ tiếng Việt", "ok@OK", "ok@了解", "ok@Oke"};
  I18nWorld t("vi", files);
  tv::TextLabel* label = t.label("only", "scene", "only");
  t.frame();
  EXPECT_EQ(label->text(), "Chỉ tiếng Việt");
  t.manager().setLanguage(Language::english);
  EXPECT_EQ(label->text(), "Chỉ tiếng Việt");
}

TEST(LanguageText, SetKeyShowsAtOnceAndLaterChangesFollowTheNewKey) {
  I18nWorld t("en");
  tv::TextLabel* label = t.label("tab", "", "title");
  t.frame();
  label->getComponent<LanguageText>()->SetKey("ok");
  EXPECT_EQ(label->text(), "OK");
  // A label still tied to its first key would show 題名 here.
  t.manager().setLanguage(Language::japan);
  EXPECT_EQ(label->text(), "了解");
}

TEST(LanguageText, SetKeyWorksOnALabelThatHasNotStartedAndItSubscribesOnceShown) {
  I18nWorld t("en");
  tv::TextLabel* label = t.label("popupText", "", "title");
  label->gameObject().setActive(false);
  t.frame();
  label->getComponent<LanguageText>()->SetKey("two");
  EXPECT_EQ(label->text(), "Two\nlines");
  label->gameObject().setActive(true);
  // Lets the label start now that it is active. SetKey alone has shown a text but does not prove a
  // subscription; the language change after this frame does.
  t.frame();
  t.manager().setLanguage(Language::indonesia);
  EXPECT_EQ(label->text(), "Dua\nbaris");
}

TEST(LanguageText, ACopiedLabelFollowsTheLanguageOnItsOwn) {
  I18nWorld t("en");
  tv::TextLabel* label = t.label("item", "", "title");
  t.frame();
  // Copied after the original has started, so the copy needs a subscription of its own. Giving it
  // the key "ok" tells the two apart: after one switch the original shows 題名 and the copy 了解.
  tv::GameObject* copy = t.world().instantiate(label->gameObject());
  t.frame();
  copy->getComponent<LanguageText>()->SetKey("ok");
  t.manager().setLanguage(Language::japan);
  EXPECT_EQ(label->text(), "題名");
  EXPECT_EQ(copy->getComponent<tv::TextLabel>()->text(), "了解");
}

TEST(LanguageText, ADestroyedLabelIsNoLongerTold) {
  I18nWorld t("en");
  tv::TextLabel* label = t.label("gone", "", "title");
  // A second label that stays alive shows that the change still reaches the remaining listeners
  // after one of them has gone.
  tv::TextLabel* kept = t.label("kept", "", "title");
  t.frame();
  t.world().destroy(&label->gameObject());
  t.frame();
  t.manager().setLanguage(Language::japan);
  EXPECT_EQ(kept->text(), "題名");
}

TEST(LanguageSprite, ShowsThePictureOfEachLanguage) {
  I18nWorld t("ja");
  tv::GameObject* go = t.world().createObject("flag");
  auto* renderer = go->addComponent<tv::SpriteRenderer>();
  auto* localised = go->addComponent<LanguageSprite>();
  // Pictures are chosen by the language's position: 0 Vietnamese, 1 English, 2 Japanese, 3
  // Indonesian. Each sprite is a separate object, so comparing them tells which position was used.
  for (int i = 0; i < 4; ++i)
    localised->sprites.push_back(
        tv::Sprite::fromTexture(std::make_shared<tv::Texture2D>(i + 1, 1)));
  t.frame();
  EXPECT_EQ(renderer->sprite(), localised->sprites[2]);
  t.manager().setLanguage(Language::indonesia);
  EXPECT_EQ(renderer->sprite(), localised->sprites[3]);
  t.manager().setLanguage(Language::vietnamese);
  EXPECT_EQ(renderer->sprite(), localised->sprites[0]);
}

TEST(LanguageSprite, TooFewPicturesKeepTheOneShown) {
  tv::setLogQuiet(true);
  I18nWorld t("en");
  tv::GameObject* go = t.world().createObject("flag");
  auto* renderer = go->addComponent<tv::SpriteRenderer>();
  auto* localised = go->addComponent<LanguageSprite>();
  // Positions 0 and 1 only: English finds its picture, while Japanese would need position 2, past
  // the end, and so the English one stays.
  localised->sprites = {tv::Sprite::fromTexture(std::make_shared<tv::Texture2D>(1, 1)),
                        tv::Sprite::fromTexture(std::make_shared<tv::Texture2D>(2, 1))};
  t.frame();
  EXPECT_EQ(renderer->sprite(), localised->sprites[1]);
  t.manager().setLanguage(Language::japan);
  EXPECT_EQ(renderer->sprite(), localised->sprites[1]);
  tv::setLogQuiet(false);
}
