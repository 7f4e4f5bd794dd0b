// The shipped language files: same keys everywhere, well formed, and drawable by the fonts.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "i18n/language_table.h"
#include "i18n/text_keys.h"
#include "platform/core/log.h"
#include "platform/render/fonts.h"
#include "platform/services/service_texts.h"

using namespace tarvik;

namespace {

// The order matters: EachFileNamesItsOwnLanguage pairs these with its names by index.
const char* const kFiles[] = {"vietnamese.txt", "english.txt", "japanese.txt", "indonesian.txt"};

// Binary mode keeps carriage returns in the text, so the check for them works on every platform. A
// file that can't be opened gives an empty string, which the first test rejects.
std::string readLanguageFile(const std::string& name) {
  std::ifstream in(std::string(TARVIK_SOURCE_DIR) + "/assets/lang/" + name, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

TEST(LanguageFiles, EveryFileHoldsExactlyTheKnownKeysAndIsWellFormed) {
  const std::set<std::string> known(textKey::kAll.begin(), textKey::kAll.end());
  // A set drops duplicates, so a repeated key makes it smaller than the list.
  ASSERT_EQ(known.size(), textKey::kAll.size()) << "a key is listed twice";
  for (const char* file : kFiles) {
    const std::string content = readLanguageFile(file);
    ASSERT_FALSE(content.empty()) << file;
    EXPECT_NE(content.back(), '\n') << file << " ends with a line break";
    EXPECT_EQ(content.find('\r'), std::string::npos) << file << " has carriage returns";
    // The parser reports malformed lines through the log. Clearing it for each file ties whatever
    // is logged next to that file alone.
    tv::clearLoggedLines();
    const LanguageTable table = parseLanguageTable(content, file);
    EXPECT_TRUE(tv::loggedLines().empty()) << file << " has malformed lines";
    std::set<std::string> keys;
    for (const auto& [key, text] : table) {
      keys.insert(key);
      EXPECT_FALSE(text.empty()) << file << ": " << key;
    }
    // Comparing whole sets catches both a key missing from the file and one the code doesn't know.
    EXPECT_EQ(keys, known) << file;
  }
}

// This runs one way only: a key that no service asks for is fine here, but a service text without
// a key fails.
TEST(LanguageFiles, EveryTextTheServicesAskForIsAKey) {
  const std::set<std::string_view> known(textKey::kAll.begin(), textKey::kAll.end());
  for (std::string_view asked : tv::serviceTextId::kAll) EXPECT_TRUE(known.count(asked)) << asked;
}

TEST(LanguageFiles, TextsUseTheEllipsisCharacterNotThreeDots) {
  for (const char* file : kFiles) {
    const LanguageTable table = parseLanguageTable(readLanguageFile(file), file);
    for (const auto& [key, text] : table)
      EXPECT_EQ(text.find("..."), std::string::npos) << file << ": " << key;
  }
}

TEST(LanguageFiles, EachFileNamesItsOwnLanguage) {
  const char* const names[] = {"Tiếng Việt", "English", "日本語", "Bahasa Indonesia"};
  for (int i = 0; i < 4; ++i) {
    const LanguageTable table = parseLanguageTable(readLanguageFile(kFiles[i]), kFiles[i]);
    // A file without this key makes at() throw, which also fails the test.
    EXPECT_EQ(table.at(std::string(textKey::kLanguageName)), names[i]);
  }
}

TEST(LanguageFiles, TheFontStackDrawsEveryCharacterOfEveryText) {
  tv::Fonts fonts;
  const auto error = fonts.load();
  // Stops here if the fonts didn't load, since each glyph check below would otherwise fail and
  // hide the real cause.
  ASSERT_FALSE(error) << *error;
  for (const char* file : kFiles) {
    const LanguageTable table = parseLanguageTable(readLanguageFile(file), file);
    // The text is checked as withLineBreaks returns it, not as the raw table entry, so the marks
    // that stand for line breaks aren't judged as characters to draw.
    for (const auto& [key, text] : table)
      EXPECT_TRUE(fonts.hasGlyphs(withLineBreaks(text))) << file << ": " << key << " = " << text;
  }
  EXPECT_FALSE(fonts.hasGlyphs("\xF0\x9F\x82\xA1\xEE\x80\x80"));  // the check can say no
}
