/*
 * Builds the library's two panels, a chooser with four tab cards and a scrolling grid of images,
 * under a header they share. Building makes the objects once and hands buttons to Menu, and the
 * panels, list and template item to SetupResource. Sizes and places that depend on the screen are
 * set in steps registered with LayoutDirector, which runs them whenever the screen size changes,
 * so values given at build time are only starting ones. The card pictures come later still, from a
 * background job. The layer pass over the finished tree has to follow the building of both panels.
 */
#include "scenes/library_screen.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/desktop_keys.h"
#include "app/menu.h"
#include "input/scroll_view.h"
#include "library/item_image.h"
#include "library/setup_resource.h"
#include "platform/io/resources.h"
#include "platform/physics/colliders.h"
#include "platform/render/camera.h"
#include "platform/scene/jobs.h"
#include "platform/scene/world.h"
#include "scenes/art_shelf.h"
#include "scenes/layout_director.h"
#include "scenes/main_scene.h"
#include "scenes/scene_art.h"
#include "scenes/ui_kit.h"

namespace tarvik {

namespace {

// cameraLibrary's half-height on the phone: 7.2 units across, four columns of 1.7 and a margin.
constexpr float kOrthographicSize = 6.4f;
constexpr float kPitch = layout::kItemPitch;
constexpr float kGridOverscroll = 1.0f;
constexpr float kTile = 1.56f;
constexpr float kGridThumb = 1.34f;
constexpr tv::Vec2 kLibraryCard{3.3f, 3.7f};
// Card size plus the gap: 0.14 units between columns and 0.2 between rows.
constexpr float kCardPitchX = 3.44f, kCardPitchY = 3.9f;
// A card's pictures: the longest side of one alone, of each of several, and their spacing.
constexpr float kPreviewOne = 2.3f, kPreviewSmall = 1.1f, kPreviewPitch = 0.98f;
constexpr tv::Color kTileFill{0.20f, 0.26f, 0.21f, 1};

// The first image files of the tab's folders, for its card.
std::vector<std::filesystem::path> cardFiles(const tv::World& w, TypeTab tab) {
  // Without a Resources service the list is empty, and the card falls back to its glyph.
  tv::Resources* resources = w.service<tv::Resources>();
  if (!resources) return {};
  static constexpr const char* kFolders[] = {"Chau", "Chi", "PhuKien"};
  std::vector<std::filesystem::path> out;
  for (int i = 0; i < 3; ++i) {
    // Ties the folder order to TypeTab's numeric values: folder i belongs to the tab with value i
    // + 1, so reordering either one alone would show the wrong pictures. The "all" tab takes one
    // file from each folder that has files, three at most.
    if (tab != TypeTab::all && static_cast<int>(tab) != i + 1) continue;
    const std::vector<std::filesystem::path> files = resources->imageFiles(kFolders[i]);
    if (!files.empty()) out.push_back(files.front());
  }
  return out;
}

// Picks the pixels per unit that make the longer side come out at longestSide and keep the
// proportions. A 512 by 256 texture fitted to 1.1 gets about 465 pixels per unit and shows 1.1 by
// 0.55 units. The texture must not be null.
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
    // Points at the Menu member that receives the finished button.
    tv::GameObject** field;
  };
  const Card cards[] = {
      {"buttonSelectTabAll", TypeTab::all, ui::icon::kGrid, "All", &m.buttonSelectTabAll},
      {"buttonSelectTabChau", TypeTab::chau, ui::icon::kLeaf, "Pots", &m.buttonSelectTabChau},
      {"buttonSelectTabChi", TypeTab::chi, ui::icon::kTree, "Trees", &m.buttonSelectTabChi},
      {"buttonSelectTabPhukien", TypeTab::phukien, ui::icon::kStar, "Accessories",
       &m.buttonSelectTabPhukien}};
  const tv::Vec2 size = kLibraryCard;
  std::array<tv::GameObject*, 4> placed{};
  size_t next = 0;
  const tv::SpritePtr plate = art::sprite(
      art::shelf(w).plate(size, ui::kCardRadius, ui::kSurface, 0.025f, ui::kSurfaceRim));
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
    const std::vector<std::filesystem::path> files = cardFiles(w, c.tab);
    // Only a card with no files gets a glyph. The others start with the caption alone and wait for
    // their pictures.
    if (files.empty()) {
      look.glyph = c.glyph;
      look.iconSize = 1.2f;
      look.iconColour = ui::kAccent;
      look.iconAt = {0, 0.3f};
    }
    tv::GameObject* card = ui::button(w, panel, c.name, tv::Vec3::zero(), look);
    *c.field = placed[next++] = card;
    // The pictures are decoded in the background and stand on the card once they arrive: one
    // fills it, several stand side by side, the outer ones clear of its rim.
    auto decoded = std::make_shared<std::vector<tv::TexturePtr>>();
    // Both lambdas share the vector through the shared_ptr, so it outlives this loop: the first
    // fills it, the second reads it afterwards. The file list is copied into each for the same
    // reason.
    tv::postJob(
        w, [files, decoded] { *decoded = tv::decodeImageFiles(files); },
        [&w, files, decoded, handle = tv::handleOf(card)] {
          // Done before the card is checked, so Resources receives the decoded textures even if
          // the card is gone by now.
          if (auto* resources = w.service<tv::Resources>()) resources->adopt(files, *decoded);
          // The scene can be rebuilt while the job runs, so the card is held by handle and looked
          // up again here.
          tv::GameObject* on = handle.get();
          if (!on) return;
          const float n = static_cast<float>(decoded->size());
          for (size_t i = 0; i < decoded->size(); ++i) {
            // An empty slot is skipped but still counted in n, so the remaining pictures keep
            // their places.
            if (!(*decoded)[i]) continue;
            // Centres the row on the card: three pictures stand at -0.98, 0 and 0.98, a single one
            // at 0. With a half-width of up to 0.55 the outer ones reach 1.53, inside the card's
            // 1.65. Neighbours can overlap by 0.12, so each z is a little nearer the camera than
            // the one before.
            const float x = (static_cast<float>(i) - (n - 1) / 2) * kPreviewPitch;
            tv::SpriteRenderer* r = ui::picture(
                w, *on, "preview", fitted((*decoded)[i], n > 1 ? kPreviewSmall : kPreviewOne),
                {x, 0.35f, -0.01f - 0.001f * static_cast<float>(i)});
            // cameraLibrary draws only kLayerLibrary, and a picture added after the setLayerTree
            // pass is not reached by it, so it takes its layer from the card.
            r->gameObject().setLayer(on->layer());
          }
        });
  }
  // Two by two under the header, or in one row when the screen is wide enough.
  s.layout->onLayout([placed](const ScreenLayout& l) {
    const tv::Vec2 h = l.libraryHalf;
    // One row needs 4 * 3.44 = 13.76 units between the side margins.
    const bool row = 2 * (h.x - layout::kLibrarySideMargin) >= 4 * kCardPitchX;
    // The middle of the area left under the header: taking the header's height off the top moves
    // the centre down by half of it.
    const float centreY = -layout::kLibraryHeaderHeight / 2;
    for (size_t k = 0; k < placed.size(); ++k) {
      const float i = static_cast<float>(k);
      // In a row the cards stand at x = -5.16, -1.72, 1.72 and 5.16. Otherwise k % 2 picks the
      // column at -1.72 or 1.72, and the first two cards go 1.95 above centreY, the last two 1.95
      // below.
      const tv::Vec2 at = row ? tv::Vec2{(i - 1.5f) * kCardPitchX, centreY}
                              : tv::Vec2{(static_cast<float>(k % 2) - 0.5f) * kCardPitchX,
                                         centreY + (k < 2 ? 0.5f : -0.5f) * kCardPitchY};
      tv::Transform& t = placed[k]->transform();
      t.setLocalPosition({at.x, at.y, t.localPosition().z});
    }
  });
}

