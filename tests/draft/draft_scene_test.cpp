// The draft on the real scene: written after steps and at the end, offered on the next start,
// brought back whole with its history; kept and deleted by the rules; bad drafts refused and
// kept aside; one writer at a time; another screen shape fitted.
#include <gtest/gtest.h>

#include "app/draft/draft_capture.h"
#include "app/draft/draft_codec.h"
#include "app/draft/draft_keeper.h"
#include "draft_world.h"
#include "media/full_resolution.h"
#include "media/take_photo.h"
#include "platform/core/log.h"
#include "platform/io/file_io.h"
#include "platform/io/resources.h"
#include "platform/physics/colliders.h"
#include "platform/render/camera.h"
#include "support/temp_folder.h"

namespace tarvik::testing {
namespace {

// A data folder that outlives the app runs of one test.
class DraftScene : public ::testing::Test {
 protected:
  AppOptions options(int w = 1080, int h = 1920) const {
    AppOptions o;
    o.width = w;
    o.height = h;
    o.dataDir = data;
    return o;
  }
  fs::path draftFile() const { return data / DraftStore::kFileName; }
  // Ends the app, which records what was under way as one more step; the composition then.
  static std::string quitWithOneMoreStep(AppFixture& app) {
    const size_t steps = app.history().listSave.size();
    app.quit();
    EXPECT_EQ(app.history().listSave.size(), steps + 1);
    return compositionText(app);
  }
  std::vector<uint8_t> draftBytes() const {
    return tv::readFile(draftFile()).value_or(std::vector<uint8_t>{});
  }

