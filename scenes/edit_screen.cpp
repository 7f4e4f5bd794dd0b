#include "scenes/edit_screen.h"

#include <algorithm>
#include <array>
#include <vector>

#include "app/desktop_keys.h"
#include "app/key_focus.h"
#include "app/menu.h"
#include "canvas/control_item.h"
#include "input/scroll_view.h"
#include "library/item_image.h"
#include "library/setup_resource.h"
#include "platform/physics/colliders.h"
#include "platform/scene/world.h"
#include "scenes/art_shelf.h"
#include "scenes/canvas_scene.h"
#include "scenes/layout_director.h"
#include "scenes/main_scene.h"
#include "scenes/scene_art.h"
#include "scenes/toast_layer.h"
#include "scenes/ui_kit.h"

namespace tarvik {

namespace {

using layout::kItemPitch;
using layout::kStripTile;

constexpr float kStripThumb = 1.25f;      // a strip thumbnail's longest side
constexpr float kStripOverscroll = 1.0f;  // how far the strip may be pulled past its ends
constexpr float kEdge = 0.012f;           // the line between a bar and the canvas
constexpr float kToolPitch = 0.91f;       // the top bar's middle buttons
constexpr float kToolEnd = 0.4825f;       // the bar's end buttons, in from the screen's edges
// The rail's buttons from the top, and Save at the bottom.
constexpr float kRailY[] = {4.45f, 3.3f, 2.35f, 1.2f, 0.25f};
constexpr float kRailSaveY = -4.45f;

// A bar: its fill and the edge line towards the canvas.
struct Bar {
  tv::Transform* fill;
  tv::Transform* edge;
};

Bar makeBar(tv::World& w, tv::GameObject& parent, const std::string& name) {
  return {&ui::fill(w, parent, name + "Fill", ui::kBar, {1, 1}, {0, 0, 0.2f})->transform(),
          &ui::fill(w, parent, name + "Edge", ui::kSurfaceRim, {1, 1}, {0, 0, 0.1f})->transform()};
}

// The bar fills area; its edge runs along the side that faces the canvas.
void placeBar(const Bar& bar, const tv::Rect& area, const tv::Rect& canvas) {
  ui::fillArea(*bar.fill, area);
  tv::Rect edge{area.x, area.y, area.width, kEdge};
  if (area.yMax() <= canvas.y + 1e-3f)
    edge.y = area.yMax() - kEdge / 2;
  else if (area.y >= canvas.yMax() - 1e-3f)
    edge.y = area.y - kEdge / 2;
  else if (area.xMax() <= canvas.x + 1e-3f)
    edge = {area.xMax() - kEdge / 2, area.y, kEdge, area.height};
  else
    edge = {area.x - kEdge / 2, area.y, kEdge, area.height};
  ui::fillArea(*bar.edge, edge);
}

// Close, undo, redo, the library, add photo and save: across the top bar, Close and Save at
// its ends; down the rail, Save at its foot.
void buildTools(MainScene& s) {
  tv::World& w = *s.world;
  Menu& m = *s.menu;
  tv::GameObject* bar = ui::node(w, *s.sceneHandleImage, "topBar", tv::Vec3::zero());
  s.keyFocus->addToPanel(kToolsPanel, *bar);
  const Bar look = makeBar(w, *bar, "topBar");

  const tv::Vec2 size{0.86f, 0.82f};
  const tv::SpritePtr plate =
      art::sprite(art::shelf(w).plate(size, ui::kButtonRadius, {0.20f, 0.25f, 0.21f, 0.9f}));
  struct BarButton {
    const char* name;
    char32_t glyph;
    const char* key;
    const char* text;
    tv::GameObject** field;
  };
  const BarButton buttons[] = {
      {"buttonCancel", ui::icon::kClose, "close", "Close", &m.buttonCancel},
      {"buttonUndo", ui::icon::kUndo, "undo", "Undo", &m.buttonUndo},
      {"buttonRedo", ui::icon::kRedo, "redo", "Redo", &m.buttonRedo},
      {"buttonShowListLargeImage", ui::icon::kGrid, "library", "Library",
       &m.buttonShowListLargeImage},
      {"buttonImportLayer", ui::icon::kAddPhoto, "importPhoto", "Add photo", &m.buttonImportLayer}};
  std::array<tv::GameObject*, 6> tools{};
  for (size_t i = 0; i < std::size(buttons); ++i) {
    const BarButton& b = buttons[i];
    tools[i] = *b.field = ui::button(w, *bar, b.name, tv::Vec3::zero(),
                                     ui::barButton(plate, size, b.glyph, b.key, b.text));
  }
  ui::ButtonLook save =
      ui::barButton(art::sprite(art::shelf(w).plate(size, ui::kButtonRadius, ui::kAccent,
                                                    ui::kRimWidth, ui::kAccentDeep)),
                    size, ui::icon::kCheck, "save", "Save");
  save.iconColour = save.captionColour = ui::kInk;
  tools[5] = m.buttonSave = ui::button(w, *bar, "buttonSave", tv::Vec3::zero(), save);

  s.layout->onLayout([look, tools](const ScreenLayout& l) {
    placeBar(look, l.toolBar, l.canvas);
    const tv::Rect& r = l.toolBar;
    if (l.portrait()) {
      const float y = r.y + r.height / 2;
      ui::placeAt(*tools[0], r.x + kToolEnd, y);
      for (int i = 1; i <= 4; ++i)
        ui::placeAt(*tools[i], (static_cast<float>(i) - 2.5f) * kToolPitch, y);
      ui::placeAt(*tools[5], r.xMax() - kToolEnd, y);
    } else {
      const float x = r.x + r.width / 2;
      for (int i = 0; i < 5; ++i) ui::placeAt(*tools[i], x, kRailY[i]);
      ui::placeAt(*tools[5], x, kRailSaveY);
    }
  });
}

struct Strip {
  tv::Transform* root;
  tv::BoxCollider2D* bound;
  tv::BoxCollider2D* hard;
  tv::Transform* list;
  ScrollView* scroll;
  SetupResource* library;
};

// An item's second box: its press area from the tile's left edge to the canvas's edge, none
// when the tile touches the canvas. A thumbnail dragged out towards the canvas then stays on
// its item until it is over the canvas, and there becomes a layer.
void setReach(tv::GameObject& item, float margin) {
  const std::vector<tv::BoxCollider2D*> boxes = item.getComponents<tv::BoxCollider2D>();
  if (boxes.size() < 2) return;
  tv::BoxCollider2D& reach = *boxes[1];
  reach.setEnabled(margin > 0);
  reach.setSize({margin, kStripTile});
  reach.setOffset({-(kStripTile + margin) / 2, 0});
}

// Portrait: one row across the dock, its tiles' upper edge on the canvas's lower edge, so a
// thumbnail dragged up leaves its tile straight into the canvas. Landscape: two columns down
// the panel, centred in it as the layer buttons under them are; the tiles' press areas reach
// over the margin to the canvas.
void placeStrip(const Strip& s, const ScreenLayout& l) {
  const tv::Rect& v = l.strip;
  const tv::Vec2 centre{v.x + v.width / 2, v.y + v.height / 2};
  const bool across = l.stripColumns == 0;
  const float columns = kItemPitch * static_cast<float>(l.stripColumns - 1) + kStripTile;
  const float margin = across ? 0 : std::max(0.0f, (v.width - columns) / 2);
  // The root stands where the content rests; the boxes are offset from it.
  const tv::Vec2 root = across ? tv::Vec2{v.x + 2 * kItemPitch, centre.y}
                               : tv::Vec2{v.x + margin + kStripTile / 2, v.yMax() - kItemPitch / 2};
  setReach(*s.library->itemImageObjSource, margin);
  for (tv::GameObject* item : s.library->listItemImage) setReach(*item, margin);
  s.root->setLocalPosition({root.x, root.y, 0});
  s.bound->setSize({v.width, v.height});
  s.bound->setOffset(centre - root);
  s.hard->setSize(across ? tv::Vec2{v.width - 2 * kStripOverscroll, v.height}
                         : tv::Vec2{v.width, v.height - 2 * kStripOverscroll});
  s.hard->setOffset(centre - root);
  // Items start at the list's origin: the content box's left end (or top) is the viewport's.
  s.list->setLocalPosition({across ? -1.5f * kItemPitch : 0, 0, -0.05f});
  s.scroll->horizontal = across;
  s.scroll->vertical = !across;
  s.library->stripColumns = l.stripColumns;
  s.library->minStripLength = v.height;
  s.library->ArrangeStrip();
  s.scroll->StopMove();
}

void buildStrip(MainScene& s, tv::GameObject& dock) {
  tv::World& w = *s.world;
  tv::GameObject* root = ui::node(w, dock, "scrollViewImage", tv::Vec3::zero());
  auto* boundBox =
      ui::node(w, *root, "boxBoundStrip", tv::Vec3::zero())->addComponent<tv::BoxCollider2D>();
  auto* hardBox =
      ui::node(w, *root, "boxMaxStrip", tv::Vec3::zero())->addComponent<tv::BoxCollider2D>();
  tv::GameObject* content = ui::node(w, *root, "contentStrip", tv::Vec3::zero());
  auto* contentBox = content->addComponent<tv::BoxCollider2D>();
  contentBox->setSize({4 * kItemPitch, kItemPitch});
  // The items stand in front of the boxes, so a press finds the item.
  tv::GameObject* list = ui::node(w, *content, "listItemImage", {0, 0, -0.05f});

  // The template every strip item is copied from: a thumbnail on a tile.
  tv::GameObject* item = ui::node(w, *root, "itemImage", {0, 0, -0.05f});
  auto* thumb = item->addComponent<tv::SpriteRenderer>();
  item->addComponent<tv::BoxCollider2D>()->setSize({kStripTile, kStripTile});
  item->addComponent<tv::BoxCollider2D>();
  setReach(*item, 0);
  auto* itemImage = item->addComponent<ItemImage>();
  itemImage->Renderer = thumb;
  itemImage->thumbnailSize = kStripThumb;
  ui::picture(w, *item, "tile",
              art::sprite(art::shelf(w).plate({kStripTile, kStripTile}, 0.18f,
                                              {0.22f, 0.28f, 0.23f, 1}, 0.015f, ui::kSurfaceRim)),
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

  SetupResource& library = *s.setupResource;
  library.listItemImageObj = list;
  library.itemImageObjSource = item;
  library.scrollViewImage = scroll;
  library.boxContent = contentBox;
  s.desktopKeys->lists.push_back(scroll);

  const Strip strip{&root->transform(), boundBox, hardBox, &list->transform(), scroll, &library};
  s.layout->onLayout([strip](const ScreenLayout& l) { placeStrip(strip, l); });
}

}  // namespace

void buildEditScreen(MainScene& s) {
  tv::World& w = *s.world;
  buildTools(s);
  tv::GameObject* dock = ui::node(w, *s.sceneHandleImage, "dock", tv::Vec3::zero());
  s.keyFocus->addToPanel(kDockPanel, *dock);
  const Bar look = makeBar(w, *dock, "dock");
  // Under a strip of columns, where the layer buttons stand, the panel hides the rows scrolled
  // past the strip's foot and keeps presses there from them.
  tv::SpriteRenderer* foot = ui::fill(w, *dock, "dockFoot", ui::kBar, {1, 1}, {0, 0, -0.07f});
  foot->gameObject().addComponent<tv::BoxCollider2D>()->setSize({1, 1});
  tv::GameObject* footObj = &foot->gameObject();
  const std::shared_ptr<tv::Rect> content = toastArea(s, *s.sceneHandleImage);
  s.layout->onLayout([look, footObj, content](const ScreenLayout& l) {
    *content = l.toScreen(l.canvas);
    placeBar(look, l.dock, l.canvas);
    footObj->setActive(l.stripColumns > 0);
    ui::fillArea(footObj->transform(), {l.dock.x, l.dock.y, l.dock.width, l.strip.y - l.dock.y});
  });
  buildStrip(s, *dock);
}

}  // namespace tarvik
