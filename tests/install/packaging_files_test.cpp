// The files that describe the app to the desktop and to people, against the program they
// describe.
#include <gtest/gtest.h>

#include <regex>

#include "install_fixture.h"
#include "platform/host/host_options.h"

namespace tv::testing_support {
namespace {

const fs::path kPackaging = fs::path(TARVIK_SOURCE_DIR) / "packaging";

TEST(PackagingFiles, TheManualPageDescribesEveryOptionOfTheUsage) {
  const std::string page = readText(kPackaging / "tarvik.1.in");
  ASSERT_FALSE(page.empty());
  const std::string usage = usageText("tarvik");
  const std::regex option("--[a-z-]+");
  int seen = 0;
  for (auto it = std::sregex_iterator(usage.begin(), usage.end(), option);
       it != std::sregex_iterator(); ++it, ++seen) {
    // roff writes each dash of an option as \-; an entry starts with .B or .BI.
    const std::string roff = std::regex_replace(it->str(), std::regex("-"), "\\-");
    EXPECT_TRUE(page.find("\n.B " + roff) != std::string::npos ||
                page.find("\n.BI " + roff) != std::string::npos)
        << it->str();
  }
  EXPECT_GT(seen, 10);
}

TEST(PackagingFiles, TheMetainfoNamesThisVersionAsItsNewestRelease) {
  const std::string meta = readText(kPackaging / (kDesktopId + ".metainfo.xml"));
  std::smatch m;
  ASSERT_TRUE(std::regex_search(meta, m, std::regex("<release version=\"([^\"]+)\"")));
  EXPECT_EQ(m[1].str(), kVersion);
  EXPECT_NE(meta.find("<id>" + kDesktopId + "</id>"), std::string::npos);
  EXPECT_NE(meta.find("<launchable type=\"desktop-id\">" + kDesktopId + ".desktop</launchable>"),
            std::string::npos);
}

}  // namespace
}  // namespace tv::testing_support
