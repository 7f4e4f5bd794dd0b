// The start screen's banner and link buttons, tapped through the script, record the pages they
// open in the state dump, in order.
#include <gtest/gtest.h>

#include "ads/links.h"
#include "app/app_fixture.h"
#include "platform/io/file_io.h"

namespace tarvik::testing {
namespace {

TEST(OutboundLinks, EachButtonOpensItsPageInTheDump) {
  AppFixture app;
  app.run("tap banner\ntap buttonRate\ntap buttonFeedback\ntap buttonGroupFb");
  // A press that starts on the banner and leaves it opens nothing.
  app.run("press banner\nmove 5 5\nup");
  const auto file = app.dataDir() / "links.json";
  app.run("dump " + file.string());
  const std::vector<uint8_t> bytes = *tv::readFile(file);
  const tv::Json urls = tv::Json::parse(bytes.begin(), bytes.end())["state"]["urls"];
  const OutboundLinks links;
  EXPECT_EQ(urls, tv::Json::array(
                      {links.halvornStore, links.appStore, links.appStore, links.communityGroup}));
}

}  // namespace
}  // namespace tarvik::testing
