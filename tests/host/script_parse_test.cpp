/*
 * Checks the parser for the text scripts that drive the host. parseScript returns either a list of
 * commands or one ScriptError, which carries a line number and a message. The tests of good
 * scripts go through the commands helper and compare fields, while the refused ones take the error
 * out of the result and check its line and wording. Limits on numbers, key names with modifiers,
 * byte order marks and the escaping of odd bytes in messages are covered as well.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "platform/host/script.h"

namespace tv {
namespace {

using Kind = ScriptCommand::Kind;

// ADD_FAILURE marks the test as failed but lets it run on, so a script that does not parse comes
// back as an empty list. Callers that index the result must therefore assert its size first.
std::vector<ScriptCommand> commands(const std::string& text) {
  ParsedScript p = parseScript(text);
  if (auto* e = std::get_if<ScriptError>(&p)) ADD_FAILURE() << e->describe();
  auto* list = std::get_if<std::vector<ScriptCommand>>(&p);
  return list ? *list : std::vector<ScriptCommand>{};
}

TEST(ScriptParse, EveryCommandWithItsArguments) {
  const auto c = commands(
      "# a comment\n"
      "\n"
      "frames 3\n"
      "wait 0.5\n"
      "down 10 20.5\n"
      "move -3 4e2   # trailing comment\n"
      "up\n"
      "wdown 1.5 -2\n"
      "wmove 0 0\n"
      "press buttonOk\n"
      "tap itemImage 2\n"
      "touches 2\n"
      "key escape\n"
      "pick /tmp/my photo.png\n"
      "pick cancel\n"
      "dump out/state.json\n"
      "shot out/screen#1.png\r\n");
  // Seventeen lines less the comment and the blank one leave fifteen commands.
  ASSERT_EQ(c.size(), 15u);
  EXPECT_EQ(c[0].kind, Kind::frames);
  EXPECT_EQ(c[0].count, 3);
  EXPECT_EQ(c[0].line, 3);
  EXPECT_EQ(c[1].kind, Kind::wait);
  EXPECT_DOUBLE_EQ(c[1].seconds, 0.5);
  EXPECT_EQ(c[2].kind, Kind::down);
  EXPECT_EQ(c[2].point, Vec2(10, 20.5f));
  EXPECT_EQ(c[3].kind, Kind::move);
  // Coordinates may be written with an exponent: 4e2 is 400.
  EXPECT_EQ(c[3].point, Vec2(-3, 400));
  EXPECT_EQ(c[4].kind, Kind::up);
  EXPECT_EQ(c[5].kind, Kind::wdown);
  EXPECT_EQ(c[5].point, Vec2(1.5f, -2));
  EXPECT_EQ(c[6].kind, Kind::wmove);
  EXPECT_EQ(c[7].kind, Kind::press);
  EXPECT_EQ(c[7].text, "buttonOk");
  // With no index after the name, count is 0; "tap itemImage 2" puts its 2 there.
  EXPECT_EQ(c[7].count, 0);
  EXPECT_EQ(c[8].kind, Kind::tap);
  EXPECT_EQ(c[8].text, "itemImage");
  EXPECT_EQ(c[8].count, 2);
  EXPECT_EQ(c[9].kind, Kind::touches);
  EXPECT_EQ(c[9].count, 2);
  EXPECT_EQ(c[10].kind, Kind::key);
  EXPECT_EQ(c[11].kind, Kind::pick);
  EXPECT_EQ(c[11].text, "/tmp/my photo.png");
  EXPECT_EQ(c[12].kind, Kind::pick);
  // "pick cancel" is stored as an empty path, which is how it differs from picking a file.
  EXPECT_EQ(c[12].text, "");
  EXPECT_EQ(c[13].kind, Kind::dump);
  EXPECT_EQ(c[13].text, "out/state.json");
  // "#" inside a word is part of the path; a carriage return is not.
  EXPECT_EQ(c[14].text, "out/screen#1.png");
  EXPECT_EQ(c[14].line, 17);
}

struct BadScript {
  const char* text;
  // The line on which the error must be reported, counted from 1.
  int line;
  const char* mentions;
};

class ScriptParseRefused : public testing::TestWithParam<BadScript> {};

TEST_P(ScriptParseRefused, NamesTheLine) {
  ParsedScript p = parseScript(GetParam().text);
  // Gives null when the script was accepted, and the assertion below then ends the test before the
  // error is read.
  auto* e = std::get_if<ScriptError>(&p);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->line, GetParam().line);
  EXPECT_EQ(e->describe().rfind("line " + std::to_string(GetParam().line) + ": ", 0), 0u);
  EXPECT_NE(e->message.find(GetParam().mentions), std::string::npos) << e->message;
}

// A number must fill its whole word, so "2.5" is no frame count and "1s" no time, and counts have
// an upper limit. Command names and letter keys are matched in lower case only. Modifiers come
// before the key and at most once each, which rules out "z+ctrl" and "ctrl+ctrl+z". A wheel turn
// takes either no position or both coordinates, so "wheel 0 1 5" is refused.
INSTANTIATE_TEST_SUITE_P(
    Table, ScriptParseRefused,
    testing::Values(
        BadScript{"frames 1\njump 3\n", 2, "unknown command 'jump'"},
        BadScript{"Frames 1", 1, "unknown command"}, BadScript{"frames\n", 1, "usage: frames N"},
        BadScript{"frames -1", 1, "whole number"}, BadScript{"frames 2.5", 1, "whole number"},
        BadScript{"frames 1 2", 1, "usage"}, BadScript{"frames 99999999", 1, "whole number"},
        BadScript{"wait", 1, "usage"}, BadScript{"wait -1", 1, "seconds"},
        BadScript{"wait nan", 1, "seconds"}, BadScript{"wait 1s", 1, "seconds"},
        BadScript{"\n\ndown 1", 3, "usage"}, BadScript{"down x 2", 1, "'x' is not a number"},
        BadScript{"move 1 inf", 1, "'inf' is not a number"},
        BadScript{"move 1e39 0", 1, "'1e39' is not a number"},
        BadScript{"wdown 0 -3.5e38", 1, "'-3.5e38' is not a number"},
        BadScript{"up now", 1, "usage: up"}, BadScript{"wdown 1", 1, "usage"},
        BadScript{"press", 1, "NAME [K]"}, BadScript{"tap a b", 1, "not an index"},
        BadScript{"tap a -1", 1, "not an index"}, BadScript{"tap a 1 2", 1, "NAME [K]"},
        BadScript{"touches", 1, "usage"}, BadScript{"touches 11", 1, "touches"},
        BadScript{"key f1", 1, "unknown key 'f1'"}, BadScript{"key", 1, "usage: key NAME"},
        BadScript{"key ctrl+ctrl+z", 1, "unknown key"}, BadScript{"key z+ctrl", 1, "unknown key"},
        BadScript{"key Z", 1, "unknown key"}, BadScript{"key shift+", 1, "unknown key"},
        BadScript{"wheel 1", 1, "usage: wheel"}, BadScript{"wheel 0 1 5", 1, "usage: wheel"},
        BadScript{"wheel shift 0 1", 1, "usage: wheel"}, BadScript{"wheel x 1", 1, "not a number"},
        BadScript{"wheel 0 1 2e42 0", 1, "'2e42' is not a number"},
        BadScript{"wheel ctrl -1e39 0", 1, "'-1e39' is not a number"},
        BadScript{"pick", 1, "usage: pick"}, BadScript{"dump   ", 1, "usage: dump FILE"},
        BadScript{"shot", 1, "usage: shot FILE"}));

TEST(ScriptParse, NumbersUpToTheFloatRangeAreTaken) {
  // The largest float is about 3.403e38, so 3.4e38 still fits, whereas the table above refuses
  // 1e39. A number too small for a float, such as 1e-50, is not an error and becomes 0.
  const auto c = commands("move 3.4e38 -3.4e38\ndown 1e-50 0");
  ASSERT_EQ(c.size(), 2u);
  EXPECT_EQ(c[0].point, Vec2(3.4e38f, -3.4e38f));
  EXPECT_EQ(c[1].point, Vec2(0, 0));
}

TEST(ScriptParse, AByteOrderMarkStartsAScriptAsInALanguageFile) {
  // The mark is a string literal of its own because a hex escape takes every hex digit that
  // follows: joined up, the "f" of "frames" would become part of the last byte.
  const auto c = commands(
      "\xEF\xBB\xBF"
      "frames 2\n");
  ASSERT_EQ(c.size(), 1u);
  EXPECT_EQ(c[0].count, 2);
  // Anywhere else it is part of a word.
  const ParsedScript later = parseScript(
      "frames 1\n\xEF\xBB\xBF"
      "frames 2\n");
  ASSERT_TRUE(std::holds_alternative<ScriptError>(later));
  EXPECT_EQ(std::get<ScriptError>(later).line, 2);
}

TEST(ScriptParse, ErrorsShowControlBytesEscapedAndLongWordsCut) {
  struct Case {
    std::string script;
    const char* shows;
  };
  // A word of 1,048,576 bytes, to show that a message does not grow with the script.
  const std::string huge(1 << 20, 'z');
  // The last script is built with its length, 17, because it ends in a zero byte that would
  // otherwise be left out. The zero stays in the word and is shown as \x00.
  for (const Case& c :
       {Case{"frob\x1b[2J\x07", "unknown command 'frob\\x1b[2J\\x07'"},
        Case{"frames \x7f", "'\\x7f' is not a whole number"},
        Case{huge, "unknown command 'zzzzzzzz"}, Case{"tap a " + huge, "'zzzzzzzz"},
        Case{std::string("frames 1\r\nwait 1\0", 17), "'1\\x00' is not a number"}}) {
    ParsedScript p = parseScript(c.script);
    ASSERT_TRUE(std::holds_alternative<ScriptError>(p)) << c.shows;
    const std::string said = std::get<ScriptError>(p).describe();
    EXPECT_NE(said.find(c.shows), std::string::npos) << said;
    EXPECT_LT(said.size(), 120u) << said.substr(0, 200);
    // The cast matters where char is signed: the bytes of a character outside ASCII, such as the
    // ellipsis, would be negative there and pass for control bytes.
    for (const char ch : said)
      EXPECT_FALSE(static_cast<unsigned char>(ch) < 0x20 || ch == 0x7f) << said;
  }
  // A cut never splits a character.
  EXPECT_EQ(printable("\xC3\xA9\xC3\xA9", 3), "\xC3\xA9\u2026");
}

TEST(ScriptParse, KeysWithTheirModifiersAndWheelTurns) {
  const auto c = commands(
      "key ctrl+z\nkey ctrl+shift+z\nkey shift+ctrl+y\nkey delete\nkey left\nkey enter\n"
      "wheel 0 -1.5\nwheel ctrl 0 2 100 200\nkey tab\nkey shift+tab\nkey space\n");
  ASSERT_EQ(c.size(), 11u);
  // Each number is the command's place in the list; 6 and 7 are left out because they are wheel
  // turns. The two flags are ctrl and shift, in that order, and the order written in the script
  // makes no difference: "shift+ctrl+y" sets both.
  const std::pair<size_t, KeyPress> keys[] = {{0, {letterKey('z'), true, false}},
                                              {1, {letterKey('z'), true, true}},
                                              {2, {letterKey('y'), true, true}},
                                              {3, {Key::del}},
                                              {4, {Key::left}},
                                              {5, {Key::enter}},
                                              {8, {Key::tab}},
                                              {9, {Key::tab, false, true}},
                                              {10, {Key::space}}};
  for (const auto& [i, key] : keys) {
    EXPECT_EQ(c[i].kind, Kind::key) << i;
    EXPECT_EQ(c[i].keyPress, key) << i;
  }
  EXPECT_EQ(c[6].kind, Kind::wheel);
  EXPECT_EQ(c[6].wheel, Vec2(0, -1.5f));
  // Without a position in the script hasPoint is false, which keeps such a turn apart from one at
  // 0 0.
  EXPECT_FALSE(c[6].hasPoint);
  EXPECT_FALSE(c[6].ctrl);
  EXPECT_EQ(c[7].wheel, Vec2(0, 2));
  EXPECT_TRUE(c[7].hasPoint);
  EXPECT_EQ(c[7].point, Vec2(100, 200));
  EXPECT_TRUE(c[7].ctrl);
}

TEST(ScriptParse, BlankAndCommentOnlyScriptsAreEmpty) {
  // An empty list alone would not tell a blank script from a refused one, but the helper also
  // fails the test on an error.
  EXPECT_TRUE(commands("").empty());
  EXPECT_TRUE(commands("\n  \n# nothing\n\t# still nothing").empty());
}

}  // namespace
}  // namespace tv
