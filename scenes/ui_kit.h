// The interface's look and its building blocks: the theme's colours, icons from the icon
// font, labels that follow the language and fit their width, and buttons made of a plate, an
// icon and a caption. Every piece lands on the interface layer, drawn by cameraUI.
#pragma once

#include <string>

#include "platform/core/math.h"
#include "platform/render/renderers.h"
#include "platform/render/sprite.h"
#include "platform/ui/theme.h"

namespace tv {
class Camera;
class GameObject;
class World;
}  // namespace tv

namespace tarvik::ui {

// --- theme: the palette, corner radii and type sizes shared with the desktop's own screens
// (ui::kAccent, ui::kBodySize, ...).
using namespace tv::theme;

// Spring-back rate of the scrolled lists: the scroll view's own 0.1 closes 0.17 % of the gap a
// frame, which leaves an overscrolled list hanging; this settles it in about half a second.
inline constexpr float kListSpringBack = 9.0f;

// cameraUI's view on the 9:16 screen, the size full-screen art is painted at; the layout
// stretches or covers the screen with it. Nothing is drawn far past the screen's edges, which
// the software rasteriser does not clip well.
inline constexpr tv::Vec2 kFullView{2 * 2.8125f, 10.0f};

// Icon font code points (Font Awesome 4).
namespace icon {
inline constexpr char32_t kPicture = 0xF03E;
inline constexpr char32_t kCamera = 0xF030;
inline constexpr char32_t kGlobe = 0xF0AC;
inline constexpr char32_t kStar = 0xF005;
inline constexpr char32_t kComment = 0xF075;
inline constexpr char32_t kUsers = 0xF0C0;
inline constexpr char32_t kUndo = 0xF0E2;
inline constexpr char32_t kRedo = 0xF01E;
inline constexpr char32_t kClose = 0xF00D;
inline constexpr char32_t kCheck = 0xF00C;
inline constexpr char32_t kTrash = 0xF1F8;
inline constexpr char32_t kClone = 0xF24D;
inline constexpr char32_t kEraser = 0xF12D;
inline constexpr char32_t kFlipX = 0xF07E;
inline constexpr char32_t kFlipY = 0xF07D;
inline constexpr char32_t kGrid = 0xF009;
inline constexpr char32_t kAddPhoto = 0xF03E;
inline constexpr char32_t kPlus = 0xF067;
inline constexpr char32_t kTree = 0xF1BB;
inline constexpr char32_t kLeaf = 0xF06C;
inline constexpr char32_t kBack = 0xF053;
inline constexpr char32_t kDownload = 0xF019;
inline constexpr char32_t kShare = 0xF1E0;
inline constexpr char32_t kRotate = 0xF01E;
inline constexpr char32_t kRefresh = 0xF021;
inline constexpr char32_t kHistory = 0xF1DA;
}  // namespace icon

// A new object on the interface layer under parent at a local position.
tv::GameObject* node(tv::World& w, tv::GameObject& parent, const std::string& name, tv::Vec3 at);

// Puts an object and everything under it on one camera layer.
void setLayerTree(tv::GameObject& go, int layer);

// A text label; with a key it follows the language (the text is what shows until then and
// where the key is missing). maxWidth > 0 shrinks the text to fit that many world units.
tv::TextLabel* label(tv::World& w, tv::GameObject& parent, const std::string& name,
                     const std::string& key, const std::string& text, tv::Vec3 at, float size,
                     tv::Color colour, float maxWidth = 0, bool bold = false,
                     tv::TextAnchor anchor = tv::TextAnchor::middleCenter);

// An icon of the icon font.
tv::TextLabel* iconLabel(tv::World& w, tv::GameObject& parent, char32_t glyph, tv::Vec3 at,
                         float size, tv::Color colour);

// A sprite on its own object.
tv::SpriteRenderer* picture(tv::World& w, tv::GameObject& parent, const std::string& name,
                            const tv::SpritePtr& look, tv::Vec3 at);

// A rectangle of one colour, size world units (a one-pixel sprite stretched by the scale).
tv::SpriteRenderer* fill(tv::World& w, tv::GameObject& parent, const std::string& name,
                         tv::Color colour, tv::Vec2 size, tv::Vec3 at);

// Moves an object to (x, y) in its parent's units, keeping its depth.
void placeAt(tv::GameObject& go, float x, float y);
// Gives a fill (a one-unit square at scale 1) the size and place of area, in its parent's
// units.
void fillArea(tv::Transform& piece, const tv::Rect& area);
// The uniform scale at which a picture of size covers view whole.
float coverScale(tv::Vec2 size, tv::Vec2 view);

// Texts kept within a width (captions, taglines) are shown at least this many pixels high
// where that width allows, so that a small window keeps them readable.
inline constexpr float kLeastTextPixels = 10.0f;

// How a button looks: its plate, an icon, a caption.
struct ButtonLook {
  tv::SpritePtr plate;        // drawn by the button object itself (and dimmed when pressed)
  tv::Vec2 size{0.9f, 0.9f};  // touch area, world units
  char32_t glyph = 0;         // none: no icon
  float iconSize = 0.36f;
  tv::Color iconColour = kText;
  std::string key;   // caption's localisation key; none: no caption
  std::string text;  // caption before the language is known
  float captionSize = kCaptionSize;
  tv::Color captionColour = kTextMuted;
  // Where icon and caption sit, from the button's centre.
  tv::Vec2 iconAt{0, 0};
  tv::Vec2 captionAt{0, -0.62f};
  float captionWidth = 1.0f;  // the caption shrinks to fit
  bool captionWraps = false;  // and may break into two lines first
  bool inlineRow = false;     // icon and caption side by side, centred as one row
};

// A pill: a rounded plate of size with a rim, the icon towards its left end and the caption
// beside it, both in ink.
ButtonLook pill(tv::World& w, tv::Vec2 size, tv::Color fill, tv::Color rim, tv::Color ink,
                char32_t glyph, const std::string& key, const std::string& text, float textSize);
// A bar button: an icon over a small caption, on a faint plate of size.
ButtonLook barButton(const tv::SpritePtr& plate, tv::Vec2 size, char32_t glyph,
                     const std::string& key, const std::string& text);

// A button: the plate with a box collider the size of the touch area, and its icon and
// caption as children. Named name, so that the menu and scripts find it.
tv::GameObject* button(tv::World& w, tv::GameObject& parent, const std::string& name, tv::Vec3 at,
                       const ButtonLook& look);

}  // namespace tarvik::ui