// The pieces placeGrid moves, captured by value in the layout step because buildGrid's locals are
// gone when it runs.
struct Grid {
  tv::Transform* root;
  tv::BoxCollider2D* bound;
  tv::BoxCollider2D* hard;
  tv::Transform* list;
  SetupResource* library;
};

// The grid takes as many columns as the screen has room for, under the header down to a margin
// above the screen's foot, where scrolled rows still show.
void placeGrid(const Grid& g, const ScreenLayout& l) {
  const tv::Vec2 h = l.libraryHalf;
  const float top = h.y - layout::kLibraryHeaderHeight;
  const float height = top - (-h.y + layout::kLibraryBottomMargin);
  // The columns are centred on the root: with four, the first column's centre lies 1.5 pitches
  // left of the middle.
  const float width = kPitch * static_cast<float>(l.libraryColumns);
  g.root->setLocalPosition({0, top - height / 2, 0});
  g.bound->setSize({width, height});
  // One unit shorter than the visible window at the top and at the bottom.
  g.hard->setSize({width, height - 2 * kGridOverscroll});
  // Row 0's top edge on the content box's top edge.
  g.list->setLocalPosition(
      {-(static_cast<float>(l.libraryColumns) - 1) / 2 * kPitch, height / 2 - kPitch / 2, -0.05f});
  // The column count and least height are set before ArrangeGrid, so that the grid is arranged
  // with this layout's values.
  g.library->gridColumns = l.libraryColumns;
  g.library->minGridHeight = height;
  g.library->ArrangeGrid();
}

