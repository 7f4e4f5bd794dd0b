/*
 * Checks how the app picks its language, announces and stores a change, and looks up texts. Most
 * tests build an I18nWorld, which holds a settings store and small language files in a temporary
 * folder, and work through its LanguageManager. Its restart() makes a new store, world and manager
 * over the same folder, so a choice that survives it was read back from disk. Languages are stored
 * as their enumeration numbers, such as 2 for Japanese and 3 for Indonesian. Tests that provoke
 * log messages silence the log first and must turn it back on at the end.
 */
#include "i18n/language_manager.h"

#include <gtest/gtest.h>

#include "i18n_fixture.h"
#include "platform/core/log.h"

using namespace tarvik;
using namespace tarvik::testing;

// The language part is compared as a whole, without regard to case and without the region or
// encoding after it. So "jav", which is Javanese, must not pass for "ja", while "vie" is accepted
// as the three-letter code for Vietnamese. "in" is the older code for Indonesian. Everything else,
// the empty string included, falls back to English.
TEST(DefaultLanguage, FollowsTheSystemLanguage) {
  struct Case {
    const char* system;
    Language expected;
  } cases[] = {
      {"ja", Language::japan},
      {"ja_JP.UTF-8", Language::japan},
      {"vi", Language::vietnamese},
      {"vi-VN", Language::vietnamese},
      {"id", Language::indonesia},
      {"in", Language::indonesia},
      {"id_ID.UTF-8", Language::indonesia},
      {"ID", Language::indonesia},
      {"fr", Language::english},
      {"en_GB", Language::english},
      {"", Language::english},
      {"C", Language::english},
      {"jav", Language::english},
      {"vie", Language::vietnamese},
  };
  for (const auto& c : cases) EXPECT_EQ(defaultLanguageFor(c.system), c.expected) << c.system;
}

TEST(LanguageManager, FirstStartFollowsTheDeviceAndTheStoredChoiceWinsLater) {
  struct Case {
    const char* system;
    Language first;
  } cases[] = {{"ja", Language::japan},
               {"fr", Language::english},
               {"vi", Language::vietnamese},
               {"id", Language::indonesia}};
  for (const auto& c : cases) {
    I18nWorld t(c.system);
    EXPECT_EQ(t.manager().language(), c.first) << c.system;
    EXPECT_FALSE(t.store().hasKey("language"));  // reading stores nothing
    // In the ja, fr and id rows this differs from the first language, so finding Vietnamese after
    // the restart proves that the choice was stored.
    t.manager().setLanguage(Language::vietnamese);
    t.restart();
    t.setSystemLanguage("ja");
    EXPECT_EQ(t.manager().language(), Language::vietnamese) << c.system;
  }
}

TEST(LanguageManager, AStoredValueOutsideTheEnumerationMeansTheDefault) {
  tv::setLogQuiet(true);
  // -1 and 4 lie just outside the valid range of 0 to 3. The last value is the smallest int,
  // written as a subtraction because 2147483648 doesn't fit in an int literal.
  for (int stored : {-1, 4, 99, -2147483647 - 1}) {
    I18nWorld t("ja");
    t.store().setInt("language", stored);
    EXPECT_EQ(t.manager().language(), Language::japan) << stored;
    // The same manager takes a valid number written after the bad one, so language() must consult
    // the store again and not remember its fallback.
    t.store().setInt("language", 3);
    EXPECT_EQ(t.manager().language(), Language::indonesia) << stored;
  }
  tv::setLogQuiet(false);
}

TEST(LanguageManager, ListenersHearTheChangeInOrderBeforeItIsStored) {
  I18nWorld t("en");
  std::vector<std::string> heard;
  // The listener records what the store holds while it is being called, with -1 standing for no
  // stored value. The first change sees -1 and the second sees 2, the previous language, so
  // storing comes after the listeners. The "b" entries show that they are called in the order they
  // were added.
  t.manager().OnChangeLanguage += [&](Language l) {
    heard.push_back("a" + std::to_string(static_cast<int>(l)) + " stored " +
                    std::to_string(t.store().getInt("language", -1)));
  };
  t.manager().OnChangeLanguage +=
      [&](Language l) { heard.push_back("b" + std::to_string(static_cast<int>(l))); };
  t.manager().setLanguage(Language::japan);
  t.manager().setLanguage(Language::indonesia);
  EXPECT_EQ(heard, (std::vector<std::string>{"a2 stored -1", "b2", "a3 stored 2", "b3"}));
  EXPECT_EQ(t.store().getInt("language"), 3);
}

