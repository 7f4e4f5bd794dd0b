#include "scenes/library_screen.h"

#include <algorithm>
#include <string>
#include <vector>

#include "app/menu.h"
#include "input/multi_screen.h"
#include "input/scroll_view.h"
#include "library/item_image.h"
#include "library/setup_resource.h"
#include "platform/io/resources.h"
#include "platform/physics/colliders.h"
#include "platform/render/camera.h"
#include "platform/scene/world.h"
#include "scenes/main_scene.h"
#include "scenes/scene_art.h"
#include "scenes/ui_kit.h"

namespace tarvik {

namespace {

// cameraLibrary's half-height: 7.2 units across, four columns of 1.7 and a margin.
constexpr float kOrthographicSize = 6.4f;
constexpr float kHeaderY = 5.75f;
constexpr float kPitch = 1.7f;
constexpr float kGridTop = 5.0f;      // the grid viewport's top edge
constexpr float kGridHeight = 10.2f;  // six rows: the smallest content box the library makes
constexpr float kOverscroll = 1.0f;
constexpr float kTile = 1.56f;
constexpr float kThumb = 1.34f;
constexpr tv::Color kTileFill{0.20f, 0.26f, 0.21f, 1};

void setLayerTree(tv::GameObject& go, int layer) {
  go.setLayer(layer);
  for (tv::Transform* child : go.transform().children()) setLayerTree(child->gameObject(), layer);
}

// The first images of the tab's folders, for its card.
std::vector<tv::TexturePtr> cardImages(const tv::World& w, TypeTab tab) {
  tv::Resources* resources = w.service<tv::Resources>();
  if (!resources) return {};
  static constexpr const char* kFolders[] = {"Chau", "Chi", "PhuKien"};
  std::vector<tv::TexturePtr> out;
  for (int i = 0; i < 3; ++i) {
    if (tab != TypeTab::all && static_cast<int>(tab) != i + 1) continue;
    std::vector<tv::TexturePtr> images = resources->loadFolder(kFolders[i]);
    if (!images.empty()) out.push_back(images.front());
  }
  return out;
}

tv::SpritePtr fitted(const tv::TexturePtr& t, float longestSide) {
  const float longest = static_cast<float>(std::max(t->width(), t->height()));
  return tv::Sprite::fromTexture(t, longest / longestSide);
}

void buildTabCards(MainScene& s, tv::GameObject& panel) {
  tv::World& w = *s.world;
  Menu& m = *s.menu;
  struct Card {
    const char* name;
    TypeTab tab;
    char32_t glyph;
    const char* text;
    tv::Vec2 at;
    tv::GameObject** field;
  };
  const Card cards[] = {{"buttonSelectTabAll",
                         TypeTab::all,
                         ui::icon::kGrid,
                         "All",
                         {-1.72f, 1.55f},
                         &m.buttonSelectTabAll},
                        {"buttonSelectTabChau",
                         TypeTab::chau,
                         ui::icon::kLeaf,
                         "Pots",
                         {1.72f, 1.55f},
                         &m.buttonSelectTabChau},
                        {"buttonSelectTabChi",
                         TypeTab::chi,
                         ui::icon::kTree,
                         "Trees",
                         {-1.72f, -2.35f},
                         &m.buttonSelectTabChi},
                        {"buttonSelectTabPhukien",
                         TypeTab::phukien,
                         ui::icon::kStar,
                         "Accessories",
                         {1.72f, -2.35f},
                         &m.buttonSelectTabPhukien}};
  const tv::Vec2 size{3.3f, 3.7f};
  const tv::SpritePtr plate =
      art::sprite(art::plate(size, 0.3f, ui::kSurface, 0.025f, ui::kSurfaceRim));
  for (const Card& c : cards) {
    ui::ButtonLook look;
    look.plate = plate;
    look.size = size;
    look.key = typeTabKey(c.tab);
    look.text = c.text;
    look.captionSize = 0.34f;
    look.captionColour = ui::kText;
    look.captionAt = {0, -1.4f};
    look.captionWidth = size.x - 0.3f;
    const std::vector<tv::TexturePtr> images = cardImages(w, c.tab);
    if (images.empty()) {
      look.glyph = c.glyph;
      look.iconSize = 1.2f;
      look.iconColour = ui::kAccent;
      look.iconAt = {0, 0.3f};
    }
    tv::GameObject* card = ui::button(w, panel, c.name, {c.at.x, c.at.y, 0}, look);
    *c.field = card;
    // One picture fills the card; several stand side by side.
    const float n = static_cast<float>(images.size());
    for (size_t i = 0; i < images.size(); ++i) {
      const float x = (static_cast<float>(i) - (n - 1) / 2) * 1.0f;
      ui::picture(w, *card, "preview", fitted(images[i], n > 1 ? 1.3f : 2.3f),
                  {x, 0.35f, -0.01f - 0.001f * static_cast<float>(i)});
    }
  }
}

void buildGrid(MainScene& s, tv::GameObject& panel, tv::Camera* camera) {
  tv::World& w = *s.world;
  const float centreY = kGridTop - kGridHeight / 2;
  tv::GameObject* root = w.createObject("scrollViewLargeImage", &panel.transform());
  root->transform().setPosition(kLibraryCentre + tv::Vec3{0, centreY, 0});

  tv::GameObject* bound = w.createObject("boxBoundGrid", &root->transform());
  auto* boundBox = bound->addComponent<tv::BoxCollider2D>();
  boundBox->setSize({4 * kPitch, kGridHeight});
  tv::GameObject* hard = w.createObject("boxMaxGrid", &root->transform());
  auto* hardBox = hard->addComponent<tv::BoxCollider2D>();
  hardBox->setSize({4 * kPitch, kGridHeight - 2 * kOverscroll});

  tv::GameObject* content = w.createObject("contentLargeImage", &root->transform());
  auto* contentBox = content->addComponent<tv::BoxCollider2D>();
  contentBox->setSize({4 * kPitch, kGridHeight});
  // Row 0's top edge on the content box's top edge, 5.1 above the content's origin.
  tv::GameObject* list = w.createObject("listItemImageLarge", &content->transform());
  list->transform().setLocalPosition({-1.5f * kPitch, kGridHeight / 2 - kPitch / 2, -0.05f});

  tv::GameObject* item = w.createObject("itemImageLarge", &root->transform());
  item->transform().setLocalPosition({0, 0, -0.05f});
  auto* thumb = item->addComponent<tv::SpriteRenderer>();
  item->addComponent<tv::BoxCollider2D>()->setSize({kTile, kTile});
  auto* itemImage = item->addComponent<ItemImage>();
  itemImage->Renderer = thumb;
  itemImage->thumbnailSize = kThumb;
  ui::picture(w, *item, "tile",
              art::sprite(art::plate({kTile, kTile}, 0.2f, kTileFill, 0.015f, ui::kSurfaceRim)),
              {0, 0, 0.01f});
  item->setActive(false);

  auto* scroll = root->addComponent<ScrollView>();
  scroll->cameraView = camera;
  scroll->objectMove = content;
  scroll->boxBound = boundBox;
  scroll->boxContent = contentBox;
  scroll->boxMax = hardBox;
  scroll->horizontal = false;
  scroll->forceA = ui::kListSpringBack;

  SetupResource& library = *s.setupResource;
  library.listItemImageLargeObj = list;
  library.itemImageLargeObjSource = item;
  library.boxContentLarge = contentBox;
}

}  // namespace

void buildLibraryScreen(MainScene& s) {
  tv::World& w = *s.world;
  Menu& m = *s.menu;
  tv::GameObject* library = w.createObject("library", &s.sceneShowImage->transform());
  library->transform().setPosition(kLibraryCentre);

  // Shown with the screen; it covers the whole screen.
  tv::GameObject* camObj = w.createObject("cameraLibrary", &library->transform());
  camObj->transform().setPosition({kLibraryCentre.x, kLibraryCentre.y, kCameraZ});
  auto* camera = camObj->addComponent<tv::Camera>();
  camera->setOrthographicSize(kOrthographicSize);
  camera->setDepth(2);
  camera->setCullingMask(1u << kLayerLibrary);
  camera->setClearColor(ui::kNight);
  camObj->addComponent<MultiScreen>();

  constexpr tv::Vec2 kView{2 * 0.5625f * kOrthographicSize, 2 * kOrthographicSize};
  ui::fullScreen(*ui::picture(
      w, *library, "background",
      art::backdrop(kView, ui::kNight, {0.08f, 0.12f, 0.09f, 1}, {0, 0, 0, 0}, {0, 0}, 1),
      {0, 0, 2}));

  // The header stays at the top edge and hides the grid rows scrolled under it; its box
  // keeps presses there from the items beneath.
  tv::GameObject* header =
      ui::anchoredGroup(w, *library, "libraryHeader", kLibraryCentre + tv::Vec3{0, kHeaderY, -1},
                        camera, Anchor::Top);
  tv::SpriteRenderer* headerFill =
      ui::fill(w, *header, "headerFill", ui::kBar, {kView.x, 1.36f}, {0, -0.03f, 0.1f});
  headerFill->gameObject().addComponent<tv::BoxCollider2D>()->setSize({1, 1});
  ui::fill(w, *header, "headerEdge", ui::kSurfaceRim, {kView.x, 0.015f}, {0, -0.65f, 0.05f});

  const tv::Vec2 small{1.1f, 1.1f};
  const tv::SpritePtr round = art::sprite(art::disc(0.95f, ui::kSurface, 0.02f, ui::kSurfaceRim));
  ui::ButtonLook close = ui::barButton(round, small, ui::icon::kClose, "", "");
  close.iconAt = {0, 0};
  m.buttonOffListLargeImage =
      ui::button(w, *header, "buttonOffListLargeImage", {2.95f, 0, 0}, close);

  // Each panel brings its own title, kept at the top edge with the header.
  const tv::Vec3 titleAt = kLibraryCentre + tv::Vec3{0, kHeaderY, -1.1f};
  tv::GameObject* chooser = ui::node(w, *library, "listButton", tv::Vec3::zero());
  tv::GameObject* chooserTop =
      ui::anchoredGroup(w, *chooser, "chooserTop", titleAt, camera, Anchor::Top);
  ui::label(w, *chooserTop, "libraryTitle", "library", "Library", tv::Vec3::zero(), 0.42f,
            ui::kText, 4.4f, true);
  buildTabCards(s, *chooser);

  tv::GameObject* panel = ui::node(w, *library, "listLagreImage", tv::Vec3::zero());
  tv::GameObject* panelTop = ui::anchoredGroup(w, *panel, "panelTop", titleAt, camera, Anchor::Top);
  tv::TextLabel* title = ui::label(w, *panelTop, "textTab", "all", "All", tv::Vec3::zero(), 0.42f,
                                   ui::kText, 4.4f, true);
  ui::ButtonLook back = ui::barButton(round, small, ui::icon::kBack, "", "");
  back.iconAt = {0, 0};
  m.buttonExitListLargeImage =
      ui::button(w, *panelTop, "buttonExitListLargeImage", {-2.95f, 0, 0}, back);
  buildGrid(s, *panel, camera);
  panel->setActive(false);

  SetupResource& lib = *s.setupResource;
  lib.listLagreImage = panel;
  lib.listButton = chooser;
  lib.textTab = title;
  setLayerTree(*library, kLayerLibrary);
}

}  // namespace tarvik
