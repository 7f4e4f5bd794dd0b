#include "platform/ui/desktop_share.h"

#include <gtest/gtest.h>

#include "desktop_fixture.h"
#include "desktop_world.h"
#include "platform/services/desktop/desktop_share_targets.h"
#include "platform/services/service_texts.h"
#include "platform/ui/desktop_ads.h"
#include "platform/ui/desktop_share_chooser.h"
#include "platform/ui/theme.h"
#include "platform/ui/world_service_texts.h"

namespace tarvik::testing {
namespace {

// The app's texts with only the e-mail row's, loud enough to tell from the English.
struct ShoutingTexts : tv::ServiceTexts {
  std::optional<std::string> text(std::string_view id) const override {
    // Just this id has a text; nullopt for the others lets callers fall back to their own wording.
    if (id == tv::serviceTextId::kShareEmail) return "E-MAIL!";
    return std::nullopt;
  }
};

class ShareTargetsTest : public DesktopTest {
 protected:
  void SetUp() override {
    DesktopTest::SetUp();
    path = std::make_unique<ScopedEnv>("PATH", tools.string());
    // Both display variables are removed, so a clipboard target appears only where a test sets
    // one, whatever session the tests run in.
    display = std::make_unique<ScopedEnv>("DISPLAY", std::nullopt);
    wayland = std::make_unique<ScopedEnv>("WAYLAND_DISPLAY", std::nullopt);
  }
  void TearDown() override {
    wayland.reset();
    display.reset();
    path.reset();
    DesktopTest::TearDown();
  }
  // Reduces targets to their ids, in order, so that a whole list can be compared at once.
  static std::vector<std::string> ids(const std::vector<tv::ShareTarget>& t) {
    std::vector<std::string> out;
    for (const auto& x : t) out.push_back(x.id);
    return out;
  }
  tv::ShareContent content() const {
    // The first value comes out as the e-mail's body and the fourth as its subject.
    return {"Share Image", "/data/PhotoCache.png", "", "TARVIK PREVIEW", "image/png"};
  }

