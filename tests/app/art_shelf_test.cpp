// The interface art kept from one scene build to the next: a new picture's scene shows the very
// pictures the last one painted, exactly as a first build paints them, and the shelf keeps no
// more than the scene shows.
#include "scenes/art_shelf.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/app_fixture.h"
#include "platform/render/renderers.h"

namespace tarvik::testing {
namespace {

struct Look {
  std::string name;
  const tv::Texture2D* texture;
  uint64_t pixels;  // a hash of its pixels
};

uint64_t hashOf(const tv::Texture2D& t) {
  uint64_t h = 1469598103934665603ull;
  const tv::Color32* p = t.data();
  for (size_t i = 0, n = static_cast<size_t>(t.width()) * static_cast<size_t>(t.height()); i < n;
       ++i) {
    for (const uint8_t byte : {p[i].r, p[i].g, p[i].b, p[i].a}) h = (h ^ byte) * 1099511628211ull;
  }
  return h;
}

// Every sprite's picture in hierarchy order, shown or not, the canvas's photo left out.
std::vector<Look> looks(AppFixture& app) {
  std::vector<Look> out;
  app.world().forEachInHierarchy([&](tv::GameObject& go) {
    for (const tv::SpriteRenderer* r : go.getComponents<tv::SpriteRenderer>())
      if (r->sprite() && r->sprite()->texture() && go.name() != "mainBG") {
        const tv::Texture2D& t = *r->sprite()->texture();
        out.push_back({go.name(), &t, hashOf(t)});
      }
  });
  return out;
}

void newPicture(AppFixture& app) {
  app.tap("buttonSelectImage");
  app.run("pick " + app.photo("photo.png", 300, 400) + "\nframes 2");
  app.tap("buttonCancel");
  app.tap("buttonOkPopup");
  app.frames(2);
}

TEST(ArtShelf, ANewPicturesSceneShowsTheArtTheLastBuildPaintedUnchanged) {
  AppFixture app;
  const std::vector<Look> first = looks(app);
  const size_t kept = art::shelf(app.world()).keptCount();
  ASSERT_GT(kept, 10u);
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    newPicture(app);
    ASSERT_EQ(app.state()["menuState"], "chooseImage");
    const std::vector<Look> again = looks(app);
    ASSERT_EQ(again.size(), first.size());
    size_t same = 0;
    for (size_t i = 0; i < first.size(); ++i) {
      SCOPED_TRACE(first[i].name);
      EXPECT_EQ(again[i].name, first[i].name);
      // No build paints over a kept picture (the camera's discs have their icons drawn in).
      EXPECT_EQ(again[i].pixels, first[i].pixels);
      same += again[i].texture == first[i].texture;
    }
    // The plates, discs and backdrops are the same pictures, not painted again.
    EXPECT_GT(same, first.size() / 2);
    EXPECT_EQ(art::shelf(app.world()).keptCount(), kept);
  }
}

TEST(ArtShelf, KeepsOnlyWhatTheSceneShows) {
  AppFixture app;
  art::Shelf& shelf = art::shelf(app.world());
  const size_t kept = shelf.keptCount();
  // Asked for by nothing the scene shows.
  shelf.plate({1.23f, 0.45f}, 0.1f, tv::Color::white());
  EXPECT_EQ(shelf.keptCount(), kept + 1);
  newPicture(app);
  EXPECT_EQ(shelf.keptCount(), kept);
  // The same look asked again is the kept picture; another colour is another.
  const tv::TexturePtr a = shelf.plate({1.0f, 1.0f}, 0.2f, tv::Color::white());
  EXPECT_EQ(shelf.plate({1.0f, 1.0f}, 0.2f, tv::Color::white()), a);
  EXPECT_NE(shelf.plate({1.0f, 1.0f}, 0.2f, tv::Color::black()), a);
}

}  // namespace
}  // namespace tarvik::testing
