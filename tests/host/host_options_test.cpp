/*
 * Checks how command line arguments become HostOptions. parseHostOptions returns either options or
 * an error text, so the tests look at the options first and read their fields only when they are
 * there. The refused lines sit in a table run by one parameterised test, and the locale forms are
 * checked both through the option and through languageOfLocale directly.
 */
#include "platform/host/host_options.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/io/app_paths.h"

namespace tv {
namespace {

TEST(HostOptions, EveryOptionIsRead) {
  // A value may follow its option as the next argument or be joined with "=", as in
  // --resources=/r. The argument that belongs to no option, photo.jpg, becomes the picture.
  const ParsedOptions p = parseHostOptions(
      {"--headless", "--size", "720x1280", "--script", "s.txt", "--data-dir", "/d",
       "--pictures-dir", "/p", "--resources=/r", "--system-language", "ja_JP.UTF-8",
       "--dev-toolbar", "--camera-source", "/cam.png", "photo.jpg"});
  // Stops the test when parsing failed, since the next line dereferences the options.
  ASSERT_TRUE(p.options) << p.error;
  const HostOptions& o = *p.options;
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.width, 720);
  EXPECT_EQ(o.height, 1280);
  EXPECT_EQ(o.script, "s.txt");
  EXPECT_EQ(o.dataDir, "/d");
  EXPECT_EQ(o.picturesDir, "/p");
  EXPECT_EQ(o.resourcesDir, "/r");
  // The option keeps the language alone: "ja_JP.UTF-8" is cut down to "ja".
  EXPECT_EQ(o.systemLanguage, "ja");
  EXPECT_TRUE(o.devToolbar);
  EXPECT_EQ(o.cameraSource, "/cam.png");
  EXPECT_EQ(o.picture, "photo.jpg");
}

TEST(HostOptions, DefaultsWithoutArguments) {
  const ParsedOptions p = parseHostOptions({});
  ASSERT_TRUE(p.options);
  EXPECT_FALSE(p.options->headless);
  // Zero stands for no size given; --size itself refuses a zero side, so the two cannot be
  // confused.
  EXPECT_EQ(p.options->width, 0);
  EXPECT_FALSE(p.options->help);
  EXPECT_FALSE(p.options->version);
  EXPECT_TRUE(p.options->picture.empty());
}

TEST(HostOptions, AfterDoubleDashEverythingIsThePicture) {
  // Without the "--" the second argument would switch headless on. After it, a file whose name
  // begins with dashes can still be opened.
  const ParsedOptions p = parseHostOptions({"--", "--headless"});
  ASSERT_TRUE(p.options);
  EXPECT_FALSE(p.options->headless);
  EXPECT_EQ(p.options->picture, "--headless");
}

struct BadLine {
  std::vector<std::string> args;
  // A part of the error text that must appear; the words around it are free to change.
  const char* mentions;
};

class HostOptionsRefused : public testing::TestWithParam<BadLine> {};

TEST_P(HostOptionsRefused, WithAReason) {
  const ParsedOptions p = parseHostOptions(GetParam().args);
  EXPECT_FALSE(p.options);
  EXPECT_NE(p.error.find(GetParam().mentions), std::string::npos) << p.error;
}

// The sizes fail for different reasons: a zero side, a negative side, a side too large, and text
// left over after the height. An empty value, as in "--script=", counts as a missing one, and a
// flag refuses any value, even "yes". A locale needs a language of more than one letter, so "j"
// and "_JP" fail, and a part that is begun must not be empty, so "ja_JP." fails too.
INSTANTIATE_TEST_SUITE_P(
    Table, HostOptionsRefused,
    testing::Values(BadLine{{"--fullscreen"}, "unknown option '--fullscreen'"},
                    BadLine{{"-x"}, "unknown option '-x'"},
                    BadLine{{"--size"}, "--size needs a value"}, BadLine{{"--size", "720"}, "WxH"},
                    BadLine{{"--size", "0x100"}, "WxH"}, BadLine{{"--size", "100x-5"}, "WxH"},
                    BadLine{{"--size", "99999x100"}, "WxH"}, BadLine{{"--size", "12x34x"}, "WxH"},
                    BadLine{{"--seed", "42"}, "unknown option '--seed'"},
                    BadLine{{"--system-language", "j"}, "locale"},
                    BadLine{{"--system-language", "ja;rm"}, "locale"},
                    BadLine{{"--system-language", "ja_JP."}, "locale"},
                    BadLine{{"--system-language", "_JP"}, "locale"},
                    BadLine{{"--system-language", "ja JP"}, "locale"},
                    BadLine{{"--version=2"}, "takes no value"},
                    BadLine{{"--script"}, "--script needs a value"},
                    BadLine{{"--script="}, "--script needs a value"},
                    BadLine{{"--headless=yes"}, "takes no value"},
                    BadLine{{"a.png", "b.png"}, "more than one picture"}));

// The language is taken from a locale as it is from LANG, so both say the same.
TEST(HostOptions, SystemLanguageTakesTheFormsOfLang) {
  // The language ends at the first "_", ".", "-" or "@" and is put in lower case:
  // "sr_RS.UTF-8@latin" gives "sr" and "ID" gives "id". Three letters are allowed, as in "fil".
  // "C" and "POSIX" name no language and count as English.
  const std::vector<std::pair<std::string, std::string>> cases = {{"ja", "ja"},
                                                                  {"ja_JP.UTF-8", "ja"},
                                                                  {"en.UTF-8", "en"},
                                                                  {"vi_VN", "vi"},
                                                                  {"pt-BR", "pt"},
                                                                  {"ID", "id"},
                                                                  {"fr_FR@euro", "fr"},
                                                                  {"sr_RS.UTF-8@latin", "sr"},
                                                                  {"fil_PH.UTF-8", "fil"},
                                                                  {"C", "en"},
                                                                  {"C.UTF-8", "en"},
                                                                  {"POSIX", "en"}};
  for (const auto& [given, language] : cases) {
    const ParsedOptions p = parseHostOptions({"--system-language", given});
    ASSERT_TRUE(p.options) << given << ": " << p.error;
    EXPECT_EQ(p.options->systemLanguage, language) << given;
    EXPECT_EQ(languageOfLocale(given), language) << given;
  }
}

TEST(HostOptions, HelpAndVersionAreFlags) {
  EXPECT_TRUE(parseHostOptions({"--help"}).options->help);
  EXPECT_TRUE(parseHostOptions({"-h"}).options->help);
  EXPECT_TRUE(parseHostOptions({"--version"}).options->version);
}

TEST(HostOptions, UsageNamesEveryOptionAndTheProgram) {
  const std::string u = usageText("tarvik");
  for (const char* opt : {"--headless", "--size WxH", "--script FILE", "--data-dir DIR",
                          "--pictures-dir DIR", "--resources DIR", "--system-language LOCALE",
                          "--dev-toolbar", "--camera-source", "PICTURE", "--help", "--version"})
    EXPECT_NE(u.find(opt), std::string::npos) << opt;
  // rfind from position 0 can match only at the very start, so this asks whether the text begins
  // with the usage line.
  EXPECT_EQ(u.rfind("usage: tarvik [", 0), 0u);
  // The seven spaces set the second form under the program name, past the width of "usage: ".
  EXPECT_NE(u.find("\n       tarvik --help | --version\n"), std::string::npos);
}

}  // namespace
}  // namespace tv