  tv::testing_support::TempFolder toolsFolder{"share"};
  std::filesystem::path tools = toolsFolder.path();
  std::unique_ptr<ScopedEnv> path, display, wayland;
  // No texts from the app.
  const tv::ServiceTexts* bare = nullptr;
};

TEST_F(ShareTargetsTest, OnlyProgramsThisMachineHasAreOffered) {
  EXPECT_TRUE(tv::findShareTargets(content(), bare).empty());
  recordingProgram(tools, "xdg-email");
  EXPECT_EQ(ids(tv::findShareTargets(content(), bare)), std::vector<std::string>{"email"});
  // This one program serves two targets: view opens the picture, folder opens the directory that
  // holds it.
  recordingProgram(tools, "xdg-open");
  recordingProgram(tools, "xclip");
  // xclip needs an X display to serve the clipboard.
  EXPECT_EQ(ids(tv::findShareTargets(content(), bare)),
            (std::vector<std::string>{"view", "email", "folder"}));
  // Lies over the fixture's removal of the same variable and ends with the test, before TearDown.
  ScopedEnv x("DISPLAY", ":0");
  EXPECT_EQ(ids(tv::findShareTargets(content(), bare)),
            (std::vector<std::string>{"view", "email", "clipboard", "folder"}));
}

TEST_F(ShareTargetsTest, EachTargetIsAnArgumentVectorWithTheValuesAsGiven) {
  // wl-copy is there from the start but stays unused until WAYLAND_DISPLAY is set; until then the
  // clipboard goes through xclip.
  for (const char* p : {"xdg-open", "xdg-email", "xclip", "wl-copy"}) recordingProgram(tools, p);
  ScopedEnv x("DISPLAY", ":0");
  const auto targets = tv::findShareTargets(content(), bare);
  ASSERT_EQ(targets.size(), 4u);
  const std::string bin = tools.string() + "/";
  EXPECT_EQ(targets[0].argv, (std::vector<std::string>{bin + "xdg-open", "/data/PhotoCache.png"}));
  EXPECT_EQ(targets[1].argv,
            (std::vector<std::string>{bin + "xdg-email", "--subject", "TARVIK PREVIEW", "--body",
                                      "Share Image", "--attach", "/data/PhotoCache.png"}));
  EXPECT_EQ(targets[2].argv,
            (std::vector<std::string>{bin + "xclip", "-selection", "clipboard", "-t", "image/png",
                                      "-i", "/data/PhotoCache.png"}));
  // The folder target gets the parent of /data/PhotoCache.png.
  EXPECT_EQ(targets[3].argv, (std::vector<std::string>{bin + "xdg-open", "/data"}));

  // On Wayland the picture goes to wl-copy through its standard input.
  ScopedEnv w("WAYLAND_DISPLAY", "wayland-0");
  // DISPLAY is still set, so this also shows that Wayland wins when both are.
  const auto onWayland = tv::findShareTargets(content(), bare);
  ASSERT_EQ(onWayland[2].id, "clipboard");
  // The argument vector names no file; input holds the path instead.
  EXPECT_EQ(onWayland[2].argv, (std::vector<std::string>{bin + "wl-copy", "--type", "image/png"}));
  EXPECT_EQ(onWayland[2].input, "/data/PhotoCache.png");
}

TEST_F(ShareTargetsTest, LabelsComeFromTheAppsTextsOrAreEnglish) {
  recordingProgram(tools, "xdg-email");
  EXPECT_EQ(tv::findShareTargets(content(), bare).at(0).label, "Send by e-mail");
  // Declared before the world that is given its address, so it outlives that world.
  ShoutingTexts texts;
  EXPECT_EQ(tv::findShareTargets(content(), &texts).at(0).label, "E-MAIL!");
  tv::World w;
  w.provide<tv::ServiceTexts>(&texts);
  EXPECT_EQ(tv::serviceText(w, tv::serviceTextId::kShareEmail, "fallback"), "E-MAIL!");
  // The app has no text for this id, so the caller's fallback is returned.
  EXPECT_EQ(tv::serviceText(w, tv::serviceTextId::kShareView, "fallback"), "fallback");
}

class DesktopShareTest : public ShareTargetsTest {
 protected:
  void SetUp() override {
    ShareTargetsTest::SetUp();
    // With these two programs the chooser has three targets: view, e-mail and folder. They are in
    // place before any share looks for them.
    for (const char* p : {"xdg-open", "xdg-email"}) recordingProgram(tools, p);
    DesktopWorld& m = make();
    share = std::make_unique<tv::DesktopShare>(m.world);
  }
  void TearDown() override {
    // Built on desk's world, so it goes first; the base then puts the environment back.
    share.reset();
    desk.reset();
    ShareTargetsTest::TearDown();
  }
  void frame() { desk->frame(); }
  void frames(int n) { desk->frames(n); }
  void tapObject(const std::string& name, int k = 0) {
    // The full name is needed because this method hides the free function of the same name.
    tarvik::testing::tapObject(
        desk->world, [this] { frame(); }, "shareSheetCamera", name, k);
  }
  // Asks for the chooser (the true) with a title of its own. The result may come many frames
  // later, so it is gathered in a member and not in a local of the test.
  void shareCache() {
    share->share("Share Image", (desk->paths.dataDir / "PhotoCache.png").string(), "",
                 "TARVIK PREVIEW", "image/png", true, "Select sharing app",
                 [this](const tv::ShareResult& r) { results.push_back(r); });
  }
  std::unique_ptr<tv::DesktopShare> share;
  // What each share came to, in order.
  std::vector<tv::ShareResult> results;
};

TEST_F(DesktopShareTest, TheChooserIsTitledAsAskedAndStartsTheChosenTarget) {
  shareCache();
  frame();
  ASSERT_TRUE(share->chooser());
  tv::GameObject* title = desk->world.find("shareTitle");
  ASSERT_TRUE(title);
  EXPECT_EQ(title->getComponent<tv::TextLabel>()->text(), "Select sharing app");
  ASSERT_EQ(share->chooser()->targets().size(), 3u);  // view, e-mail, folder
  EXPECT_TRUE(results.empty()) << "the sheet is still open";
  tapObject("shareTarget", 1);
  EXPECT_FALSE(share->chooser());
  ASSERT_EQ(results.size(), 1u);
  // Handed over means started: the result is there before the program has written its arguments,
  // let alone ended.
  EXPECT_EQ(results[0].outcome, tv::ShareResult::Outcome::handedOver);
  ASSERT_TRUE(frameUntil([this] { frame(); },
                         [&] { return std::filesystem::exists(tools / "xdg-email.args"); }));
  // One argument to a line, in the order of the e-mail target's argument vector.
  EXPECT_EQ(*readText(tools / "xdg-email.args"),
            "--subject\nTARVIK PREVIEW\n--body\nShare Image\n--attach\n" +
                (desk->paths.dataDir / "PhotoCache.png").string() + "\n");
  // Frames go on until the ended program is no longer counted as running.
  ASSERT_TRUE(frameUntil([this] { frame(); }, [&] { return share->running() == 0; }));
}

TEST_F(DesktopShareTest, KeysGoDownTheRowsAndTakeTheFocusedOne) {
  auto press = [&](tv::KeyPress k) {
    // The key lasts for a single frame; left in place, it would act again in the next one.
    desk->world.input() = {};
    desk->world.input().key = k;
    frame();
    desk->world.input() = {};
  };
  // Tab to the first row, down to the e-mail: Enter hands the picture over to it.
  shareCache();
  frame();
  ASSERT_TRUE(share->chooser());
  press({tv::Key::enter});  // nothing focused yet: nothing taken
  ASSERT_TRUE(share->chooser());
  press({tv::Key::tab});
  EXPECT_EQ(share->chooser()->focusedRow(), 0);
  EXPECT_TRUE(share->chooser()->focusShown());
  // Down leads to row 1, Tab to row 2 and up back to row 1, so Tab and the arrows move one and the
  // same focus.
  press({tv::Key::down});
  press({tv::Key::tab});
  press({tv::Key::up});
  EXPECT_EQ(share->chooser()->focusedRow(), 1);
  tv::GameObject* ring = desk->world.find("shareSheetFocus");
  ASSERT_NE(ring, nullptr);
  EXPECT_TRUE(ring->activeSelf());
  // Enter shows the row pressed for a frame, as a finger does, and takes it in the next.
  const tv::SpriteRenderer* row = nullptr;
  int k = 0;
  desk->world.forEachInHierarchy([&](tv::GameObject& go) {
    // Counts only the rows of this name and keeps the second, the e-mail row that has the focus.
    if (go.name() == "shareTarget" && k++ == 1) row = go.getComponent<tv::SpriteRenderer>();
  });
  ASSERT_NE(row, nullptr);
  // Taken before Enter, while the row still has its resting colour, to compare with the pressed
  // one.
  const tv::Color rest = row->color();
  press({tv::Key::enter});
  ASSERT_TRUE(share->chooser());
  EXPECT_TRUE(results.empty());
  EXPECT_EQ(row->color(), tv::theme::pressed(rest));
  frame();
  EXPECT_FALSE(share->chooser());
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].outcome, tv::ShareResult::Outcome::handedOver);
  ASSERT_TRUE(frameUntil([this] { frame(); },
                         [&] { return std::filesystem::exists(tools / "xdg-email.args"); }));
  ASSERT_TRUE(frameUntil([this] { frame(); }, [&] { return share->running() == 0; }));

