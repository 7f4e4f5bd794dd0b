// The library's tab cards: each card's pictures stand inside it, clear of its rim, on every
// shape (the card of all tabs shows three side by side).
#include <gtest/gtest.h>

#include "app_fixture.h"
#include "platform/render/renderers.h"

namespace tarvik::testing {
namespace {

TEST(LibraryCards, EveryCardsPicturesStandInsideItClearOfItsRim) {
  for (const auto& [w, h] : {std::pair{1080, 1920}, std::pair{1920, 1080}}) {
    SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
    AppOptions options;
    options.width = w;
    options.height = h;
    AppFixture app(options);
    app.run("tap buttonSelectImage\npick " + app.photo("p.png", 400, 300) + "\nframes 3");
    app.tap("buttonShowListLargeImage");
    app.frames(5);
    int pictures = 0;
    for (const char* name : {"buttonSelectTabAll", "buttonSelectTabChau", "buttonSelectTabChi",
                             "buttonSelectTabPhukien"}) {
      tv::GameObject* card = app.object(name);
      ASSERT_TRUE(card && card->activeInHierarchy()) << name;
      const tv::Bounds plate = card->getComponent<tv::SpriteRenderer>()->worldBounds();
      for (tv::Transform* child : card->transform().children()) {
        if (child->gameObject().name() != "preview") continue;
        ++pictures;
        const tv::Bounds b = child->gameObject().getComponent<tv::SpriteRenderer>()->worldBounds();
        // The rim is 0.025 units wide; a tenth of a unit clear of the card's edge.
        EXPECT_GE(b.min().x, plate.min().x + 0.1f) << name;
        EXPECT_LE(b.max().x, plate.max().x - 0.1f) << name;
        EXPECT_GE(b.min().y, plate.min().y + 0.1f) << name;
        EXPECT_LE(b.max().y, plate.max().y - 0.1f) << name;
      }
    }
    EXPECT_EQ(pictures, 6) << "three on the card of all tabs, one on each other";
  }
}

}  // namespace
}  // namespace tarvik::testing
