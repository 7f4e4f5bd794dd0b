// The desktop gallery's picker: a touch screen showing the pictures of the user's pictures
// folder as a grid of thumbnails, newest first, with a back control (Esc works too) and a
// "Browse…" button for the desktop's own file dialog where one is installed. Dragging
// scrolls the grid; a tap on a thumbnail picks its picture.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/handle.h"
#include "platform/services/desktop/desktop_file_dialog.h"
#include "platform/ui/desktop_overlay.h"
#include "platform/ui/overlay_focus.h"

namespace tv {

class ThumbnailWorker;

class PickerScreen {
 public:
  static constexpr int kLayer = 30;
  static constexpr float kDepth = 900.0f;  // above the app, below adverts
  static constexpr size_t kMaxPictures = 240;
  static constexpr int kThumbSize = 192;

  PickerScreen(World& world, Transform& parent, const std::string& title,
               std::filesystem::path folder, ThumbnailWorker& worker);
  ~PickerScreen();
  PickerScreen(const PickerScreen&) = delete;
  PickerScreen& operator=(const PickerScreen&) = delete;

  // Runs one frame of the screen. Once the user has decided: the picked file, or "" when
  // they went back.
  std::optional<std::string> frame();

  // --- for tests
  size_t tileCount() const { return tiles_.size(); }
  size_t thumbsShown() const;
  bool browseShown() const;
  // Whether the desktop's file dialog is open (the grid waits for it).
  bool browsing() const { return dialog_.isOpen(); }
  float scroll() const { return scroll_; }
  // The picture the keyboard's focus is on, if it is on one, and whether its ring shows.
  std::optional<size_t> focusedTile() const;
  bool focusShown() const { return focus_.shown(); }
  const std::vector<std::filesystem::path>& files() const { return files_; }

 private:
  // What a press lands on: a control, or the tile-th picture of the grid.
  struct Target {
    enum class Kind { back, browse, tile } kind;
    size_t tile = 0;
    bool operator==(const Target&) const = default;
  };
  struct Tile {
    OverlayPanel cell;
    Handle<SpriteRenderer> thumb;
    bool failed = false;
  };

  void build(const std::string& title);
  void receiveThumbnails();
  void layout();
  void track(const OverlayInput& in);
  // Tab goes back, browse, then the pictures; the arrows go about the grid; Enter or Space
  // takes what the focus is on.
  void keys(const OverlayInput& in);
  // The control the focus is on, and its focus number.
  std::optional<Target> focused() const;
  static int focusNumber(const Target& t);
  void focus(const Target& t);
  // Scrolls the grid so that the tile-th picture shows whole.
  void reveal(size_t tile);
  void choose(const Target& t);
  std::optional<Target> hit(Vec2 p) const;
  void setPressedLook(const std::optional<Target>& t, bool pressed);
  void updateStatus();
  float gridTop() const;
  // A finger is on a control or drags the grid.
  bool touching() const;
  float maxScroll() const;

  Overlay overlay_;
  std::filesystem::path folder_;
  ThumbnailWorker& worker_;
  FileDialog dialog_;
  bool listed_ = false;
  std::vector<std::filesystem::path> files_;
  std::vector<Tile> tiles_;

  Handle<GameObject> grid_;
  OverlayPanel bar_, back_, browse_;
  Handle<TextLabel> title_, status_;

  float cell_ = 1.0f, gap_ = 0.1f;
  int columns_ = 3;
  float scroll_ = 0.0f, velocity_ = 0.0f;

  OverlayPress<Target> press_;
  OverlayFocus focus_;
  Vec2 pressPoint_;
  float scrollAtPress_ = 0.0f;
  bool dragging_ = false;
  float lastY_ = 0.0f;

  std::optional<std::string> answer_;
};

}  // namespace tv