  // Shift+Tab wraps to the cancel row; Space takes it, the arrows stop at the ends.
  shareCache();
  frame();
  ASSERT_TRUE(share->chooser());
  press({tv::Key::tab, false, true});
  // The three targets are rows 0 to 2, so the cancel row is 3. The new sheet starts without a
  // focus, and going back from there leads to the last row.
  EXPECT_EQ(share->chooser()->focusedRow(), 3);
  press({tv::Key::down});
  EXPECT_EQ(share->chooser()->focusedRow(), 3);
  press({tv::Key::space});
  // The frame inside press() only shows the row pressed; this one takes it.
  frame();
  EXPECT_FALSE(share->chooser());
  ASSERT_EQ(results.size(), 2u);
  // The second entry, as results also holds the hand-over from the first half.
  EXPECT_EQ(results[1].outcome, tv::ShareResult::Outcome::cancelled);
}

TEST_F(DesktopShareTest, TheChoosersRowsAreInTheWorldsTexts) {
  ShoutingTexts texts;
  desk->world.provide<tv::ServiceTexts>(&texts);
  shareCache();
  frame();
  ASSERT_TRUE(share->chooser());
  ASSERT_EQ(share->chooser()->targets().size(), 3u);
  // The app's texts have nothing for this row, so the English stays, next to the translated one
  // below.
  EXPECT_EQ(share->chooser()->targets()[0].label, "Open in image viewer");
  EXPECT_EQ(share->chooser()->targets()[1].label, "E-MAIL!");
  tapObject("shareCancel");
  // Withdrawn because texts ends with this test, while the world lives on until TearDown.
  desk->world.provide<tv::ServiceTexts>(nullptr);
}