void buildGrid(MainScene& s, tv::GameObject& panel, tv::Camera* camera) {
  tv::World& w = *s.world;
  tv::GameObject* root = w.createObject("scrollViewLargeImage", &panel.transform());
  auto* boundBox =
      w.createObject("boxBoundGrid", &root->transform())->addComponent<tv::BoxCollider2D>();
  auto* hardBox =
      w.createObject("boxMaxGrid", &root->transform())->addComponent<tv::BoxCollider2D>();
  tv::GameObject* content = w.createObject("contentLargeImage", &root->transform());
  auto* contentBox = content->addComponent<tv::BoxCollider2D>();
  contentBox->setSize({4 * kPitch, 6 * kPitch});
  tv::GameObject* list = w.createObject("listItemImageLarge", &content->transform());

  // The template SetupResource receives as its item source. It hangs under the root, outside the
  // list, and is switched off below so that it is neither shown nor pressed itself.
  tv::GameObject* item = w.createObject("itemImageLarge", &root->transform());
  item->transform().setLocalPosition({0, 0, -0.05f});
  auto* thumb = item->addComponent<tv::SpriteRenderer>();
  item->addComponent<tv::BoxCollider2D>()->setSize({kTile, kTile});
  auto* itemImage = item->addComponent<ItemImage>();
  itemImage->Renderer = thumb;
  itemImage->thumbnailSize = kGridThumb;
  ui::picture(w, *item, "tile",
              art::sprite(art::shelf(w).plate({kTile, kTile}, ui::kTileRadius, kTileFill, 0.015f,
                                              ui::kSurfaceRim)),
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
  s.desktopKeys->lists.push_back(scroll);
  const Grid grid{&root->transform(), boundBox, hardBox, &list->transform(), &library};
  s.layout->onLayout([grid](const ScreenLayout& l) { placeGrid(grid, l); });
}

}  // namespace

