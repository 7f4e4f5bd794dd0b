// A pot dragged out of the editing screen's thumbnail strip onto the canvas, on the real scene:
// the press grabs the strip, leaving the thumbnail inside the canvas box makes a layer that
// follows the finger, and the release records the second step of that gesture.
#include <gtest/gtest.h>

#include "app/app_fixture.h"
#include "input/scroll_view.h"
#include "library/item_image.h"
#include "library/setup_resource.h"
#include "platform/render/camera.h"

namespace tarvik::testing {
namespace {

TEST(LibraryRoad, DraggingAThumbnailOntoTheCanvasMakesALayerUnderTheFinger) {
  AppFixture app;
  const std::string photo = app.photo("garden.png", 600, 800);
  app.tap("buttonSelectImage");
  app.run("pick " + photo + "\nframes 2");
  ASSERT_EQ(app.menu().menuState(), MenuState::handleImage);
  ASSERT_EQ(app.history().listSave.size(), 1u);
  app.run("wait 3");  // the photo's own selection times out

  SetupResource* library = app.hub<SetupResource>();
  ASSERT_NE(library, nullptr);
  ASSERT_FALSE(library->listItemImage.empty());
  tv::GameObject* thumb = library->listItemImage[0];
  const tv::TexturePtr pot = thumb->getComponent<ItemImage>()->image;
  ASSERT_TRUE(pot);

  app.run("press itemImage 0");
  ScrollView* strip = library->scrollViewImage;
  ASSERT_NE(strip, nullptr);
  EXPECT_TRUE(strip->hold);
  EXPECT_EQ(app.shownLayers(), 0);

  // Up onto the canvas: the thumbnail is left inside the canvas box.
  app.run("wmove 0 0.5");
  ASSERT_EQ(app.shownLayers(), 1);
  EXPECT_EQ(app.history().listSave.size(), 2u);  // the layer's creation
  EXPECT_FALSE(strip->holdScroll);               // the strip lets go of the finger
  tv::GameObject* layer = app.control().ItemControl();
  ASSERT_NE(layer, nullptr);
  EXPECT_NE(layer, app.control().mainBG);
  EXPECT_EQ(layer->getComponent<tv::SpriteRenderer>()->sprite()->texture(), pot);
  EXPECT_EQ(app.menu().menuState(), MenuState::handleImage);

  app.run("wmove 1 1.5\nwmove 1.2 2");
  const tv::Vec3 centre = app.control().ItemControlPosition();
  EXPECT_NEAR(centre.x, 1.2f, 0.02f);
  EXPECT_NEAR(centre.y, 2.0f, 0.02f);
  EXPECT_FLOAT_EQ(layer->transform().position().z, -1.0f);

  app.run("up");
  EXPECT_EQ(app.history().listSave.size(), 3u);  // the drag's end
  EXPECT_EQ(app.shownLayers(), 1);
  EXPECT_FALSE(strip->hold);
  app.run("wait 3");
  EXPECT_EQ(app.control().ItemControl(), nullptr);  // deselected 2.5 s after the release
}

TEST(LibraryRoad, AThumbnailLeftBelowTheCanvasAddsNothing) {
  AppFixture app;
  app.tap("buttonSelectImage");
  app.run("pick " + app.photo("garden.png", 600, 800) + "\nframes 2");
  app.run("press itemImage 0");
  tv::GameObject* thumb = app.hub<SetupResource>()->listItemImage[0];
  const tv::Vec3 p = thumb->transform().position();
  // Sideways along the strip, below the canvas box: the exit happens outside it.
  app.run("wmove " + std::to_string(p.x + 3) + " " + std::to_string(p.y));
  app.run("wmove 0 0.5\nup");
  EXPECT_EQ(app.shownLayers(), 0);
  EXPECT_EQ(app.history().listSave.size(), 1u);
}

TEST(LibraryRoad, AStripPulledPastItsStartSpringsBackWithinASecond) {
  AppFixture app;
  app.tap("buttonSelectImage");
  app.run("pick " + app.photo("garden.png", 600, 800) + "\nframes 2");
  SetupResource* library = app.hub<SetupResource>();
  tv::Transform* content = library->listItemImageObj->transform().parent();
  const float rest = content->localPosition().x;
  app.run("press itemImage 0");
  const tv::Vec3 p = library->listItemImage[0]->transform().position();
  for (int i = 1; i <= 4; ++i)
    app.run("wmove " + std::to_string(p.x + 0.4f * static_cast<float>(i)) + " " +
            std::to_string(p.y));
  app.run("frames 1\nup");
  EXPECT_GT(content->localPosition().x, rest + 0.3f);  // pulled into the overscroll
  app.run("wait 1");
  EXPECT_NEAR(content->localPosition().x, rest, 0.05f);
  EXPECT_EQ(app.shownLayers(), 0);
}

TEST(LibraryRoad, TappingAGridItemAddsItAndReturnsToEditing) {
  AppFixture app;
  app.tap("buttonSelectImage");
  app.run("pick " + app.photo("garden.png", 600, 800) + "\nframes 2");
  app.tap("buttonShowListLargeImage");
  ASSERT_EQ(app.menu().menuState(), MenuState::largeImage);
  app.tap("buttonSelectTabChau");
  SetupResource* library = app.hub<SetupResource>();
  // The pack's two pictures first, then the category's own three.
  int shown = 0;
  for (auto* item : library->listItemLargeImage) shown += item->activeSelf() ? 1 : 0;
  EXPECT_EQ(shown, 5);
  app.tap("itemImageLarge");
  EXPECT_EQ(app.menu().menuState(), MenuState::handleImage);
  EXPECT_EQ(app.shownLayers(), 1);
  EXPECT_EQ(app.history().listSave.size(), 2u);
}

}  // namespace
}  // namespace tarvik::testing
