// The hub's command sequences in the real scene: erase mode ended first and the history step
// recorded last, the confirmations sharing one pop-up, the language stepping round, the
// import of a layer, and a library item tapped or dragged onto the canvas.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "app/app_fixture.h"
#include "canvas/image.h"
#include "i18n/language_text.h"
#include "library/item_image.h"
#include "platform/physics/colliders.h"
#include "platform/render/camera.h"
#include "platform/services/fake/scripted_gallery.h"

namespace tarvik::testing {
namespace {

// Runs the hub's commands in a live scene, some by scripted taps and drags through AppFixture and
// some by direct Manager calls, then reads back the controller, the history list, the menu state
// and the pop-up. Tests that edit first reach the editing state through startPicture, and add a
// layer with addLayer when the command needs one to act on. History checks note the size of
// listSave just before the command and compare it afterwards, so steps recorded by the setup do
// not count. EndsEraseMode runs one body over the kEndings table, while the Hub tests each follow
// a sequence of their own.
void startPicture(AppFixture& app) {
  app.run("tap buttonSelectImage\npick " + app.photo("bg.png", 400, 300) + "\nframes 1");
  ASSERT_EQ(app.menu().menuState(), MenuState::handleImage);
}

// Asks the hub directly for a 100 x 80 layer, so no gallery answer has to be scripted. One frame
// runs before the pointer is handed back, so tests look at a layer that has been through an
// update.
tv::GameObject* addLayer(AppFixture& app) {
  tv::GameObject* layer = app.manager().CreateNewLayer(solidPicture(100, 80, {200, 30, 30, 255}));
  app.frames(1);
  return layer;
}

// The screen point of a world point seen through a camera.
std::string screenOf(const tv::Camera& camera, tv::Vec3 p) {
  // The script takes whole pixels and the casts cut the fraction off: 412.9 becomes 412. A
  // position read back after a move can therefore miss p slightly and needs a tolerance.
  const tv::Vec3 s = camera.worldToScreenPoint(p);
  return std::to_string(static_cast<int>(s.x)) + " " + std::to_string(static_cast<int>(s.y));
}

// One row of the table below. The command text labels failures and also becomes the test's name;
// recordsStep says whether listSave must grow by exactly one or must not grow at all.
struct Ending {
  const char* command;
  std::function<void(Manager&)> run;
  bool recordsStep;
};

// Every command that ends erase mode, started with the controller in the lock tool.
const Ending kEndings[] = {
    {"DeleteImage", [](Manager& m) { m.DeleteImage(); }, true},
    {"ShowConfirmCancelImage", [](Manager& m) { m.ShowConfirmCancelImage(); }, false},
    {"CreateNewLayer",
     [](Manager& m) {
       // The returned layer is dropped here; the test body asks the controller what is selected
       // instead.
       m.CreateNewLayer(solidPicture(30, 30, {0, 0, 255, 255}));
     },
     true},
    {"UnDo", [](Manager& m) { m.UnDo(); }, false},
    {"ReDo", [](Manager& m) { m.ReDo(); }, false},
    {"SaveImage", [](Manager& m) { m.SaveImage(); }, false},
    {"ShowChooserTabImage", [](Manager& m) { m.ShowChooserTabImage(); }, false},
    {"DuplicateLayer", [](Manager& m) { m.DuplicateLayer(); }, true},
};

// The parameter is an index into kEndings, so the body and the name generator below look up the
// same row.
class EndsEraseMode : public ::testing::TestWithParam<size_t> {};

// Each row starts from one locked layer. Rows that record nothing stop after the size check; the
// others go on to compare the newest step with the scene as the command left it.
TEST_P(EndsEraseMode, FirstAndRecordsItsStepLast) {
  const Ending& e = kEndings[GetParam()];
  AppFixture app;
  startPicture(app);
  tv::GameObject* layer = addLayer(app);
  // Has to mark both the controller and the selected layer's own Image, since the two are checked
  // separately once the command has run.
  app.manager().LockLayer();
  ASSERT_EQ(app.control().tool(), Tool::lockLayer);
  // Counted after the lock, so anything LockLayer might record is not charged to the command under
  // test.
  const size_t steps = app.history().listSave.size();
  // The layer pointer is read again after this call, for DeleteImage too, so a delete must not
  // free the object at once.
  e.run(app.manager());
  EXPECT_EQ(app.control().tool(), Tool::autoSelect) << e.command;
  // The layer keeps its own lock: only the controller's tool was reset.
  EXPECT_EQ(layer->getComponent<Image>()->tool, Tool::lockLayer) << e.command;
  if (!e.recordsStep) {
    // An upper bound and not an equality: these commands may leave the list shorter, but must not
    // add to it.
    EXPECT_LE(app.history().listSave.size(), steps) << e.command;
    return;
  }
  // Ends the test if the count is wrong. Once it holds, the list has at least one entry and back()
  // below is valid.
  ASSERT_EQ(app.history().listSave.size(), steps + 1) << e.command;
  // Recorded after the change: the newest step holds the selection the command left.
  tv::GameObject* selected = app.control().ItemControl();
  const std::vector<StateLayer>& newest = app.history().listSave.back();
  int shownInStep = 0, selectedInStep = 0;
  for (const StateLayer& l : newest) {
    shownInStep += l.active ? 1 : 0;
    selectedInStep += l.isSelected ? 1 : 0;
  }
  // Exactly one entry is marked when the command leaves a layer selected, and none when it leaves
  // nothing selected.
  EXPECT_EQ(selectedInStep, selected ? 1 : 0) << e.command;
  // DeleteImage leaves no layer, so its step must hold 1 active entry. A step saved before the
  // delete would still hold 2 and fail here.
  EXPECT_EQ(shownInStep, 1 + app.shownLayers()) << e.command;  // the background and layers
}

// Range leaves out its upper end, so the indices run from 0 to the last row and a new row in
// kEndings is picked up without a change here.
INSTANTIATE_TEST_SUITE_P(Commands, EndsEraseMode, ::testing::Range<size_t>(0, std::size(kEndings)),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                           // Googletest accepts only letters, digits and underscores in this name
                           // and needs it to be unique, which limits what a row's command text may
                           // be.
                           return std::string(kEndings[info.param].command);
                         });

// The selection is given up when the question is asked, and cancelling does not bring it back;
// everything else must be as it was.
TEST(Hub, DiscardThenCancelLeavesTheCanvasWithNothingSelected) {
  AppFixture app;
  startPicture(app);
  tv::GameObject* layer = addLayer(app);
  const tv::Vec3 at = layer->transform().position();
  const size_t steps = app.history().listSave.size();
  app.tap("buttonCancel");
  ASSERT_TRUE(app.notice().shown());
  app.tap("buttonCancelPopup");
  app.frames(2);
  EXPECT_FALSE(app.notice().shown());
  EXPECT_EQ(app.control().ItemControl(), nullptr);
  // Compares pointers, so a layer rebuilt under the same name would not pass.
  EXPECT_EQ(app.object("NewLayer"), layer);
  EXPECT_TRUE(layer->activeSelf());
  EXPECT_EQ(layer->transform().position().xy(), at.xy());
  EXPECT_EQ(app.history().listSave.size(), steps);
  EXPECT_EQ(app.menu().menuState(), MenuState::handleImage);
}

TEST(Hub, DiscardConfirmedStartsOverOnAnEmptyStartScreen) {
  AppFixture app;
  startPicture(app);
  addLayer(app);
  // Confirming reloads the scene, so frames run before the checks and every object is looked up
  // afresh; the pointer from addLayer is not kept.
  app.run("tap buttonCancel\ntap buttonOkPopup\nframes 2");
  EXPECT_EQ(app.menu().menuState(), MenuState::chooseImage);
  EXPECT_FALSE(app.control().mainBG->activeSelf());
  EXPECT_EQ(app.history().listSave.size(), 0u);
  EXPECT_EQ(app.shownLayers(), 0);
  // The same OK button also confirms quitting, so this makes sure that only the discard ran.
  EXPECT_FALSE(app.host->quitRequested());
}

TEST(Hub, TheLastConfirmationShownDecidesWhatOkDoes) {
  AppFixture app;
  startPicture(app);
  // The first question is left open when the second is asked. Quit must replace the text and also
  // what OK will do, or the tap would run the discard.
  app.manager().ShowConfirmCancelImage();
  app.manager().Quit();
  EXPECT_EQ(app.notice().shownText(), "Quit the app?");
  app.tap("buttonOkPopup");
  EXPECT_TRUE(app.host->quitRequested());
  // The discard did not run: the picture is still there.
  EXPECT_EQ(app.menu().menuState(), MenuState::handleImage);
  EXPECT_TRUE(app.control().mainBG->activeSelf());
}

TEST(Hub, FourLanguageStepsComeBackAndEveryLabelFollows) {
  AppFixture app;
  const LanguageManager::Language first = app.languages().language();
  const std::string english = app.caption("buttonSelectImage");
  EXPECT_EQ(english, "Choose photo");
  // One caption for each tap, in the order the language steps: Japanese, Indonesian, Vietnamese,
  // then English again.
  const char* const expected[] = {"写真を選ぶ", "Pilih foto", "Chọn ảnh", "Choose photo"};
  for (const char* caption : expected) {
    app.tap("buttonLanguage");
    EXPECT_EQ(app.caption("buttonSelectImage"), caption);
  }
  EXPECT_EQ(app.languages().language(), first);
  // The choice is stored and wins over the system language at the next start.
  app.tap("buttonLanguage");
  // Writes the settings out first, because the store built on the next line reads the file and not
  // the running app's memory.
  app.world().service<tv::KeyValueStore>()->flush();
  tv::KeyValueStore store(app.dataDir() / "settings.txt");
  // The loop ended on English, so the fifth tap moved on to Japanese, and 2 is the number stored
  // for it.
  EXPECT_EQ(store.getInt(LanguageManager::kLanguageKey), 2);
}

// What a person sees on each screen: every label shown with a key changes with the
// language ("OK" is the same word in English and Japanese).
TEST(Hub, EveryLabelShownOnEachScreenChangesWithTheLanguage) {
  AppFixture app;
  // Keyed by the component, so the same label can be found again after the switch even when two
  // labels share a text.
  auto shownTexts = [&app] {
    std::map<const LanguageText*, std::string> out;
    for (LanguageText* t : app.world().findObjectsOfType<LanguageText>())
      if (!t->key.empty() && t->key != "ok")
        out[t] = t->gameObject().getComponent<tv::TextLabel>()->text();
    return out;
  };
  // change steps the language once, as the user does on that screen.
  auto check = [&](const std::string& screen, const std::function<void()>& change) {
    // Going back to English each time makes every screen compare the same two languages, whatever
    // the screen before it left behind.
    app.languages().setLanguage(LanguageManager::Language::english);
    app.frames(1);
    const auto before = shownTexts();
    // Without this an empty map would skip the loop below and the screen would pass with nothing
    // compared.
    EXPECT_FALSE(before.empty()) << screen;
    change();
    app.frames(1);
    const auto after = shownTexts();
    for (const auto& [label, text] : before)
      EXPECT_NE(after.at(label), text) << screen << ": " << label->key;
  };
  check("start", [&] { app.tap("buttonLanguage"); });
  startPicture(app);
  addLayer(app);
  // Calls the hub directly, so the language button need not be reachable on the screen being
  // checked.
  const auto viaHub = [&](const std::string& screen) {
    check(screen, [&] { app.manager().ChangeLanguage(); });
  };
  viaHub("editing with a layer selected");
  app.manager().ShowChooserTabImage();
  viaHub("library tabs");
  app.manager().SelectTabImage(TypeTab::chau);
  viaHub("library grid");
  // The walk is still in the library here; it returns to editing before the preview is opened from
  // there.
  app.manager().SetStateMenu(MenuState::handleImage);
  app.manager().SaveImage();
  app.frames(1);
  viaHub("preview");
  app.manager().ExitPreview();
  app.manager().ShowConfirmCancelImage();
  viaHub("discard pop-up");
  app.manager().GiuLaiAnh();
  app.manager().OpenWebcam();
  viaHub("camera");
}

TEST(Hub, ImportAddsTheGalleryPictureAsASelectedLayerWithOneStep) {
  AppFixture app;
  startPicture(app);
  const size_t steps = app.history().listSave.size();
  app.run("tap buttonImportLayer\npick " + app.photo("second.png", 300, 200) + "\nframes 1");
  ASSERT_EQ(app.shownLayers(), 1);
  tv::GameObject* layer = app.control().ItemControl();
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(layer->name(), "NewLayer");
  // The background is 400 wide, so a width of 300 proves the layer carries the picture just
  // picked.
  EXPECT_EQ(layer->getComponent<tv::SpriteRenderer>()->sprite()->texture()->width(), 300);
  EXPECT_EQ(app.history().listSave.size(), steps + 1);
  EXPECT_EQ(app.menu().menuState(), MenuState::handleImage);
}

TEST(Hub, AnImportThatYieldsNoPictureChangesNothing) {
  AppFixture app;
  startPicture(app);
  const size_t steps = app.history().listSave.size();
  // The name ends in .png but the content is text, so the refusal has to come from the bytes and
  // not from the extension.
  const std::string notPicture = app.file("notes.png", "these are words, not pixels");
  const std::string truncated = [&] {
    const std::string full = app.photo("full.png", 64, 64);
    std::vector<uint8_t> bytes = *tv::readFile(full);
    // Keeps the first third of a real picture: the file starts as it should and then breaks off.
    bytes.resize(bytes.size() / 3);
    const std::string cut = (app.pictures() / "cut.png").string();
    tv::writeFileAtomic(cut, bytes);
    return cut;
  }();
  // All four answers go to the same app in turn, so a failed import must also leave the hub able
  // to ask the gallery again.
  for (const std::string& answer :
       {std::string("cancel"), notPicture, truncated, (app.pictures() / "gone.png").string()}) {
    app.run("tap buttonImportLayer\npick " + answer + "\nframes 1");
    EXPECT_EQ(app.shownLayers(), 0) << answer;
    EXPECT_EQ(app.history().listSave.size(), steps) << answer;
    EXPECT_EQ(app.menu().menuState(), MenuState::handleImage) << answer;
  }
}

TEST(Hub, ATappedStripItemBecomesALayerWithOneStep) {
  AppFixture app;
  startPicture(app);
  const size_t steps = app.history().listSave.size();
  tv::GameObject& item = app.object("listItemImage")->transform().children()[1]->gameObject();
  app.tap("itemImage 1");
  ASSERT_EQ(app.shownLayers(), 1);
  // Compares texture pointers: the layer shows the very texture the strip item holds, not a
  // lookalike.
  EXPECT_EQ(app.control().ItemControl()->getComponent<tv::SpriteRenderer>()->sprite()->texture(),
            item.getComponent<ItemImage>()->image);
  EXPECT_EQ(app.history().listSave.size(), steps + 1);
}

TEST(Hub, ADraggedStripItemFollowsTheFingerAndRecordsTwoSteps) {
  AppFixture app;
  startPicture(app);
  const size_t steps = app.history().listSave.size();
  tv::Camera& canvas = *app.control().cameraView;
  // Up out of the thumbnail straight into the canvas, then on to (1, 2).
  app.run("press itemImage 0\nmove " + screenOf(canvas, {-1.5f, -1.2f, 0}) + "\nframes 1");
  ASSERT_EQ(app.shownLayers(), 1);
  // The first step is recorded when the layer appears, while the finger is still down; the release
  // adds the second.
  EXPECT_EQ(app.history().listSave.size(), steps + 1);
  tv::GameObject* layer = app.control().ItemControl();
  app.run("move " + screenOf(canvas, {0, 0.5f, 0}) + "\nmove " + screenOf(canvas, {1, 2, 0}));
  // The tolerance covers the part of a pixel lost in screenOf.
  EXPECT_NEAR(app.control().ItemControlPosition().x, 1, 0.02f);
  EXPECT_NEAR(app.control().ItemControlPosition().y, 2, 0.02f);
  app.run("up\nframes 1");
  EXPECT_EQ(app.history().listSave.size(), steps + 2);
  EXPECT_EQ(app.control().ItemControl(), layer);
}

// In a landscape window the panel's columns stand clear of the canvas; a thumbnail dragged
// left out of the first column, over the margin, still becomes a layer once on the canvas.
TEST(Hub, AThumbnailDraggedOutOfTheLandscapePanelLandsOnTheCanvas) {
  for (const auto& [w, h] : {std::pair{1920, 1080}, std::pair{640, 480}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    AppOptions shape;
    shape.width = w;
    shape.height = h;
    AppFixture app(shape);
    startPicture(app);
    const size_t steps = app.history().listSave.size();
    // The tile and the margin are placed in the interface camera's world, so the points of this
    // drag are converted through that camera and not the canvas one.
    tv::Camera& ui = *app.world().find("cameraUI")->getComponent<tv::Camera>();
    tv::GameObject& item = app.object("listItemImage")->transform().children()[0]->gameObject();
    const tv::Bounds tile = item.getComponent<tv::BoxCollider2D>()->bounds();
    const float divider =
        app.object("dockFill")->getComponent<tv::SpriteRenderer>()->worldBounds().min().x;
    // The drag needs a real gap to stop in; without one the midpoint used below would not lie
    // between the tile and the canvas.
    ASSERT_GT(tile.min().x - divider, 0.05f);
    const float y = tile.center.y;
    // Stops halfway across the gap: with the tile's edge at 3.0 and the divider at 2.8 the finger
    // would rest at 2.9, where no layer may appear yet.
    app.run("press itemImage 0\nmove " + screenOf(ui, {(tile.min().x + divider) / 2, y, 0}));
    EXPECT_EQ(app.shownLayers(), 0) << "over the margin";
    // Goes on in two moves, first 0.4 and then 1.5 units past the divider, with the finger still
    // down.
    app.run("move " + screenOf(ui, {divider - 0.4f, y, 0}) + "\nmove " +
            screenOf(ui, {divider - 1.5f, y, 0}));
    ASSERT_EQ(app.shownLayers(), 1);
    EXPECT_EQ(app.control().ItemControl()->getComponent<tv::SpriteRenderer>()->sprite()->texture(),
              item.getComponent<ItemImage>()->image);
    app.run("up\nframes 1");
    EXPECT_EQ(app.history().listSave.size(), steps + 2);
  }
}

TEST(Hub, ScrollingTheStripOrTheGridAddsNoLayer) {
  AppFixture app;
  startPicture(app);
  tv::Camera& ui = *app.world().find("cameraUI")->getComponent<tv::Camera>();
  const tv::Vec3 item = app.object("listItemImage")->transform().children()[1]->position();
  // The finger travels 2 units sideways with only 0.1 of drift, unlike the drag out of the strip,
  // which goes up to the canvas.
  app.run("press itemImage 1\nmove " + screenOf(ui, item + tv::Vec3{-1.2f, 0.1f, 0}) + "\nmove " +
          screenOf(ui, item + tv::Vec3{-2.0f, 0, 0}) + "\nup\nframes 1");
  EXPECT_EQ(app.shownLayers(), 0);
  // The grid covers the canvas box; a drag there is a scroll.
  app.run("tap buttonShowListLargeImage\ntap buttonSelectTabAll\nframes 1");
  // The grid has a camera of its own, so its cells must be turned into screen points through that
  // one.
  tv::Camera& library = *app.object("cameraLibrary")->getComponent<tv::Camera>();
  const tv::Vec3 cell = app.object("listItemImageLarge")->transform().children()[5]->position();
  app.run("press itemImageLarge 5\nmove " + screenOf(library, cell + tv::Vec3{0, 1.0f, 0}) +
          "\nmove " + screenOf(library, cell + tv::Vec3{0, 2.0f, 0}) + "\nup\nframes 1");
  EXPECT_EQ(app.shownLayers(), 0);
  // Still in the library: the release that ends a scroll must not count as a tap on the cell where
  // it began.
  EXPECT_EQ(app.menu().menuState(), MenuState::largeImage);
  // A tap on a grid item adds it and goes back to editing.
  app.run("tap itemImageLarge 5");
  EXPECT_EQ(app.shownLayers(), 1);
  EXPECT_EQ(app.menu().menuState(), MenuState::handleImage);
}

TEST(Hub, ACanvasPressUnderThePopUpOrOnTheLibraryMovesNoLayer) {
  AppFixture app;
  startPicture(app);
  tv::GameObject* layer = addLayer(app);
  const tv::Vec3 at = layer->transform().position();
  tv::Camera& canvas = *app.control().cameraView;
  app.manager().Quit();  // any pop-up over the editing screen
  app.run("wdown 0 1\nwmove 1 2\nup");
  EXPECT_EQ(layer->transform().position(), at);
  app.tap("buttonCancelPopup");
  app.manager().ShowChooserTabImage();
  // Selects the layer by hand so the drag has something it could move; with nothing selected the
  // check would pass without proving anything.
  app.control().SetItemControl(layer);
  app.run("down " + screenOf(canvas, {0, 1, 0}) + "\nmove " + screenOf(canvas, {1, 2, 0}) + "\nup");
  EXPECT_EQ(layer->transform().position(), at);
}

}  // namespace
}  // namespace tarvik::testing