TEST(LanguageManager, FourStepsReturnToTheStartingLanguage) {
  I18nWorld t("vi");
  const Language start = t.manager().language();
  std::vector<Language> seen;
  for (int i = 0; i < 4; ++i) {
    // Each step starts from the language read back from the manager, so this covers the order of
    // nextLanguage and the storing of each choice together.
    t.manager().setLanguage(nextLanguage(t.manager().language()));
    seen.push_back(t.manager().language());
  }
  EXPECT_EQ(seen, (std::vector<Language>{Language::english, Language::japan, Language::indonesia,
                                         Language::vietnamese}));
  EXPECT_EQ(t.manager().language(), start);
}

TEST(LanguageManager, GetTextLooksUpTheTableOfTheGivenLanguage) {
  I18nWorld t;
  const auto& w = t.world();
  EXPECT_EQ(LanguageManager::GetText(w, "ok", Language::vietnamese)->text, "Đồng ý");
  EXPECT_EQ(LanguageManager::GetText(w, "ok", Language::japan)->text, "了解");
  // The lookup returns the raw text, with the * still in place of a line break.
  EXPECT_EQ(LanguageManager::GetText(w, "two", Language::english)->text, "Two*lines");
  EXPECT_FALSE(LanguageManager::GetText(w, "missing", Language::english));
  EXPECT_FALSE(LanguageManager::GetText(w, "OK", Language::english));  // case-sensitive
  EXPECT_FALSE(LanguageManager::GetText(w, "ok", static_cast<Language>(7)));
}

TEST(LanguageManager, TablesAreReadOnceOnFirstUse) {
  I18nWorld t;
  // The file is rewritten after the manager exists but before any lookup. Finding "First" shows
  // that the table isn't read at start; the second rewrite then shows that it isn't read again.
  t.writeFile("lang/english.txt", "ok@First");
  EXPECT_EQ(LanguageManager::GetText(t.world(), "ok", Language::english)->text, "First");
  t.writeFile("lang/english.txt", "ok@Second");
  EXPECT_EQ(LanguageManager::GetText(t.world(), "ok", Language::english)->text, "First");
}

TEST(LanguageManager, AMissingOrMalformedFileLeavesTheOtherTablesAndItsValidLines) {
  tv::setLogQuiet(true);
  // Messages are still recorded while the log is quiet, so the list is emptied for the count below
  // to start from zero.
  tv::clearLoggedLines();
  // The null entry makes the fixture write no English file. The Vietnamese one has a line without
  // @ ahead of a valid title line, which must still be read.
  const char* const files[4] = {"ok@Đồng ý\nbroken line\n\ntitle@Tiêu đề\n", nullptr, "ok@了解",
                                "ok@Oke"};
  I18nWorld t("en", files);
  const auto& w = t.world();
  EXPECT_FALSE(LanguageManager::GetText(w, "ok", Language::english));
  EXPECT_EQ(LanguageManager::GetText(w, "title", Language::vietnamese)->text, "Tiêu đề");
  EXPECT_EQ(LanguageManager::GetText(w, "ok", Language::japan)->text, "了解");
  const auto lines = tv::loggedLines();
  EXPECT_EQ(lines.size(), 2u);  // the unreadable file, and the skipped lines
  tv::setLogQuiet(false);
}

TEST(LanguageManager, InstanceIsTheFirstActiveManagerOfTheWorld) {
  I18nWorld t;
  EXPECT_EQ(LanguageManager::Instance(t.world()), &t.manager());
  // A world without a manager gives null, and asking about it must not change the answer for the
  // first world.
  tv::World other;
  EXPECT_EQ(LanguageManager::Instance(other), nullptr);
  EXPECT_EQ(LanguageManager::Instance(t.world()), &t.manager());
  // The restart destroys the old world and its manager, so an instance remembered from before
  // would now dangle.
  t.restart();
  EXPECT_EQ(LanguageManager::Instance(t.world()), &t.manager());
}
