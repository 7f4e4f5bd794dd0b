/*
 * Checks that a tap on the banner opens the game's store page, that a drag or another button does
 * not, and that outbound links go through the world's opener service. The pointer driver turns
 * scripted presses into frames, the banner component reacts to what the frames report, and the
 * fake opener records each address it accepts. The link tests at the end need no scene and call
 * the opening function directly.
 */
#include "ads/halvorn_banner.h"

#include <gtest/gtest.h>

#include "ads/links.h"
#include "platform/core/log.h"
#include "platform/physics/colliders.h"
#include "platform/render/camera.h"
#include "platform/scene/world.h"
#include "platform/services/fake/fake_url_opener.h"
#include "platform/services/web_address.h"
#include "support/pointer_driver.h"

using namespace tarvik;

namespace {

constexpr float kBannerFrame = 1 / 60.0f;

// A camera over a 2 x 1 banner at the origin and a 1 x 1 button beside it.
struct BannerWorld : ::testing::Test {
  tv::World world;
  tv::FakeUrlOpener urls;
  tv::GameObject* bannerObject = nullptr;
  tv::GameObject* otherButton = nullptr;
  HalvornBanner* banner = nullptr;
  tv::testing_support::PointerDriver pointer{world, [this] { frame(); }};

  void SetUp() override {
    world.provide<tv::UrlOpener>(&urls);
    world.setScreenSize(1000, 1000);
    tv::GameObject* cam = world.createObject("cameraUI");
    cam->transform().setPosition({0, 0, -10});
    // The orthographic size is half the view's height, so 10 units fill 1000 pixels, which gives
    // 100 pixels per unit. The banner then spans x 400 to 600 and y 450 to 550, the button x 750
    // to 850.
    cam->addComponent<tv::Camera>()->setOrthographicSize(5);
    bannerObject = world.createObject("banner");
    bannerObject->addComponent<tv::BoxCollider2D>()->setSize({2, 1});
    otherButton = world.createObject("buttonRate");
    otherButton->transform().setPosition({3, 0, 0});
    otherButton->addComponent<tv::BoxCollider2D>()->setSize({1, 1});
    banner = world.createObject("halvornBanner")->addComponent<HalvornBanner>();
    banner->banner = tv::handleOf(bannerObject);
    frame();
  }
  // World point to screen pixels for this camera: 100 pixels per unit, centre (500, 500).
  static tv::Vec2 screen(float x, float y) { return {500 + x * 100, 500 + y * 100}; }
  void frame() {
    world.runFrame(kBannerFrame);
    auto& in = world.input();
    in.pointerDown = in.pointerUp = false;
  }
  void down(float x, float y) { pointer.down(screen(x, y)); }
  void move(float x, float y) { pointer.move(screen(x, y)); }
  void up() { pointer.up(); }
};

}  // namespace

TEST_F(BannerWorld, ATapOnTheBannerOpensTheGamesPage) {
  down(0.2f, 0.1f);
  EXPECT_TRUE(urls.opened().empty());  // nothing at the press
  up();
  EXPECT_EQ(urls.opened(), std::vector<std::string>{outboundLinks().halvornStore});
}

TEST_F(BannerWorld, ADragThatStartsOnTheBannerAndLeavesItOpensNothing) {
  // The banner reaches 0.5 up from its centre, so (0, 3) is well off it, (0.1, 0) is back on it
  // and (3, 0) is the middle of the other button. Coming back does not turn a drag into a tap
  // again.
  struct Case {
    const char* name;
    std::vector<tv::Vec2> path;  // after the press at the centre
  } cases[] = {
      {"released off the banner", {{0, 3}}},
      {"left and came back", {{0, 3}, {0.1f, 0}}},
      {"dragged onto another button", {{3, 0}}},
  };
  for (const auto& c : cases) {
    down(0, 0);
    for (tv::Vec2 p : c.path) move(p.x, p.y);
    up();
    EXPECT_TRUE(urls.opened().empty()) << c.name;
  }
}

TEST_F(BannerWorld, OtherButtonsAreIgnored) {
  down(3, 0);
  up();
  // The handler is also called directly, with the wrong object and with null, and must ignore
  // both.
  banner->OnUpOver(otherButton);
  banner->OnUpOver(nullptr);
  EXPECT_TRUE(urls.opened().empty());
}

TEST_F(BannerWorld, LinkGameOpensTheLinkItHolds) {
  banner->link = "https://example.org/halvorn";
  banner->LinkGame();
  EXPECT_EQ(urls.opened(), std::vector<std::string>{"https://example.org/halvorn"});
}

TEST(Links, EveryAddressIsAWebAddressAndTheyDiffer) {
  const OutboundLinks& l = outboundLinks();
  for (const std::string* url : {&l.appStore, &l.halvornStore, &l.communityGroup})
    EXPECT_TRUE(tv::isWebAddress(*url)) << *url;
  EXPECT_NE(l.appStore, l.halvornStore);
  EXPECT_NE(l.appStore, l.communityGroup);
}

TEST(Links, WithoutAnOpenerNothingOpensAndOneWarningIsLogged) {
  tv::setLogQuiet(true);
  tv::clearLoggedLines();
  tv::World world;
  EXPECT_FALSE(openLink(world, outboundLinks().communityGroup));
  // The missing service shows in the result as well as in the log.
  EXPECT_EQ(tv::loggedLines().size(), 1u);
  tv::setLogQuiet(false);
}

TEST(Links, ARefusedAddressReportsFailure) {
  tv::setLogQuiet(true);
  tv::World world;
  tv::FakeUrlOpener urls;
  world.provide<tv::UrlOpener>(&urls);
  // Not a web address, so it is refused and does not appear among the opened ones below.
  EXPECT_FALSE(openLink(world, "file:///etc/passwd"));
  EXPECT_TRUE(openLink(world, outboundLinks().appStore));
  EXPECT_EQ(urls.opened(), std::vector<std::string>{outboundLinks().appStore});
  tv::setLogQuiet(false);
}
