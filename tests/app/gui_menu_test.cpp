// The developer tool bar: its row of five buttons sized from the screen, greyed out for the
// current tool, switching the tool and opening the gallery; in the scene only when asked for.
#include "app/gui_menu.h"

#include <gtest/gtest.h>

#include "app/app_fixture.h"
#include "canvas/control_item.h"
#include "media/image_load_device.h"
#include "platform/core/log.h"
#include "platform/render/gui.h"
#include "platform/services/fake/scripted_gallery.h"
#include "support/pointer_driver.h"

namespace tarvik::testing {
namespace {

// The tool bar on its own: the controller, the gallery import and the bar on one object.
struct BarWorld {
  tv::World world;
  tv::Gui gui{world, nullptr};
  tv::testing_support::TempFolder pictures{"gallery"};
  tv::ScriptedGallery gallery{pictures.path()};
  ControlItem* control = nullptr;

  BarWorld() {
    world.setScreenSize(1080, 1920);
    world.provide<tv::Gui>(&gui);
    world.provide<tv::GalleryService>(&gallery);
    world.registerScene("bar", [this](tv::World& w) {
      tv::GameObject* hub = w.createObject("hub");
      control = hub->addComponent<ControlItem>();
      hub->addComponent<ImageLoadDevice>();
      hub->addComponent<GUIMenu>();
    });
    tv::setLogQuiet(true);  // the controller has no canvas here, and says so
    world.loadScene("bar");
    frame();
    tv::setLogQuiet(false);
  }
  void frame() {
    world.runFrame(1.0f / 60.0f);
    world.input().pointerDown = world.input().pointerUp = false;
  }
  // A click in the middle of the button drawn with that label.
  void click(const std::string& label) {
    tv::Vec2 at;
    for (const tv::Gui::Drawn& d : gui.latestPass())
      if (d.label == label) at = {d.rect.x + d.rect.width / 2, d.rect.y + d.rect.height / 2};
    tv::testing_support::tapAt(
        world, [this] { frame(); }, at);
  }
  const tv::Gui::Drawn& drawn(const std::string& label) const {
    for (const tv::Gui::Drawn& d : gui.latestPass())
      if (d.label == label) return d;
    throw std::runtime_error("no button " + label);
  }
};

TEST(GUIMenu, FiveButtonsInARowSizedFromTheScreen) {
  BarWorld bar;
  const auto& pass = bar.gui.latestPass();
  ASSERT_EQ(pass.size(), 5u);
  const char* labels[] = {"Get Image", "Pick", "Move", "Zoom", "Auto Select"};
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(pass[i].label, labels[i]);
    // 1080 / 6 by 1920 / 10, label raster 1080 / 50.
    EXPECT_EQ(pass[i].rect.width, 180);
    EXPECT_EQ(pass[i].rect.height, 192);
    EXPECT_EQ(pass[i].style.fontSize, 21);
    if (i > 0) {
      EXPECT_EQ(pass[i].rect.y, pass[0].rect.y) << "one row";
      EXPECT_GT(pass[i].rect.x, pass[i - 1].rect.x) << "left to right";
    }
  }
}

TEST(GUIMenu, TheButtonOfTheCurrentToolIsGreyedOutAndGetImageNever) {
  BarWorld bar;
  struct Case {
    Tool tool;
    const char* greyed;
  };
  const Case cases[] = {{Tool::autoSelect, "Auto Select"},
                        {Tool::pick, "Pick"},
                        {Tool::move, "Move"},
                        {Tool::zoom, "Zoom"},
                        {Tool::lockLayer, nullptr}};
  for (const Case& c : cases) {
    bar.control->setTool(c.tool);
    bar.frame();
    for (const tv::Gui::Drawn& d : bar.gui.latestPass())
      EXPECT_EQ(d.enabled, !c.greyed || d.label != c.greyed) << toolName(c.tool) << " " << d.label;
  }
}

TEST(GUIMenu, ButtonsSwitchTheToolAndGetImageOpensTheGallery) {
  BarWorld bar;
  bar.click("Move");
  EXPECT_EQ(bar.control->tool(), Tool::move);
  bar.click("Zoom");
  EXPECT_EQ(bar.control->tool(), Tool::zoom);
  bar.click("Zoom");  // greyed out now: nothing
  EXPECT_EQ(bar.control->tool(), Tool::zoom);
  bar.click("Pick");
  EXPECT_EQ(bar.control->tool(), Tool::pick);
  bar.click("Auto Select");
  EXPECT_EQ(bar.control->tool(), Tool::autoSelect);
  bar.click("Get Image");
  ASSERT_EQ(bar.gallery.pickRequests().size(), 1u);
  EXPECT_EQ(bar.gallery.pickRequests()[0].maxSize, 512);
  EXPECT_TRUE(bar.drawn("Get Image").enabled);
}

TEST(GUIMenu, TheSceneCarriesItDisabledUnlessAskedFor) {
  AppFixture app;
  GUIMenu* bar = app.hub<GUIMenu>();
  ASSERT_NE(bar, nullptr);
  EXPECT_FALSE(bar->enabled());
  EXPECT_TRUE(app.world().service<tv::Gui>()->latestPass().empty());

  AppOptions withBar;
  withBar.devToolbar = true;
  AppFixture dev(withBar);
  dev.frames(1);
  EXPECT_TRUE(dev.hub<GUIMenu>()->enabled());
  EXPECT_EQ(dev.world().service<tv::Gui>()->latestPass().size(), 5u);
}

}  // namespace
}  // namespace tarvik::testing
