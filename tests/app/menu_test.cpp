// The menu in the real scene: every button field wired to the object of its name, the router
// sending each of the 32 buttons to its command, the four screen states, press dimming and
// the quit key.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ads/links.h"
#include "app/app_fixture.h"
#include "library/setup_resource.h"
#include "media/load_image_by_camera.h"
#include "media/take_photo.h"
#include "platform/services/fake/fake_share.h"
#include "platform/services/fake/fake_url_opener.h"
#include "platform/services/fake/scripted_gallery.h"

namespace tarvik::testing {
namespace {

using Field = tv::GameObject* Menu::*;

// Checks the menu with two tables that share one index: kButtons ties each button's name to its
// Menu field, and kRoutes gives the state to prepare and the effect to expect. MenuRouter takes
// one row at a time, prepares the app, takes a Seen snapshot, calls OnUpOver on the button and
// hands the snapshot to the row's check. The tables must stay in the same order, and a wiring test
// compares them name by name. The remaining tests cover which screen root is active, the escape
// key and the dimming of a pressed button.
struct ButtonField {
  const char* name;
  Field field;
};

// The router's order.
const ButtonField kButtons[] = {
    {"buttonSelectImage", &Menu::buttonSelectImage},
    {"buttonTakePhoto", &Menu::buttonTakePhoto},
    {"buttonCancel", &Menu::buttonCancel},
    {"buttonOkPopup", &Menu::buttonOkPopup},
    {"buttonCancelPopup", &Menu::buttonCancelPopup},
    {"buttonDelete", &Menu::buttonDelete},
    {"buttonShowListLargeImage", &Menu::buttonShowListLargeImage},
    {"buttonOffListLargeImage", &Menu::buttonOffListLargeImage},
    {"buttonUndo", &Menu::buttonUndo},
    {"buttonRedo", &Menu::buttonRedo},
    {"buttonSave", &Menu::buttonSave},
    {"buttonExitPreview", &Menu::buttonExitPreview},
    {"buttonTake", &Menu::buttonTake},
    {"buttonSelectPhoto", &Menu::buttonSelectPhoto},
    {"buttonSaveDisk", &Menu::buttonSaveDisk},
    {"buttonShareImage", &Menu::buttonShareImage},
    {"buttonFeedback", &Menu::buttonFeedback},
    {"buttonGroupFb", &Menu::buttonGroupFb},
    {"buttonRate", &Menu::buttonRate},
    {"buttonLockLayer", &Menu::buttonLockLayer},
    {"buttonSelectTabChau", &Menu::buttonSelectTabChau},
    {"buttonSelectTabAll", &Menu::buttonSelectTabAll},
    {"buttonSelectTabChi", &Menu::buttonSelectTabChi},
    {"buttonSelectTabPhukien", &Menu::buttonSelectTabPhukien},
    {"buttonExitListLargeImage", &Menu::buttonExitListLargeImage},
    {"buttonErase", &Menu::buttonErase},
    {"buttonEraseDone", &Menu::buttonEraseDone},
    {"buttonLanguage", &Menu::buttonLanguage},
    {"buttonFlipX", &Menu::buttonFlipX},
    {"buttonFlipY", &Menu::buttonFlipY},
    {"buttonDuplicatesLayer", &Menu::buttonDuplicatesLayer},
    {"buttonImportLayer", &Menu::buttonImportLayer},
};

// A picture started from a gallery photo, with one more layer selected over it.
void editing(AppFixture& app) {
  app.run("tap buttonSelectImage\npick " + app.photo("bg.png", 400, 300) + "\nframes 1");
  // The new layer is also left selected, and the flip rows depend on that: they use ItemControl()
  // without testing it for null.
  app.manager().CreateNewLayer(solidPicture(100, 100, {10, 20, 200, 255}));
  app.frames(1);
}

// Numbers copied just before the button is pressed, so a check can ask for a difference such as
// one step more, whatever the preparation left behind.
struct Seen {
  size_t picks = 0;
  size_t historyCount = 0;
  int historyIndex = 0;
  LanguageManager::Language language{};
  size_t urls = 0;
  tv::Vec3 selectedScale;
};

// Reads through the fake services, so the app must have been built with them: the cast result is
// used without a null test.
Seen seen(AppFixture& app) {
  Seen s;
  s.picks = app.host->scriptedGallery()->pickRequests().size();
  s.historyCount = app.history().listSave.size();
  s.historyIndex = app.history().index;
  s.language = app.languages().language();
  s.urls = dynamic_cast<tv::FakeUrlOpener*>(app.world().service<tv::UrlOpener>())->opened().size();
  // With nothing selected the scale keeps its default value, so only rows that prepare a selected
  // layer can make use of it.
  if (tv::GameObject* sel = app.control().ItemControl())
    s.selectedScale = sel->transform().localScale();
  return s;
}

// Gives an empty string when nothing has been opened, because back() on an empty list is
// undefined.
std::string lastUrl(AppFixture& app) {
  const auto& opened =
      dynamic_cast<tv::FakeUrlOpener*>(app.world().service<tv::UrlOpener>())->opened();
  return opened.empty() ? "" : opened.back();
}

// Asks for the whole chain of parents to be active, which activeSelf does not. A name that is not
// found counts as not shown.
bool shown(AppFixture& app, const char* name) {
  tv::GameObject* go = app.object(name);
  return go && go->activeInHierarchy();
}

// A null before means the button is pressed in the state a new fixture starts in. check must be
// set, since it is called without a test.
struct Route {
  const char* button;
  std::function<void(AppFixture&)> before;
  std::function<void(AppFixture&, const Seen&)> check;
};

// Rows stand in the order of kButtons, as the router test takes the button from one table and the
// check from the other by the same index. An ASSERT inside a check leaves only that lambda.
const Route kRoutes[] = {
    {"buttonSelectImage", nullptr,
     [](AppFixture& a, const Seen& s) {
       // Stops here if no request was added, so back() on the next line has one to read.
       ASSERT_EQ(a.host->scriptedGallery()->pickRequests().size(), s.picks + 1);
       EXPECT_EQ(a.host->scriptedGallery()->pickRequests().back().title, "Select Image");
     }},
    {"buttonTakePhoto", nullptr,
     [](AppFixture& a, const Seen&) { EXPECT_EQ(a.menu().menuState(), MenuState::takePhoto); }},
    {"buttonCancel", editing,
     [](AppFixture& a, const Seen&) {
       EXPECT_TRUE(a.notice().shown());
       // Texts are compared in English, the language the fixture starts in.
       EXPECT_EQ(a.notice().shownText(), "Discard this picture?\nYour changes will be lost.");
       // The selection goes as soon as the question is asked, before any answer.
       EXPECT_EQ(a.control().ItemControl(), nullptr);
     }},
    {"buttonOkPopup", [](AppFixture& a) { a.manager().ShowConfirmCancelImage(); },
     [](AppFixture& a, const Seen&) {
       // The pop-up closes within the press itself, while the discard it confirms needs a frame
       // more.
       EXPECT_FALSE(a.notice().shown());
       a.frames(1);  // the discard reloads the scene
       EXPECT_EQ(a.shownLayers(), 0);
       EXPECT_EQ(a.history().listSave.size(), 0u);
     }},
    {"buttonCancelPopup",
     [](AppFixture& a) {
       editing(a);
       a.manager().ShowConfirmCancelImage();
     },
     [](AppFixture& a, const Seen& s) {
       EXPECT_FALSE(a.notice().shown());
       // A discard started by mistake would only show after a frame, so checking at once could
       // pass too early.
       a.frames(1);
       EXPECT_EQ(a.history().listSave.size(), s.historyCount);
       EXPECT_EQ(a.shownLayers(), 1);
     }},
    {"buttonDelete", editing,
     [](AppFixture& a, const Seen& s) {
       // Deleting adds a step to the history and does not take the layer's earlier one away.
       EXPECT_EQ(a.history().listSave.size(), s.historyCount + 1);
       EXPECT_EQ(a.shownLayers(), 0);
     }},
    {"buttonShowListLargeImage", editing,
     [](AppFixture& a, const Seen&) {
       EXPECT_EQ(a.menu().menuState(), MenuState::largeImage);
       // The library opens on its tab cards, with the grid of items still switched off.
       EXPECT_TRUE(a.object("listButton")->activeSelf());
       EXPECT_FALSE(a.object("listLagreImage")->activeSelf());
     }},
    {"buttonOffListLargeImage",
     [](AppFixture& a) {
       editing(a);
       a.manager().ShowChooserTabImage();
     },
     [](AppFixture& a, const Seen&) { EXPECT_EQ(a.menu().menuState(), MenuState::handleImage); }},
    {"buttonUndo", editing,
     [](AppFixture& a, const Seen& s) { EXPECT_EQ(a.history().index, s.historyIndex - 1); }},
    {"buttonRedo",
     [](AppFixture& a) {
       editing(a);
       // Gives redo a step to go forward to. The snapshot is taken after this, so an index that
       // went from n to n - 1 must come back to n.
       a.manager().UnDo();
     },
     [](AppFixture& a, const Seen& s) { EXPECT_EQ(a.history().index, s.historyIndex + 1); }},
    {"buttonSave", editing,
     [](AppFixture& a, const Seen&) {
       EXPECT_TRUE(shown(a, "previewPanel"));
       EXPECT_EQ(a.control().ItemControl(), nullptr);
     }},
    {"buttonExitPreview",
     [](AppFixture& a) {
       editing(a);
       a.manager().SaveImage();
       // One frame with the preview open, so that the exit button has something to close.
       a.frames(1);
     },
     [](AppFixture& a, const Seen&) { EXPECT_FALSE(shown(a, "previewPanel")); }},
    {"buttonTake",
     [](AppFixture& a) {
       a.manager().OpenWebcam();
       // Lets the camera run on the film picture before the shutter is pressed.
       a.frames(2);
     },
     [](AppFixture& a, const Seen&) {
       a.frames(1);
       // The shutter froze the live view into a photo: OK shows its ready look.
       EXPECT_EQ(a.menu().buttonSelectPhoto->getComponent<tv::SpriteRenderer>()->sprite(),
                 a.hub<LoadImageByCamera>()->stateButton[0]);
     }},
    {"buttonSelectPhoto",
     [](AppFixture& a) {
       a.manager().OpenWebcam();
       a.frames(1);
     },
     // No photo taken: back to the start screen.
     [](AppFixture& a, const Seen&) { EXPECT_EQ(a.menu().menuState(), MenuState::chooseImage); }},
    {"buttonSaveDisk",
     [](AppFixture& a) {
       editing(a);
       a.manager().SaveImage();
       a.frames(1);
     },
     [](AppFixture& a, const Seen&) {
       EXPECT_TRUE(a.notice().shown());
       // rfind with position 0 matches only at the very start, so just the opening words are fixed
       // and the rest of the question may vary.
       EXPECT_EQ(a.notice().shownText().rfind("Save Photo?", 0), 0u) << a.notice().shownText();
     }},
    {"buttonShareImage",
     [](AppFixture& a) {
       editing(a);
       a.manager().SaveImage();
       a.frames(1);
     },
     [](AppFixture& a, const Seen&) {
       a.frames(1);  // the cache file is written away from the main thread
       const auto* share = dynamic_cast<tv::FakeShare*>(a.world().service<tv::ShareService>());
       // Guards the [0] on the next line, and also catches a second share sent by one press.
       ASSERT_EQ(share->requests().size(), 1u);
       EXPECT_EQ(share->requests()[0].mime, "image/png");
     }},
    {"buttonFeedback", nullptr,
     [](AppFixture& a, const Seen&) { EXPECT_EQ(lastUrl(a), outboundLinks().appStore); }},
    {"buttonGroupFb", nullptr,
     [](AppFixture& a, const Seen&) { EXPECT_EQ(lastUrl(a), outboundLinks().communityGroup); }},
    {"buttonRate", nullptr,
     [](AppFixture& a, const Seen&) { EXPECT_EQ(lastUrl(a), outboundLinks().appStore); }},
    {"buttonLockLayer", editing,
     [](AppFixture& a, const Seen&) { EXPECT_EQ(a.control().tool(), Tool::lockLayer); }},
    {"buttonSelectTabChau", nullptr,
     [](AppFixture& a, const Seen&) {
       // activeSelf reads the grid's own switch and not its parents', which matters because this
       // row starts from the start screen and not from the library.
       EXPECT_TRUE(a.object("listLagreImage")->activeSelf());
       EXPECT_EQ(a.object("textTab")->getComponent<tv::TextLabel>()->text(), "Pots");
     }},
    {"buttonSelectTabAll", nullptr,
     [](AppFixture& a, const Seen&) {
       EXPECT_EQ(a.object("textTab")->getComponent<tv::TextLabel>()->text(), "All");
     }},
    {"buttonSelectTabChi", nullptr,
     [](AppFixture& a, const Seen&) {
       EXPECT_EQ(a.object("textTab")->getComponent<tv::TextLabel>()->text(), "Trees");
     }},
    {"buttonSelectTabPhukien", nullptr,
     [](AppFixture& a, const Seen&) {
       EXPECT_EQ(a.object("textTab")->getComponent<tv::TextLabel>()->text(), "Accessories");
     }},
    {"buttonExitListLargeImage", [](AppFixture& a) { a.manager().SelectTabImage(TypeTab::chi); },
     [](AppFixture& a, const Seen&) {
       // Goes back one level only, from the grid to the tab cards; buttonOffListLargeImage is the
       // one that returns to editing.
       EXPECT_EQ(a.menu().menuState(), MenuState::largeImage);
       EXPECT_TRUE(a.object("listButton")->activeSelf());
       EXPECT_FALSE(a.object("listLagreImage")->activeSelf());
     }},
    {"buttonErase", editing,
     [](AppFixture& a, const Seen&) {
       EXPECT_EQ(a.control().tool(), Tool::erase);
       // Erasing swaps the layer buttons for a screen of its own, so one must go off as the other
       // comes on.
       EXPECT_FALSE(a.object("buttonHandleLayer")->activeSelf());
       EXPECT_TRUE(a.object("sceneErase")->activeSelf());
     }},
    {"buttonEraseDone",
     [](AppFixture& a) {
       editing(a);
       // Starts from the lock tool and not from the eraser: the button must lead back to
       // autoSelect from there as well.
       a.control().setTool(Tool::lockLayer);
     },
     [](AppFixture& a, const Seen&) { EXPECT_EQ(a.control().tool(), Tool::autoSelect); }},
    {"buttonLanguage", nullptr,
     [](AppFixture& a, const Seen& s) {
       EXPECT_EQ(a.languages().language(), nextLanguage(s.language));
     }},
    {"buttonFlipX", editing,
     [](AppFixture& a, const Seen& s) {
       const tv::Vec3 now = a.control().ItemControl()->transform().localScale();
       // A flip changes only the sign of one axis, so a scale of (1, 1, 1) becomes (-1, 1, 1) and
       // the values can be compared exactly.
       EXPECT_EQ(now, tv::Vec3(-s.selectedScale.x, s.selectedScale.y, s.selectedScale.z));
     }},
    {"buttonFlipY", editing,
     [](AppFixture& a, const Seen& s) {
       const tv::Vec3 now = a.control().ItemControl()->transform().localScale();
       EXPECT_EQ(now, tv::Vec3(s.selectedScale.x, -s.selectedScale.y, s.selectedScale.z));
     }},
    {"buttonDuplicatesLayer", editing,
     [](AppFixture& a, const Seen& s) {
       EXPECT_EQ(a.shownLayers(), 2);
       EXPECT_EQ(a.history().listSave.size(), s.historyCount + 1);
     }},
    {"buttonImportLayer", editing,
     [](AppFixture& a, const Seen& s) {
       // The preparation has already asked the gallery once for the background, so the count goes
       // from 1 to 2 here.
       ASSERT_EQ(a.host->scriptedGallery()->pickRequests().size(), s.picks + 1);
       EXPECT_EQ(a.history().listSave.size(), s.historyCount);  // nothing until the answer
     }},
};

TEST(MenuWiring, EveryButtonFieldIsTheObjectOfItsNameWithACollider) {
  AppFixture app;
  Menu& m = app.menu();
  for (const ButtonField& b : kButtons) {
    // Reads the field through a pointer to member, so one loop can serve every button.
    tv::GameObject* go = m.*b.field;
    ASSERT_NE(go, nullptr) << b.name;
    EXPECT_EQ(go->name(), b.name);
    EXPECT_NE(go->getComponent<tv::Collider2D>(), nullptr) << b.name;
    // The button's layer has to be in the menu's layerButton mask, besides the object having a
    // collider.
    EXPECT_TRUE(ControlItem::IsLayer(go->layer(), m.layerButton)) << b.name;
  }
  EXPECT_EQ(m.sceneSelectImage, app.object("sceneSelectImage"));
  EXPECT_EQ(m.sceneHandleImage, app.object("sceneHandleImage"));
  EXPECT_EQ(m.sceneShowImage, app.object("sceneShowImage"));
  EXPECT_EQ(m.sceneTakePhoto, app.object("sceneTakePhoto"));
}

TEST(MenuWiring, RouterTableCoversEveryButtonInOrder) {
  // Must stop the test on a mismatch, since the loop below uses one index for both tables and
  // could run past the shorter one.
  ASSERT_EQ(std::size(kRoutes), std::size(kButtons));
  for (size_t i = 0; i < std::size(kButtons); ++i)
    EXPECT_STREQ(kRoutes[i].button, kButtons[i].name);
}

// The parameter is an index into both kButtons and kRoutes.
class MenuRouter : public ::testing::TestWithParam<size_t> {};

TEST_P(MenuRouter, SendsTheButtonToItsCommand) {
  AppOptions options;
  // A camera filming one picture, for the shutter.
  const Route& route = kRoutes[GetParam()];
  // Declared before the app so that it is destroyed after it: the folder holding the film outlives
  // the camera that plays it.
  const tv::testing_support::TempFolder films("film");
  std::unique_ptr<AppFixture> app;
  {
    // The film must exist and be named in the options before the fixture is built, as they are
    // handed to its constructor. That is why the app is held by a pointer and made last.
    const fs::path film = films / "film.png";
    writePng(film, *solidPicture(64, 36, {90, 90, 90, 255}));
    options.cameraSource = film.string();
    app = std::make_unique<AppFixture>(options);
  }
  // Rows with a null before hold an empty function, and calling that would throw.
  if (route.before) route.before(*app);
  // Taken after the preparation, so the steps and gallery requests it made are part of the
  // starting point.
  const Seen before = seen(*app);
  tv::GameObject* button = app->menu().*kButtons[GetParam()].field;
  // Calls the router directly instead of tapping, so a button can be tried even when its screen is
  // not showing.
  app->menu().OnUpOver(button);
  route.check(*app, before);
}

INSTANTIATE_TEST_SUITE_P(All32, MenuRouter, ::testing::Range<size_t>(0, std::size(kButtons)),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                           // The names serve as test names, so they must be unique and made of
                           // letters, digits and underscores.
                           return std::string(kButtons[info.param].name);
                         });

TEST(MenuRouter, AnObjectThatIsNoButtonRunsNoCommand) {
  AppFixture app;
  editing(app);
  const Seen before = seen(app);
  const MenuState state = app.menu().menuState();
  app.menu().OnUpOver(app.control().ItemControl());  // a canvas layer
  app.menu().OnUpOver(app.object("banner"));         // the banner is its own component's
  EXPECT_EQ(app.history().listSave.size(), before.historyCount);
  EXPECT_EQ(app.menu().menuState(), state);
  EXPECT_FALSE(app.notice().shown());
  // An unchanged scale rules out the flips, which the history count and the menu state might not
  // reveal.
  EXPECT_EQ(app.control().ItemControl()->transform().localScale(), before.selectedScale);
}

TEST(MenuStates, ExactlyTheRootOfTheStateIsShown) {
  AppFixture app;
  // Listed in the order of the MenuState values, so root r is the one expected for state r.
  const char* roots[] = {"sceneSelectImage", "sceneHandleImage", "sceneShowImage",
                         "sceneTakePhoto"};
  // The start step shows the start screen.
  EXPECT_EQ(app.menu().menuState(), MenuState::chooseImage);
  // The second round enters the first state from the last one, a change that a single round would
  // not try.
  for (int twice = 0; twice < 2; ++twice)
    for (int v = 0; v < 4; ++v) {
      app.menu().setMenuState(static_cast<MenuState>(v));
      for (int r = 0; r < 4; ++r)
        EXPECT_EQ(app.object(roots[r])->activeSelf(), r == v) << "state " << v << " root " << r;
      EXPECT_EQ(static_cast<int>(app.menu().menuState()), v);
    }
}

TEST(MenuStates, EscapeAsksToQuitOnlyOnTheStartScreen) {
  AppFixture app;
  for (MenuState s : {MenuState::handleImage, MenuState::largeImage, MenuState::takePhoto}) {
    app.menu().setMenuState(s);
    // The same fixture goes through the three states, so a pop-up opened in one would still be
    // seen in the next.
    app.run("key escape");
    EXPECT_FALSE(app.notice().shown()) << menuStateName(s);
  }
  app.menu().setMenuState(MenuState::chooseImage);
  app.run("key escape");
  ASSERT_TRUE(app.notice().shown());
  EXPECT_EQ(app.notice().shownText(), "Quit the app?");
  app.tap("buttonCancelPopup");
  EXPECT_FALSE(app.notice().shown());
  EXPECT_FALSE(app.host->quitRequested());
  // Asks a second time after the cancel, which shows that a refused question can come back and
  // then be confirmed.
  app.run("key escape\ntap buttonOkPopup");
  EXPECT_TRUE(app.host->quitRequested());
}

TEST(MenuPress, AButtonDarkensWhilePressedKeepingItsOpacityAndGetsItsColourBackAtRelease) {
  // An opaque button and a faint one: pressed, each is a sixth darker and no more see-through.
  for (const tv::Color rest : {tv::Color::white(), tv::Color{0.6f, 0.8f, 0.5f, 0.3f}}) {
    SCOPED_TRACE(rest.a);
    AppFixture app;
    auto* plate = app.menu().buttonLanguage->getComponent<tv::SpriteRenderer>();
    plate->setColor(rest);
    app.run("press buttonLanguage");
    const tv::Color c = plate->color();
    // Each colour channel is divided by 1.2: a red of 0.6 becomes 0.5, and 1 becomes about 0.833.
    EXPECT_FLOAT_EQ(c.r, rest.r / 1.2f);
    EXPECT_FLOAT_EQ(c.g, rest.g / 1.2f);
    EXPECT_FLOAT_EQ(c.b, rest.b / 1.2f);
    // The alpha is left out of the division, so the faint button stays at 0.3.
    EXPECT_FLOAT_EQ(c.a, rest.a);
    app.run("up");
    // Compared exactly, so the colour has to be remembered at the press; multiplying back by 1.2
    // could miss by a rounding error.
    EXPECT_EQ(plate->color(), rest);
  }
}

TEST(MenuPress, ReleasedAwayTheButtonGetsItsColourBackAndRunsNothing) {
  AppFixture app;
  auto* plate = app.menu().buttonLanguage->getComponent<tv::SpriteRenderer>();
  const tv::Color rest = plate->color();
  const LanguageManager::Language before = app.languages().language();
  // The finger slides off before it lifts: the dimming must still be undone, but the release must
  // not reach the language command.
  app.run("press buttonLanguage\nmove 540 960\nup");
  EXPECT_EQ(plate->color(), rest);
  EXPECT_EQ(app.languages().language(), before);
}

TEST(MenuPress, ObjectsOutsideTheDimmedLayersKeepTheirColour) {
  AppFixture app;
  editing(app);
  tv::GameObject* layer = app.control().ItemControl();
  auto* r = layer->getComponent<tv::SpriteRenderer>();
  const tv::Color rest = r->color();
  // Hands a canvas layer straight to the press handler, which must go by the object's layer and
  // leave its colour alone.
  app.menu().OnDown(layer);
  EXPECT_EQ(r->color(), rest);
  // A button moved off the dimmed layers is not dimmed, and its command still runs.
  tv::GameObject* lang = app.menu().buttonLanguage;
  // Layer 0 is outside the dimmed ones. The object is still the one in the menu's buttonLanguage
  // field.
  lang->setLayer(0);
  const tv::Color langRest = lang->getComponent<tv::SpriteRenderer>()->color();
  const LanguageManager::Language before = app.languages().language();
  app.menu().OnDown(lang);
  EXPECT_EQ(lang->getComponent<tv::SpriteRenderer>()->color(), langRest);
  // The router goes by which object it is given and not by its layer, so the language must still
  // step on.
  app.menu().OnUpOver(lang);
  EXPECT_EQ(app.languages().language(), nextLanguage(before));
}

}  // namespace
}  // namespace tarvik::testing
