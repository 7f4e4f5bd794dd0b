/*
 * Checks how key@text lines become a language table and how a star in a stored text becomes a line
 * feed. The two steps are tested apart: the parser hands the star on unchanged, and withLineBreaks
 * replaces it later. Tests that read the log hold a QuietLog, which empties the recorded lines
 * first, so what they find comes from their own parse.
 */
#include "i18n/language_table.h"

#include <gtest/gtest.h>

#include "platform/core/log.h"

using namespace tarvik;

namespace {

struct QuietLog {
  QuietLog() {
    tv::setLogQuiet(true);
    tv::clearLoggedLines();
  }
  // Switches quiet off outright instead of restoring an earlier state, so a nested QuietLog would
  // end the outer one's silence too.
  ~QuietLog() { tv::setLogQuiet(false); }
};

}  // namespace

TEST(LanguageTable, ReadsKeyAtTextLines) {
  struct Case {
    const char* name;
    const char* content;
    LanguageTable expected;
  } cases[] = {
      {"one line", "ok@OK", {{"ok", "OK"}}},
      {"lines split at line feeds", "a@x\nb@y\nc@z", {{"a", "x"}, {"b", "y"}, {"c", "z"}}},
      {"a second @ ends the text", "a@first@second@third", {{"a", "first"}}},
      {"empty text", "a@", {{"a", ""}}},
      {"carriage return stays in the text", "a@x\r\nb@y\r", {{"a", "x\r"}, {"b", "y\r"}}},
      {"star kept as stored", "HuyAnh@Discard?*Sure", {{"HuyAnh", "Discard?*Sure"}}},
      {"keys are case-sensitive", "ok@a\nOK@b", {{"ok", "a"}, {"OK", "b"}}},
      {"spaces belong to key and text", " k @ v ", {{" k ", " v "}}},
      {"UTF-8 text", "chau@Chậu\nchi@樹木", {{"chau", "Chậu"}, {"chi", "樹木"}}},
      {"byte-order mark before the first key",
       "\xEF\xBB\xBF"
       "all@All",
       {{"all", "All"}}},
  };
  for (const auto& c : cases) EXPECT_EQ(parseLanguageTable(c.content, "t"), c.expected) << c.name;
}

TEST(LanguageTable, MalformedLinesAreSkippedWithOneWarning) {
  struct Case {
    const char* name;
    // A std::string, not a C string, because the binary case starts with a zero byte and needs its
    // explicit length of 3.
    std::string content;
    LanguageTable expected;
    const char* firstBadLine;
  } cases[] = {
      {"line without @", "a@x\nbroken\nb@y", {{"a", "x"}, {"b", "y"}}, "line 2"},
      {"blank line", "a@x\n\nb@y", {{"a", "x"}, {"b", "y"}}, "line 2"},
      {"trailing line feed", "a@x\nb@y\n", {{"a", "x"}, {"b", "y"}}, "line 3"},
      {"empty key", "@x\na@y", {{"a", "y"}}, "line 1"},
      {"duplicate key keeps the first", "a@x\na@y\nb@z", {{"a", "x"}, {"b", "z"}}, "line 2"},
      {"empty file", "", {}, "line 1"},
      {"binary junk", std::string("\0\x01\xff", 3), {}, "line 1"},
  };
  for (const auto& c : cases) {
    // Made anew for each case: without the clearing, the second case would find two lines and fail
    // the count.
    QuietLog quiet;
    EXPECT_EQ(parseLanguageTable(c.content, "vietnamese.txt"), c.expected) << c.name;
    const auto lines = tv::loggedLines();
    ASSERT_EQ(lines.size(), 1u) << c.name;
    EXPECT_NE(lines[0].find("vietnamese.txt"), std::string::npos) << c.name;
    EXPECT_NE(lines[0].find(c.firstBadLine), std::string::npos) << c.name << ": " << lines[0];
  }
}

TEST(LanguageTable, AWellFormedFileLogsNothing) {
  QuietLog quiet;
  parseLanguageTable("a@x\nb@y", "t");
  EXPECT_TRUE(tv::loggedLines().empty());
}

TEST(LanguageTable, StarsBecomeLineFeeds) {
  EXPECT_EQ(withLineBreaks("Discard?*Sure"), "Discard?\nSure");
  EXPECT_EQ(withLineBreaks("**a*"), "\n\na\n");
  EXPECT_EQ(withLineBreaks("none"), "none");
}
