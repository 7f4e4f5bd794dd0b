#include "scenes/edit_screen.h"

#include "app/canvas_bounds.h"
#include "app/menu.h"
#include "canvas/control_item.h"
#include "input/scroll_view.h"
#include "library/item_image.h"
#include "library/setup_resource.h"
#include "platform/physics/colliders.h"
#include "platform/scene/world.h"
#include "scenes/canvas_scene.h"
#include "scenes/main_scene.h"
#include "scenes/scene_art.h"
#include "scenes/ui_kit.h"

namespace tarvik {

namespace {

constexpr float kTopBarY = 4.55f;
constexpr float kPitch = 1.7f;   // the library's item pitch
constexpr float kThumb = 1.25f;  // a strip thumbnail's longest side
constexpr float kTile = 1.45f;   // the tile behind it
// The strip's centre line: its tiles' upper edge is the canvas box's lower edge, so a
// thumbnail dragged up leaves its tile straight into the canvas.
constexpr float kStripY = kCanvasBottom - kTile / 2;
// The dock reaches from the screen's bottom edge to the canvas.
constexpr float kDockTop = kCanvasBottom, kDockBottom = -kMainOrthographicSize;
constexpr float kViewportWidth = 5.45f;
constexpr float kOverscroll = 1.0f;  // how far the strip may be pulled past its ends

void buildTopBar(MainScene& s) {
  tv::World& w = *s.world;
  Menu& m = *s.menu;
  tv::GameObject* bar =
      ui::anchoredGroup(w, *s.sceneHandleImage, "topBar", kUiCentre + tv::Vec3{0, kTopBarY, 0},
                        s.cameraUI, Anchor::Top);
  ui::fill(w, *bar, "topBarFill", ui::kBar, {ui::kFullView.x, 0.9f}, {0, 0, 0.2f});
  ui::fill(w, *bar, "topBarEdge", ui::kSurfaceRim, {ui::kFullView.x, 0.012f}, {0, -0.45f, 0.1f});
  // Its area, for the canvas box to end at.
  auto* area = ui::node(w, *bar, "topBarArea", {0, 0, 0.3f})->addComponent<tv::BoxCollider2D>();
  area->setSize({ui::kFullView.x, 0.9f});
  s.canvasBounds->above = area;

  const tv::Vec2 size{0.86f, 0.82f};
  const tv::SpritePtr plate = art::sprite(art::plate(size, 0.16f, {0.20f, 0.25f, 0.21f, 0.9f}));
  struct BarButton {
    const char* name;
    float x;
    char32_t glyph;
    const char* key;
    const char* text;
    tv::GameObject** field;
  };
  const BarButton buttons[] = {
      {"buttonCancel", -2.33f, ui::icon::kClose, "close", "Close", &m.buttonCancel},
      {"buttonUndo", -1.42f, ui::icon::kUndo, "undo", "Undo", &m.buttonUndo},
      {"buttonRedo", -0.51f, ui::icon::kRedo, "redo", "Redo", &m.buttonRedo},
      {"buttonShowListLargeImage", 0.4f, ui::icon::kGrid, "library", "Library",
       &m.buttonShowListLargeImage},
      {"buttonImportLayer", 1.31f, ui::icon::kAddPhoto, "importPhoto", "Add photo",
       &m.buttonImportLayer}};
  for (const BarButton& b : buttons)
    *b.field = ui::button(w, *bar, b.name, {b.x, 0, 0},
                          ui::barButton(plate, size, b.glyph, b.key, b.text));

  ui::ButtonLook save =
      ui::barButton(art::sprite(art::plate(size, 0.16f, ui::kAccent, 0.02f, ui::kAccentDeep)), size,
                    ui::icon::kCheck, "save", "Save");
  save.iconColour = save.captionColour = ui::kInk;
  m.buttonSave = ui::button(w, *bar, "buttonSave", {2.27f, 0, 0}, save);
}

// The strip: a horizontal scroll view whose viewport starts where the library's content box
// starts (3.4 units left of the content's origin), so the first thumbnail rests whole.
void buildStrip(MainScene& s, tv::GameObject& dock) {
  tv::World& w = *s.world;
  const float left = kUiCentre.x - kViewportWidth / 2;
  tv::GameObject* root = w.createObject("scrollViewImage", &dock.transform());
  root->setLayer(kLayerUi);
  root->transform().setPosition({left + 3.4f, kUiCentre.y + kStripY, 0});
  const float viewportOffset = -3.4f + kViewportWidth / 2;

  tv::GameObject* bound = ui::node(w, *root, "boxBoundStrip", tv::Vec3::zero());
  auto* boundBox = bound->addComponent<tv::BoxCollider2D>();
  boundBox->setSize({kViewportWidth, kTile});
  boundBox->setOffset({viewportOffset, 0});
  tv::GameObject* hard = ui::node(w, *root, "boxMaxStrip", tv::Vec3::zero());
  auto* hardBox = hard->addComponent<tv::BoxCollider2D>();
  hardBox->setSize({kViewportWidth - 2 * kOverscroll, kTile});
  hardBox->setOffset({viewportOffset, 0});

  tv::GameObject* content = ui::node(w, *root, "contentStrip", tv::Vec3::zero());
  auto* contentBox = content->addComponent<tv::BoxCollider2D>();
  contentBox->setSize({6.8f, kPitch});
  // The items stand in front of the boxes, so a press finds the item.
  tv::GameObject* list = ui::node(w, *content, "listItemImage", {-2.55f, 0, -0.05f});

  // The template every strip item is copied from: a thumbnail on a tile.
  tv::GameObject* item = ui::node(w, *root, "itemImage", {0, 0, -0.05f});
  auto* thumb = item->addComponent<tv::SpriteRenderer>();
  item->addComponent<tv::BoxCollider2D>()->setSize({kTile, kTile});
  auto* itemImage = item->addComponent<ItemImage>();
  itemImage->Renderer = thumb;
  itemImage->thumbnailSize = kThumb;
  ui::picture(w, *item, "tile",
              art::sprite(art::plate({kTile, kTile}, 0.18f, {0.22f, 0.28f, 0.23f, 1}, 0.015f,
                                     ui::kSurfaceRim)),
              {0, 0, 0.01f});
  item->setActive(false);

  auto* scroll = root->addComponent<ScrollView>();
  scroll->cameraView = s.cameraUI;
  scroll->objectMove = content;
  scroll->boxBound = boundBox;
  scroll->boxContent = contentBox;
  scroll->boxMax = hardBox;
  scroll->vertical = false;
  scroll->forceA = ui::kListSpringBack;

  s.canvasBounds->below = boundBox;

  SetupResource& library = *s.setupResource;
  library.listItemImageObj = list;
  library.itemImageObjSource = item;
  library.scrollViewImage = scroll;
  library.boxContent = contentBox;
}

}  // namespace

void buildEditScreen(MainScene& s) {
  tv::World& w = *s.world;
  CanvasBounds& bounds = *s.canvasBounds;
  bounds.box = s.controlItem->boxBound;
  bounds.canvasCamera = s.cameraMain;
  bounds.barCamera = s.cameraUI;
  buildTopBar(s);
  const float dockY = (kDockTop + kDockBottom) / 2, dockHeight = kDockTop - kDockBottom;
  tv::GameObject* dock =
      ui::anchoredGroup(w, *s.sceneHandleImage, "dock", kUiCentre + tv::Vec3{0, dockY, 0},
                        s.cameraUI, Anchor::Bottom);
  ui::fill(w, *dock, "dockFill", ui::kBar, {ui::kFullView.x, dockHeight}, {0, 0, 0.2f});
  ui::fill(w, *dock, "dockEdge", ui::kSurfaceRim, {ui::kFullView.x, 0.012f},
           {0, dockHeight / 2, 0.1f});
  buildStrip(s, *dock);
}

}  // namespace tarvik
