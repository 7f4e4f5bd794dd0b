// The files that describe the app to the desktop and to people, against the program they
// describe.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "install_fixture.h"
#include "platform/host/host_options.h"

namespace tv::testing_support {
namespace {

const fs::path kPackaging = fs::path(TARVIK_SOURCE_DIR) / "packaging";

// Every "--name" in text (lower-case letters and dashes after two dashes), in order.
std::vector<std::string> optionsIn(const std::string& text) {
  std::vector<std::string> found;
  for (size_t at = text.find("--"); at != std::string::npos; at = text.find("--", at)) {
    size_t end = at + 2;
    while (end < text.size() && ((text[end] >= 'a' && text[end] <= 'z') || text[end] == '-')) ++end;
    if (end > at + 2) found.push_back(text.substr(at, end - at));
    at = end;
  }
  return found;
}

TEST(PackagingFiles, TheManualPageDescribesEveryOptionOfTheUsage) {
  const std::string page = readText(kPackaging / "tarvik.1.in");
  ASSERT_FALSE(page.empty());
  const std::vector<std::string> options = optionsIn(usageText("tarvik"));
  for (const std::string& option : options) {
    // roff writes each dash of an option as \-; an entry starts with .B or .BI.
    std::string roff;
    for (const char c : option) roff += c == '-' ? std::string("\\-") : std::string(1, c);
    EXPECT_TRUE(page.find("\n.B " + roff) != std::string::npos ||
                page.find("\n.BI " + roff) != std::string::npos)
        << option;
  }
  EXPECT_GT(options.size(), 10u);
}

TEST(PackagingFiles, TheMetainfoNamesThisVersionAsItsNewestRelease) {
  const std::string meta = readText(kPackaging / (kDesktopId + ".metainfo.xml"));
  EXPECT_EQ(textAfter(meta, "<release version=\"", '"'), kVersion);
  EXPECT_NE(meta.find("<id>" + kDesktopId + "</id>"), std::string::npos);
  EXPECT_NE(meta.find("<launchable type=\"desktop-id\">" + kDesktopId + ".desktop</launchable>"),
            std::string::npos);
}

}  // namespace
}  // namespace tv::testing_support