TEST_F(DesktopShareTest, CancelOutsideAndEscapeStartNothing) {
  // Each round opens a new sheet, so every way of cancelling starts from the same state.
  for (int way = 0; way < 3; ++way) {
    SCOPED_TRACE(way);
    shareCache();
    frame();
    ASSERT_TRUE(share->chooser());
    if (way == 0) {
      tapObject("shareCancel");
    } else if (way == 1) {
      tv::testing_support::tapAt(desk->world, [this] { frame(); }, {540, 1850});  // above the sheet
    } else {
      desk->world.input() = {};
      desk->world.input().backDown = true;
      frame();
      desk->world.input() = {};
    }
    EXPECT_FALSE(share->chooser());
  }
  // One result for each way: none is lost and none reported twice.
  ASSERT_EQ(results.size(), 3u);
  for (const tv::ShareResult& r : results)
    EXPECT_EQ(r.outcome, tv::ShareResult::Outcome::cancelled);
  // A program started by mistake would need a moment to leave its file, so some frames pass before
  // the check that there is none.
  frames(10);
  EXPECT_FALSE(std::filesystem::exists(tools / "xdg-open.args"));
  EXPECT_FALSE(std::filesystem::exists(tools / "xdg-email.args"));
}

TEST_F(DesktopShareTest, WithoutAChooserTheFirstTargetStartsAtOnce) {
  share->share("b", (desk->paths.dataDir / "x.png").string(), "", "s", "image/png", false, "",
               [this](const tv::ShareResult& r) { results.push_back(r); });
  // No frame has run since the call: without the chooser, the result is given inside share()
  // itself.
  EXPECT_FALSE(share->chooser());
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].outcome, tv::ShareResult::Outcome::handedOver);
  ASSERT_TRUE(frameUntil([this] { frame(); },
                         [&] { return std::filesystem::exists(tools / "xdg-open.args"); }));
  // Of the three targets, view comes first, so xdg-open gets the picture and not its folder.
  EXPECT_EQ(*readText(tools / "xdg-open.args"), (desk->paths.dataDir / "x.png").string() + "\n");
}

TEST_F(DesktopShareTest, ARelativeFileIsHandedOnAsAnAbsolutePath) {
  // The leading dash would make a program take the bare name for an option; an absolute path
  // starts with a slash. The empty callback shows that a caller need not ask for the result.
  share->share("b", "-x.png", "", "s", "image/png", false, "", {});
  ASSERT_TRUE(frameUntil([this] { frame(); },
                         [&] { return std::filesystem::exists(tools / "xdg-open.args"); }));
  const std::string arg = *readText(tools / "xdg-open.args");
  EXPECT_EQ(arg.front(), '/');
  // Resolved against the working directory of the tests; the line break comes from the recording
  // script.
  EXPECT_EQ(arg, (std::filesystem::current_path() / "-x.png").string() + "\n");
}

