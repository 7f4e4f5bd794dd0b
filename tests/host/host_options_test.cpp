#include "platform/host/host_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tv {
namespace {

TEST(HostOptions, EveryOptionIsRead) {
  const ParsedOptions p = parseHostOptions(
      {"--headless", "--size", "720x1280", "--script", "s.txt", "--data-dir", "/d",
       "--pictures-dir", "/p", "--resources=/r", "--system-language", "ja", "--seed", "42",
       "--dev-toolbar", "--camera-source", "/cam.png", "photo.jpg"});
  ASSERT_TRUE(p.options) << p.error;
  const HostOptions& o = *p.options;
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.width, 720);
  EXPECT_EQ(o.height, 1280);
  EXPECT_EQ(o.script, "s.txt");
  EXPECT_EQ(o.dataDir, "/d");
  EXPECT_EQ(o.picturesDir, "/p");
  EXPECT_EQ(o.resourcesDir, "/r");
  EXPECT_EQ(o.systemLanguage, "ja");
  ASSERT_TRUE(o.seed);
  EXPECT_EQ(*o.seed, 42u);
  EXPECT_TRUE(o.devToolbar);
  EXPECT_EQ(o.cameraSource, "/cam.png");
  EXPECT_EQ(o.picture, "photo.jpg");
}

TEST(HostOptions, DefaultsWithoutArguments) {
  const ParsedOptions p = parseHostOptions({});
  ASSERT_TRUE(p.options);
  EXPECT_FALSE(p.options->headless);
  EXPECT_EQ(p.options->width, 0);
  EXPECT_FALSE(p.options->seed);
  EXPECT_TRUE(p.options->picture.empty());
}

TEST(HostOptions, AfterDoubleDashEverythingIsThePicture) {
  const ParsedOptions p = parseHostOptions({"--", "--headless"});
  ASSERT_TRUE(p.options);
  EXPECT_FALSE(p.options->headless);
  EXPECT_EQ(p.options->picture, "--headless");
}

struct BadLine {
  std::vector<std::string> args;
  const char* mentions;
};

class HostOptionsRefused : public testing::TestWithParam<BadLine> {};

TEST_P(HostOptionsRefused, WithAReason) {
  const ParsedOptions p = parseHostOptions(GetParam().args);
  EXPECT_FALSE(p.options);
  EXPECT_NE(p.error.find(GetParam().mentions), std::string::npos) << p.error;
}

INSTANTIATE_TEST_SUITE_P(
    Table, HostOptionsRefused,
    testing::Values(BadLine{{"--fullscreen"}, "unknown option '--fullscreen'"},
                    BadLine{{"-x"}, "unknown option '-x'"},
                    BadLine{{"--size"}, "--size needs a value"}, BadLine{{"--size", "720"}, "WxH"},
                    BadLine{{"--size", "0x100"}, "WxH"}, BadLine{{"--size", "100x-5"}, "WxH"},
                    BadLine{{"--size", "99999x100"}, "WxH"}, BadLine{{"--size", "12x34x"}, "WxH"},
                    BadLine{{"--seed", "-1"}, "whole number"},
                    BadLine{{"--seed", "1e3"}, "whole number"},
                    BadLine{{"--system-language", "j"}, "language code"},
                    BadLine{{"--system-language", "ja;rm"}, "language code"},
                    BadLine{{"--script"}, "--script needs a value"},
                    BadLine{{"--script="}, "--script needs a value"},
                    BadLine{{"--headless=yes"}, "takes no value"},
                    BadLine{{"a.png", "b.png"}, "more than one picture"}));

TEST(HostOptions, UsageNamesEveryOption) {
  const std::string u = usageText("tarvik");
  for (const char* opt : {"--headless", "--size WxH", "--script FILE", "--data-dir DIR",
                          "--pictures-dir DIR", "--resources DIR", "--system-language CODE",
                          "--seed N", "--dev-toolbar", "--camera-source"})
    EXPECT_NE(u.find(opt), std::string::npos) << opt;
}

}  // namespace
}  // namespace tv