void buildLibraryScreen(MainScene& s) {
  tv::World& w = *s.world;
  Menu& m = *s.menu;
  tv::GameObject* library = w.createObject("library", &s.sceneShowImage->transform());
  // A child of sceneShowImage, so it is shown and hidden with that root, but placed by world
  // position in the library's own region, away from the interface's.
  library->transform().setPosition(kLibraryCentre);

  // Shown with the screen; it covers the whole screen.
  tv::GameObject* camObj = w.createObject("cameraLibrary", &library->transform());
  camObj->transform().setPosition({kLibraryCentre.x, kLibraryCentre.y, kCameraZ});
  auto* camera = camObj->addComponent<tv::Camera>();
  camera->setOrthographicSize(kOrthographicSize);
  // Above cameraMain at 0 and cameraUI at 1, below cameraMask at 4.
  camera->setDepth(2);
  camera->setCullingMask(1u << kLayerLibrary);
  camera->setClearColor(ui::kNight);
  s.layout->libraryCameras.push_back(camera);

  // The 9:16 view at the starting size, 7.2 by 12.8 units. The layout step scales the backdrop
  // from there to cover other shapes.
  constexpr tv::Vec2 kView{2 * 0.5625f * kOrthographicSize, 2 * kOrthographicSize};
  const tv::SpritePtr backdrop =
      art::shelf(w).backdrop(kView, ui::kNight, {0.08f, 0.12f, 0.09f, 1}, {0, 0, 0, 0}, {0, 0}, 1);
  const tv::Vec2 backdropSize{backdrop->rect().width / backdrop->pixelsPerUnit(),
                              backdrop->rect().height / backdrop->pixelsPerUnit()};
  tv::Transform* background =
      &ui::picture(w, *library, "background", backdrop, {0, 0, 2})->transform();

  // The header stays at the top edge and hides the grid rows scrolled under it; its box
  // keeps presses there from the items beneath.
  tv::GameObject* header = ui::node(w, *library, "libraryHeader", {0, 0, -1});
  tv::SpriteRenderer* headerFill =
      ui::fill(w, *header, "headerFill", ui::kBar, {1, 1}, {0, 0, 0.1f});
  // A unit box on the fill's own object, so it stretches with the fill when the layout step scales
  // it.
  headerFill->gameObject().addComponent<tv::BoxCollider2D>()->setSize({1, 1});
  tv::SpriteRenderer* headerEdge =
      ui::fill(w, *header, "headerEdge", ui::kSurfaceRim, {1, 1}, {0, 0, 0.05f});

  const tv::Vec2 small{1.1f, 1.1f};
  const tv::SpritePtr round =
      art::sprite(art::shelf(w).disc(0.95f, ui::kSurface, 0.02f, ui::kSurfaceRim));
  ui::ButtonLook close = ui::barButton(round, small, ui::icon::kClose, "", "");
  close.iconAt = {0, 0};
  m.buttonOffListLargeImage =
      ui::button(w, *header, "buttonOffListLargeImage", tv::Vec3::zero(), close);

  // Each panel brings its own title, kept at the top edge with the header.
  tv::GameObject* chooser = ui::node(w, *library, "listButton", tv::Vec3::zero());
  // Slightly nearer the camera than the header at -1, so the title is drawn over the header's
  // fill.
  tv::GameObject* chooserTop = ui::node(w, *chooser, "chooserTop", {0, 0, -1.1f});
  ui::label(w, *chooserTop, "libraryTitle", "library", "Library", tv::Vec3::zero(), 0.42f,
            ui::kText, 4.4f, true);
  buildTabCards(s, *chooser);

  tv::GameObject* panel = ui::node(w, *library, "listLagreImage", tv::Vec3::zero());
  tv::GameObject* panelTop = ui::node(w, *panel, "panelTop", {0, 0, -1.1f});
  tv::TextLabel* title = ui::label(w, *panelTop, "textTab", "all", "All", tv::Vec3::zero(), 0.42f,
                                   ui::kText, 4.4f, true);
  ui::ButtonLook back = ui::barButton(round, small, ui::icon::kBack, "", "");
  back.iconAt = {0, 0};
  m.buttonExitListLargeImage =
      ui::button(w, *panelTop, "buttonExitListLargeImage", tv::Vec3::zero(), back);
  buildGrid(s, *panel, camera);
  // The screen starts on the chooser, with the grid panel hidden.
  panel->setActive(false);

  SetupResource& lib = *s.setupResource;
  lib.listLagreImage = panel;
  lib.listButton = chooser;
  lib.textTab = title;
  // Runs once both panels are built, because cameraLibrary's mask leaves out anything on another
  // layer.
  ui::setLayerTree(*library, kLayerLibrary);

  struct Header {
    tv::Transform* background;
    tv::Transform* header;
    tv::Transform* fill;
    tv::Transform* edge;
    tv::Transform* close;
    tv::Transform* chooserTop;
    tv::Transform* panelTop;
    tv::Transform* back;
  };
  const Header pieces{background,
                      &header->transform(),
                      &headerFill->transform(),
                      &headerEdge->transform(),
                      &m.buttonOffListLargeImage->transform(),
                      &chooserTop->transform(),
                      &panelTop->transform(),
                      &m.buttonExitListLargeImage->transform()};
  s.layout->onLayout([pieces, backdropSize](const ScreenLayout& l) {
    const tv::Vec2 h = l.libraryHalf;
    // Here s is the scale, not the scene. Using it for both axes keeps the backdrop undistorted.
    const float s = ui::coverScale(backdropSize, h * 2);
    pieces.background->setLocalScale({s, s, 1});
    const float y = h.y - layout::kLibraryHeaderHeight / 2 + 0.05f;
    // The header and both title nodes move together but keep their own z, which holds the titles
    // in front.
    for (tv::Transform* t : {pieces.header, pieces.chooserTop, pieces.panelTop})
      t->setLocalPosition({0, y, t->localPosition().z});
    // In the header's own coordinates, across the full width: the fill runs from -0.71 to 0.65,
    // and the thin edge line lies just above its lower end.
    ui::fillArea(*pieces.fill, {-h.x, -0.71f, 2 * h.x, 1.36f});
    ui::fillArea(*pieces.edge, {-h.x, -0.6575f, 2 * h.x, 0.015f});
    // The button is 1.1 wide, so a centre 0.65 from the side leaves a 0.1 margin.
    pieces.close->setLocalPosition({h.x - 0.65f, 0, pieces.close->localPosition().z});
    pieces.back->setLocalPosition({-h.x + 0.65f, 0, pieces.back->localPosition().z});
  });
}

}  // namespace tarvik