TEST_F(DesktopShareTest, ANewShareCancelsTheOpenSheetAndNoAppIsAFailure) {
  shareCache();
  frame();
  shareCache();
  // Unlike the picker, which tells the replaced pick a frame later, the old sheet's cancel is
  // reported within the new share() call.
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].outcome, tv::ShareResult::Outcome::cancelled);
  ASSERT_TRUE(share->chooser());
  tapObject("shareCancel");
  ASSERT_EQ(results.size(), 2u);

  ScopedEnv nothing("PATH", (tools / "empty").string());
  shareCache();
  frame();
  ASSERT_TRUE(share->chooser());  // it says that nothing can share the picture
  tapObject("shareCancel");
  ASSERT_EQ(results.size(), 3u);
  // Closing a sheet that had nothing to offer counts as a failure with a reason, not as the user's
  // cancel.
  EXPECT_EQ(results[2].outcome, tv::ShareResult::Outcome::failed);
  EXPECT_EQ(results[2].problem, tv::ShareResult::Problem::noApp);
  share->share("b", "x.png", "", "s", "image/png", false, "",
               [this](const tv::ShareResult& r) { results.push_back(r); });
  // With no sheet to show the message on, the failure is reported at once.
  ASSERT_EQ(results.size(), 4u);
  EXPECT_EQ(results[3].problem, tv::ShareResult::Problem::noApp);
}

TEST_F(DesktopShareTest, ALongTitleShrinksToStayOnTheSheet) {
  share->share("b", (desk->paths.dataDir / "PhotoCache.png").string(), "", "s", "image/png", true,
               "Choose the program that shares this picture of your bonsai with everyone",
               [this](const tv::ShareResult& r) { results.push_back(r); });
  frame();
  ASSERT_TRUE(share->chooser());
  const tv::Bounds title =
      desk->world.find("shareTitle")->getComponent<tv::TextLabel>()->worldBounds();
  const tv::Bounds sheet =
      desk->world.find("shareSheetPanel")->getComponent<tv::BoxCollider2D>()->bounds();
  // Both edges are checked, as a centred title that is too wide would stick out on either side.
  EXPECT_GE(title.min().x, sheet.min().x);
  EXPECT_LE(title.max().x, sheet.max().x);
  // A lower bound on the height, since shrinking the text to almost nothing would pass the two
  // checks above.
  EXPECT_GT(title.size().y, 0.1f) << "still readable";
}

TEST_F(DesktopShareTest, AnAdvertOverTheSheetTakesTheFirstTapAndTheSheetNone) {
  DesktopWorld& m = *desk;
  tv::DesktopAdsConfig config;
  // No waiting time before the advert can be closed, so the first tap can already do it.
  config.closeDelaySeconds = 0;
  tv::DesktopAds ads(m.world, nullptr, config);
  auto ad = ads.createInterstitial("unit");
  ad->loadAd({});
  // Loading is not done within the call; the assertion below makes sure these frames were enough.
  frames(40);
  ASSERT_TRUE(ad->isLoaded());
  shareCache();
  frame();
  // Shown after the sheet has opened, so that the advert comes to lie over it.
  ad->show();
  frames(2);
  ASSERT_TRUE(ads.showing());
  // The close button lies over the top of the screen, outside the sheet: a tap there that
  // reached the sheet would cancel it.
  tv::Camera* adCamera = cameraNamed(m.world, "cameraAd");
  ASSERT_TRUE(adCamera);
  // The point is worked out with the advert's own camera, the one that shows the close button.
  tv::testing_support::tapAt(
      m.world, [this] { frame(); },
      screenOf(*adCamera, m.world.find("adClose")->transform().position()));
  EXPECT_FALSE(ads.showing()) << "closed on the first tap";
  EXPECT_TRUE(share->chooser()) << "the covered sheet took no part of it";
  // A tap that got through to the sheet would have left a cancelled result here.
  EXPECT_TRUE(results.empty());
}

}  // namespace
}  // namespace tarvik::testing
