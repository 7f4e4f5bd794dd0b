// The toast on the real scene: its text in the current language, the dump's "toast", its
// two seconds, what waits for it, and that it lies over the app's own pop-up.
#include "notice/toast.h"

#include <gtest/gtest.h>

#include "app/app_fixture.h"
#include "platform/render/camera.h"

namespace tarvik::testing {
namespace {

TEST(Toast, ShowsInTheLanguageForAboutTwoSecondsAndTheDumpSaysSo) {
  AppFixture app;
  EXPECT_TRUE(app.state()["toast"].is_null());
  showToast(app.world(), "noCamera");
  EXPECT_EQ(app.state()["toast"], "No camera found");
  app.run("wait 1.9");
  EXPECT_EQ(app.state()["toast"], "No camera found");
  app.run("wait 0.15");
  EXPECT_TRUE(app.state()["toast"].is_null());
  EXPECT_FALSE(app.object("toast")->activeSelf());
}

TEST(Toast, FollowsAChangeOfLanguageAndANewMessageReplacesTheOld) {
  AppFixture app;
  showToast(app.world(), "noCamera");
  app.tap("buttonLanguage");  // English -> Japanese
  app.frames(1);
  const std::string japanese = app.state()["toast"];
  EXPECT_NE(japanese, "No camera found");
  EXPECT_EQ(*toastOf(app.world())->shownText(), japanese);
  app.run("wait 1.5");
  showToast(app.world(), "ThoatApp");
  app.run("wait 1.5");
  // The new message has its own two seconds.
  EXPECT_FALSE(app.state()["toast"].is_null());
  EXPECT_NE(app.state()["toast"], japanese);
}

TEST(Toast, AKeyTheTablesLackShowsNothing) {
  AppFixture app;
  Toast& toast = *toastOf(app.world());
  // A text with no placeholders takes none of the arguments.
  toast.Show("noCamera", {"ignored"});
  EXPECT_EQ(toast.shownText(), "No camera found");
  // An unknown key shows nothing and keeps the message that was up.
  toast.Show("noSuchKey");
  EXPECT_EQ(toast.shownText(), "No camera found");
  toast.Hide();
  toast.Show("noSuchKey");
  EXPECT_FALSE(toast.shown());
}

TEST(Toast, WhatWaitsForItRunsOnceItHasGone) {
  AppFixture app;
  Toast& toast = *toastOf(app.world());
  int ran = 0;
  toast.WhenSeen([&] { ++ran; });
  EXPECT_EQ(ran, 1) << "with no message up it runs at once";
  toast.Show("noCamera");
  toast.WhenSeen([&] { ++ran; });
  app.run("wait 1.5");
  EXPECT_EQ(ran, 1);
  app.run("wait 0.6");
  EXPECT_EQ(ran, 2);
  toast.Show("noCamera");
  toast.WhenSeen([&] { ++ran; });
  toast.Hide();
  EXPECT_EQ(ran, 3);
}

TEST(Toast, IsDrawnOverThePopUpAndTakesNoTouch) {
  AppFixture app;
  app.run("key escape");
  ASSERT_TRUE(app.notice().shown());
  showToast(app.world(), "noCamera");
  app.run("wait 0.3");
  auto* device = app.world().service<tv::RenderDevice>();
  const tv::TexturePtr shot = device->screenshot();
  ASSERT_TRUE(shot);
  // The plate's centre, seen through the toast's camera, is the plate's dark colour.
  const tv::Camera* cam = app.object("cameraToast")->getComponent<tv::Camera>();
  const tv::Vec3 at = cam->worldToScreenPoint(app.object("toastPlate")->transform().position());
  // Between the lines of text: just inside the plate's left end.
  const auto* plate = app.object("toastPlate")->getComponent<tv::SpriteRenderer>();
  const tv::Vec3 left = cam->worldToScreenPoint(plate->worldBounds().min());
  const tv::Color32 c = shot->getPixel32(static_cast<int>(left.x) + 12, static_cast<int>(at.y));
  EXPECT_LT(c.r + c.g + c.b, 200) << int(c.r) << " " << int(c.g) << " " << int(c.b);
  // A tap through the toast still reaches the pop-up's buttons.
  app.tap("buttonCancelPopup");
  EXPECT_FALSE(app.notice().shown());
}

}  // namespace
}  // namespace tarvik::testing