  tv::testing_support::TempFolder folder{"draft"};
  fs::path data = folder.path();
};

TEST_F(DraftScene, ACompositionComesBackWholeWithItsHistory) {
  std::string before, afterUndo, afterRedo;
  {
    AppFixture app(options());
    EXPECT_FALSE(app.state()["draft"]["offered"]);
    compose(app);
    before = compositionText(app);
    app.quit();
    // What an undo and a redo show, to compare with the same after the restart.
    app.manager().UnDo();
    afterUndo = compositionText(app, false);
    app.manager().ReDo();
    afterRedo = compositionText(app, false);
  }
  ASSERT_TRUE(fs::exists(draftFile()));
  AppFixture app(options());
  EXPECT_TRUE(app.state()["draft"]["offered"]);
  ASSERT_TRUE(app.object("buttonContinue")->activeSelf());
  EXPECT_EQ(app.caption("buttonContinue"), "Continue");
  app.tap("buttonContinue");
  EXPECT_EQ(app.menu().menuState(), MenuState::handleImage);
  EXPECT_EQ(compositionText(app), before);
  // The lock and the selection came back, and undo and redo go on as before the restart.
  EXPECT_EQ(app.control().tool(), Tool::lockLayer);
  app.tap("buttonUndo");
  EXPECT_EQ(compositionText(app, false), afterUndo);
  app.tap("buttonRedo");
  EXPECT_EQ(compositionText(app, false), afterRedo);
  EXPECT_FALSE(app.object("buttonContinue")->activeSelf());
}

TEST_F(DraftScene, ARestoredDraftIsSavedFromThePhotosFullResolutionCopy) {
  // The full copy and the saved picture's size, before the restart and after it.
  auto sharpCopy = [](AppFixture& app) {
    const auto* bg = app.control().mainBG->getComponent<tv::SpriteRenderer>();
    return app.hub<FullResolution>()->copyOf(bg->sprite()->texture());
  };
  uint64_t sharpPixels = 0;
  ExportSize saved;
  {
    AppFixture app(options(540, 960));
    const std::string photo = app.photo("big.png", 1200, 1600, {40, 160, 60, 255});
    app.run("tap buttonSelectImage\npick " + photo + "\nframes 1");
    app.run(
        "tap buttonShowListLargeImage\nframes 1\ntap buttonSelectTabChau\nframes 1\n"
        "tap itemImageLarge 0\nframes 1");
    const tv::TexturePtr sharp = sharpCopy(app);
    ASSERT_TRUE(sharp);
    sharpPixels = pixelHash(sharp);
    app.tap("buttonSave");
    saved = app.hub<TakePhoto>()->lastExportSize();
    app.quit();
  }
  // The photo's file went with the first run's pictures folder.
  AppFixture app(options(540, 960));
  app.tap("buttonContinue");
  const tv::TexturePtr sharp = sharpCopy(app);
  ASSERT_TRUE(sharp);
  EXPECT_EQ(sharp->width(), 1200);
  EXPECT_EQ(sharp->height(), 1600);
  EXPECT_EQ(pixelHash(sharp), sharpPixels);
  app.tap("buttonSave");
  const ExportSize again = app.hub<TakePhoto>()->lastExportSize();
  EXPECT_GT(saved.height, kMinLongSide) << "as dense as the photo";
  EXPECT_EQ(again.width, saved.width);
  EXPECT_EQ(again.height, saved.height);
}

TEST_F(DraftScene, EveryStepWritesTheDraftAndTheSameBytesAreNotWrittenAgain) {
  AppFixture app(options());
  compose(app);
  // Nine steps, none dropped yet; the undo wrote nothing.
  ASSERT_EQ(app.history().listSave.size(), 9u);
  EXPECT_TRUE(app.state()["draft"]["keeping"]);
  EXPECT_EQ(app.state()["draft"]["written"], 9);
  // The lock since the last step is news; writing again without a change is not.
  DraftKeeper& keeper = *app.hub<DraftKeeper>();
  keeper.WriteDraft();
  const std::vector<uint8_t> bytes = draftBytes();
  keeper.WriteDraft();
  app.quit();
  const tv::Json d = app.state()["draft"];
  EXPECT_EQ(d["written"], 10);
  EXPECT_EQ(d["unchanged"], 2);
  EXPECT_EQ(draftBytes(), bytes);
}

TEST_F(DraftScene, TheLastStrokesAndFlipsAreKeptWhenTheAppEnds) {
  std::string before;
  {
    AppFixture app(options());
    const std::string photo = app.photo("p.png", 300, 200);
    app.run("tap buttonSelectImage\npick " + photo + "\nframes 1");
    app.run(
        "tap buttonShowListLargeImage\nframes 1\ntap buttonSelectTabChi\nframes 1\n"
        "tap itemImageLarge 1\nframes 1\ntap buttonFlipX\n");
    // The app ends while the eraser is open, a stroke made.
    app.run("tap buttonErase\nframes 1\nwdown 0 0\nwmove 0.2 0.1\nup");
    before = quitWithOneMoreStep(app);
  }
  AppFixture app(options());
  app.tap("buttonContinue");
  EXPECT_EQ(compositionText(app), before);
  EXPECT_LT(app.control().ItemControl()->transform().localScale().x, 0);
}

// A burst of arrow keys or a turn of the wheel becomes a step only once it rests; the app
// ending before then keeps it as that step, so that an undo and a redo after continuing
// bring the moved layer back instead of its place before the burst.
TEST_F(DraftScene, AKeyOrWheelGestureUnderWayIsKeptAsItsStepWhenTheAppEnds) {
  const struct {
    const char* name;
    bool wheel;
  } cases[] = {{"nudges", false}, {"wheel", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(draftFile());
    std::string before;
    {
      AppFixture app(options());
      const std::string photo = app.photo("p.png", 300, 200);
      app.run("tap buttonSelectImage\npick " + photo + "\nframes 1\ntap itemImage 4\nframes 2");
      tv::GameObject* layer = app.control().ItemControl();
      ASSERT_NE(layer, nullptr);
      const size_t steps = app.history().listSave.size();
      const tv::Vec3 place = layer->transform().position();
      const tv::Vec3 scale = layer->transform().localScale();
      if (c.wheel) {
        const tv::Rect r =
            app.control().cameraView->screenRect(layer->getComponent<tv::Collider2D>()->bounds());
        app.run("wheel ctrl 0 2 " + std::to_string(r.x + r.width / 2) + " " +
                std::to_string(r.y + r.height / 2));
        ASSERT_NE(layer->transform().localScale().x, scale.x);
      } else {
        app.run("key shift+down\nkey shift+left");
        ASSERT_NE(layer->transform().position().y, place.y);
      }
      ASSERT_EQ(app.history().listSave.size(), steps);
      before = quitWithOneMoreStep(app);
    }
    AppFixture app(options());
    app.tap("buttonContinue");
    EXPECT_EQ(compositionText(app), before);
    const std::string shown = layerText(*app.control().ItemControl(), app.control());
    app.run("tap buttonUndo\nframes 2\ntap buttonRedo\nframes 2");
    EXPECT_EQ(layerText(*app.control().ItemControl(), app.control()), shown);
  }
}

TEST_F(DraftScene, ANewPictureKeepsTheDraftUntilItsFirstStepAndADiscardDeletesIt) {
  {
    AppFixture app(options());
    compose(app);
    app.quit();
  }
  const std::vector<uint8_t> first = draftBytes();
  ASSERT_FALSE(first.empty());
  {
    // A camera photo records no step: the earlier draft stays, also through the app's end.
    AppOptions o = options();
    writePng(data / "cam.png", *solidPicture(320, 240, {90, 90, 200, 255}));
    o.cameraSource = (data / "cam.png").string();
    AppFixture app(o);
    app.run(
        "tap buttonTakePhoto\nframes 3\ntap buttonTake\nframes 3\ntap buttonSelectPhoto\nframes 1");
    ASSERT_EQ(app.menu().menuState(), MenuState::handleImage);
    app.quit();
    EXPECT_EQ(draftBytes(), first);
    EXPECT_FALSE(app.state()["draft"]["keeping"]);
  }
  {
    // Its first step takes the draft's place.
    AppFixture app(options());
    const std::string photo = app.photo("other.png", 200, 300, {200, 40, 40, 255});
    app.run("tap buttonSelectImage\npick " + photo + "\nframes 1");
    EXPECT_NE(draftBytes(), first);
    EXPECT_FALSE(app.state()["draft"]["offered"]);
    // Saving to the album keeps it.
    const std::vector<uint8_t> kept = draftBytes();
    app.run("tap buttonSave\nframes 3\ntap buttonSaveDisk\nframes 1\ntap buttonOkPopup\nframes 3");
    EXPECT_EQ(app.state()["album"].size(), 1u);
    EXPECT_EQ(draftBytes(), kept);
    // The confirmed discard deletes it, and the next picture starts without one.
    app.run(
        "tap buttonExitPreview\nframes 1\ntap buttonCancel\nframes 1\ntap buttonOkPopup\nframes 2");
    EXPECT_FALSE(fs::exists(draftFile()));
    EXPECT_FALSE(app.object("buttonContinue")->activeSelf());
    app.quit();
    EXPECT_FALSE(fs::exists(draftFile()));
  }
  EXPECT_TRUE(keptAside(data).empty());
}

// Bad drafts: the app starts, offers nothing, says so once, and keeps the file aside.
TEST_F(DraftScene, BadDraftsAreKeptAsideAndTheAppStarts) {
  std::vector<uint8_t> good;
  {
    AppFixture app(options());
    compose(app);
    app.quit();
    good = draftBytes();
  }
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    const char* logged;
  };
  std::vector<uint8_t> newer = good, flipped = good, longer = good;
  newer[8] = static_cast<uint8_t>(kDraftFormat + 1);
  flipped[good.size() - 7] ^= 1;
  longer.insert(longer.end(), 12, 0);
  const Case cases[] = {
      {"truncated",
       {good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2)},
       "cut short"},
      {"from a newer version", newer, "newer version"},
      {"corrupt", flipped, "checksum"},
      {"larger than its header says", longer, "more than its header"},
      {"not a draft at all", std::vector<uint8_t>(100, 0x20), "not a draft"},
  };
  for (const Case& c : cases) {
    fs::remove_all(data);
    fs::create_directories(data);
    ASSERT_TRUE(tv::writeFileAtomic(draftFile(), c.bytes)) << c.what;
    tv::clearLoggedLines();
    tv::setLogQuiet(true);
    AppFixture app(options());
    tv::setLogQuiet(false);
    std::vector<std::string> errors;
    for (const std::string& l : tv::loggedLines())
      if (l.find("draft") != std::string::npos) errors.push_back(l);
    ASSERT_EQ(errors.size(), 1u) << c.what;
    EXPECT_NE(errors[0].find(c.logged), std::string::npos) << c.what << ": " << errors[0];
    EXPECT_EQ(app.menu().menuState(), MenuState::chooseImage) << c.what;
    EXPECT_FALSE(app.state()["draft"]["offered"]) << c.what;
    EXPECT_FALSE(app.object("buttonContinue")->activeSelf()) << c.what;
    EXPECT_TRUE(app.state()["toast"].is_string()) << c.what;
    // Kept aside byte for byte, and the next composition's draft is written anew.
    EXPECT_FALSE(fs::exists(draftFile())) << c.what;
    const std::vector<fs::path> kept = keptAside(data);
    ASSERT_EQ(kept.size(), 1u) << c.what;
    EXPECT_EQ(tv::readFile(kept[0]).value_or(std::vector<uint8_t>{}), c.bytes) << c.what;
    const std::string photo = app.photo("p.png", 100, 100);
    app.run("tap buttonSelectImage\npick " + photo + "\nframes 1");
    EXPECT_TRUE(fs::exists(draftFile())) << c.what;
  }
}

TEST_F(DraftScene, ADraftWhoseContentDoesNotReadIsRefusedAtContinue) {
  {
    AppFixture app(options());
    compose(app);
    // A draft every check of the file passes, with a record pointing past the masks.
    Draft d = captureDraft(app.control(), app.history(), app.world().service<tv::Resources>());
    d.steps[0][0].mask = static_cast<uint32_t>(d.masks.size());
    app.quit();
    DraftEncoder encoder;
    ASSERT_TRUE(tv::writeFileAtomic(draftFile(), *encoder.encode(d)));
  }
  AppFixture app(options());
  ASSERT_TRUE(app.object("buttonContinue")->activeSelf());
  tv::clearLoggedLines();
  tv::setLogQuiet(true);
  app.tap("buttonContinue");
  tv::setLogQuiet(false);
  EXPECT_EQ(app.menu().menuState(), MenuState::chooseImage);
  EXPECT_FALSE(app.object("buttonContinue")->activeSelf());
  EXPECT_EQ(tv::loggedLines().size(), 1u);
  EXPECT_TRUE(app.state()["toast"].is_string());
  EXPECT_EQ(keptAside(data).size(), 1u);
  EXPECT_EQ(app.shownLayers(), 0);
}

TEST_F(DraftScene, LayersOfLibraryPicturesThatAreGoneAreLeftOutAndSaid) {
  size_t layers = 0, gone = 0;
  std::string path;
  {
    AppFixture app(options());
    compose(app);
    app.quit();
    tv::Resources& resources = *app.world().service<tv::Resources>();
    const auto& children = app.control().mainBG->transform().children();
    layers = children.size();
    const auto pictureOf = [](const tv::Transform* t) {
      return t->gameObject().getComponent<tv::SpriteRenderer>()->sprite()->texture();
    };
    path = resources.pathOf(*pictureOf(children.front())).value_or("");
    for (const tv::Transform* t : children) gone += resources.pathOf(*pictureOf(t)) == path;
  }
  ASSERT_FALSE(path.empty());
  ASSERT_LT(gone, layers);
  const std::vector<uint8_t> original = draftBytes();
  AppFixture app(options());
  // The library no longer has that picture.
  fs::remove(app.world().service<tv::Resources>()->root() / path);
  tv::clearLoggedLines();
  tv::setLogQuiet(true);
  app.tap("buttonContinue");
  tv::setLogQuiet(false);
  EXPECT_EQ(app.menu().menuState(), MenuState::handleImage);
  EXPECT_EQ(app.control().mainBG->transform().children().size(), layers - gone);
  for (const std::vector<StateLayer>& step : app.history().listSave)
    for (const StateLayer& r : step) ASSERT_TRUE(r.Image);
  ASSERT_EQ(tv::loggedLines().size(), 1u);
  EXPECT_NE(tv::loggedLines()[0].find(path), std::string::npos) << tv::loggedLines()[0];
  ASSERT_TRUE(app.state()["toast"].is_string());
  EXPECT_NE(app.state()["toast"].get<std::string>().find(std::to_string(gone)), std::string::npos);
  // The draft as it was is kept aside; the one in its place holds what was restored.
  const std::vector<fs::path> kept = keptAside(data);
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(tv::readFile(kept[0]).value_or(std::vector<uint8_t>{}), original);
  EXPECT_TRUE(fs::exists(draftFile()));
  // Undo and redo work over the steps that are left.
  const int index = app.history().index;
  app.tap("buttonUndo");
  EXPECT_EQ(app.history().index, index - 1);
  app.tap("buttonRedo");
  EXPECT_EQ(app.history().index, index);
}

TEST_F(DraftScene, ASecondInstanceNeitherOffersNorWritesTheFirstsDraft) {
  AppFixture first(options());
  compose(first);
  const std::vector<uint8_t> bytes = draftBytes();
  tv::setLogQuiet(true);
  AppFixture second(options());
  tv::setLogQuiet(false);
  const tv::Json d = second.state()["draft"];
  EXPECT_TRUE(d["elsewhere"]);
  EXPECT_FALSE(d["offered"]);
  EXPECT_TRUE(second.state()["toast"].is_string());
  const std::string photo = second.photo("x.png", 90, 90);
  second.run("tap buttonSelectImage\npick " + photo + "\nframes 1");
  second.quit();
  EXPECT_EQ(draftBytes(), bytes);
  // The first goes on writing its own.
  first.run("tap buttonFlipY");
  first.manager().SaveStep();
  EXPECT_NE(draftBytes(), bytes);
}

TEST_F(DraftScene, AFailedWriteIsSaidOnceAndEditingGoesOn) {
  AppFixture app(options());
  // Where the draft should go stands a folder with a file in it: no rename can replace it.
  fs::create_directories(draftFile());
  tv::writeFileAtomic(draftFile() / "in-the-way", {1});
  const std::string photo = app.photo("p.png", 100, 100);
  tv::clearLoggedLines();
  tv::setLogQuiet(true);
  app.run("tap buttonSelectImage\npick " + photo + "\nframes 1");
  const tv::Json toast = app.state()["toast"];
  for (int i = 0; i < 3; ++i) app.manager().CreateNewLayer(solidPicture(20, 20, {1, 2, 3, 255}));
  tv::setLogQuiet(false);
  size_t said = 0;
  for (const std::string& l : tv::loggedLines())
    said += l.find("draft not written") != std::string::npos;
  EXPECT_EQ(said, 1u);
  ASSERT_TRUE(toast.is_string());
  EXPECT_NE(toast.get<std::string>().find("cannot be kept"), std::string::npos) << toast;
  EXPECT_EQ(app.shownLayers(), 3);
  EXPECT_EQ(app.history().listSave.size(), 4u);
  // Once the way is clear, the next step writes it.
  fs::remove_all(draftFile());
  app.manager().SaveStep();
  EXPECT_TRUE(fs::is_regular_file(draftFile()));
}

TEST_F(DraftScene, ADraftFromAnotherScreenShapeComesBackAsMadeAndShownWhole) {
  std::string before;
  {
    AppFixture app(options(1080, 1920));
    compose(app);
    app.quit();
    before = compositionText(app);
  }
  for (const auto& [w, h] : {std::pair{1920, 1080}, std::pair{1536, 2048}, std::pair{600, 1400}}) {
    AppFixture app(options(w, h));
    app.tap("buttonContinue");
    // The composition as it was made, in the same world units: gestures and steps go on
    // unchanged.
    EXPECT_EQ(compositionText(app), before) << w << "x" << h;
    // The view shows the photo whole on this screen.
    tv::Json photo;
    const fs::path file = data / "state.json";
    app.run("frames 1\ndump " + file.string());
    const std::vector<uint8_t> bytes = tv::readFile(file).value_or(std::vector<uint8_t>{});
    const tv::Json dump = tv::Json::parse(bytes.begin(), bytes.end());
    for (const tv::Json& o : dump["objects"])
      if (o["name"] == "mainBG") photo = o["screenRect"];
    ASSERT_TRUE(photo.is_array()) << w << "x" << h;
    const float x = photo[0], y = photo[1], pw = photo[2], ph = photo[3];
    EXPECT_GE(x, -0.5f) << w << "x" << h;
    EXPECT_GE(y, -0.5f) << w << "x" << h;
    EXPECT_LE(x + pw, static_cast<float>(w) + 0.5f) << w << "x" << h;
    EXPECT_LE(y + ph, static_cast<float>(h) + 0.5f) << w << "x" << h;
    EXPECT_GT(pw * ph, 0.05f * static_cast<float>(w * h)) << w << "x" << h;
    app.quit();
  }
}

}  // namespace
}  // namespace tarvik::testing
