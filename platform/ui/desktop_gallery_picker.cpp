/*
 * Shows a full-screen picture grid and turns touch, keys or the file dialog into one answer. Each
 * frame takes the input, collects what the worker has ready, handles the input or polls the open
 * dialog, and then lays everything out from the current view size. The file list, the tiles and
 * the worker's indices share one numbering, so a picture that fails to decode keeps its place.
 * Touch and keyboard both end in choose, which may set the answer that frame returns; the owner
 * polls for it and then destroys the screen.
 */
#include "platform/ui/desktop_gallery_picker.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/render/sprite.h"
#include "platform/scene/world.h"
#include "platform/ui/desktop_gallery_thumbnails.h"
#include "platform/ui/world_service_texts.h"

namespace tv {

namespace {

constexpr float kBarHeight = 1.3f;
constexpr Vec2 kBackSize{1.0f, 0.9f};
constexpr Vec2 kBrowseSize{2.1f, 0.9f};
constexpr float kTitleGap = 0.15f;   // between the title and a button
constexpr float kTapSlop = 0.15f;    // movement that turns a press into a drag
constexpr float kMinCell = 1.7f;     // columns are added while cells stay this wide
constexpr float kFlingDecay = 4.0f;  // per second
constexpr const char* kChevronLeft = "\xEF\x81\x93";  // U+F053
constexpr const char* kWarning = "\xEF\x81\xB1";      // U+F071
// Without the app's texts.
constexpr const char* kBrowse = "Browse\xE2\x80\xA6";
constexpr const char* kLoading = "Loading pictures\xE2\x80\xA6";
constexpr const char* kInDialog = "Choose a picture in the file dialog\xE2\x80\xA6";
constexpr const char* kEmpty = "No pictures in";

}  // namespace

PickerScreen::PickerScreen(World& world, Transform& parent, const std::string& title,
                           std::filesystem::path folder, ThumbnailWorker& worker)
    : overlay_(world, parent, "picker", kLayer, kDepth, theme::kNight),
      folder_(std::move(folder)),
      worker_(worker),
      focus_(overlay_) {
  // The objects are built at placeholder places, which layout corrects before the first frame. No
  // tiles exist yet: they come with the worker's listing.
  build(title);
  worker_.begin(folder_, kMaxPictures, kThumbSize);
  layout();
  updateStatus();
}

// The worker outlives the screen, so its batch is dropped here rather than left running for a grid
// that is gone.
PickerScreen::~PickerScreen() {
  worker_.cancel();
  dialog_.close();
}

void PickerScreen::build(const std::string& title) {
  // Parent of the tiles, so scrolling moves this one object. Lower z is nearer the camera: tiles
  // at 0, the status at -1, the bar at -2 and its controls at -3, which lets rows slide under the
  // bar.
  grid_ = handleOf(overlay_.add("pickerGrid", {0, 0, 0}));
  bar_ = overlay_.panel("pickerBar", {0, 0, -2}, 1, 1, theme::kBar, theme::kCardRadius);
  back_ = overlay_.button("pickerBack", {0, 0, -3}, kBackSize.x, kBackSize.y, theme::kSurface,
                          theme::kButtonRadius, {.icon = kChevronLeft});
  title_ = handleOf(overlay_.title("pickerTitle", title, {0, 0, -3}));
  overlay_.giveRim(back_, theme::kSurfaceRim);
  // Without a dialog browse_ stays empty, and the title's room, the hit test and the focus order
  // all allow for that.
  if (FileDialog::available()) {
    browse_ = overlay_.button(
        "pickerBrowse", {0, 0, -3}, kBrowseSize.x, kBrowseSize.y, theme::kAccent,
        theme::pillRadius(kBrowseSize.y),
        {.text = serviceText(overlay_.world(), serviceTextId::kPickerBrowse, kBrowse),
         .ink = theme::kInk});
    overlay_.giveRim(browse_, theme::kAccentDeep);
  }
  status_ = handleOf(
      overlay_.label("pickerStatus", "", {0, 0, -1}, theme::kControlSize, theme::kTextMuted));
}

// Counts the thumbnails that have arrived, including those in rows scrolled out of view.
size_t PickerScreen::thumbsShown() const {
  return static_cast<size_t>(std::count_if(tiles_.begin(), tiles_.end(), [](const Tile& t) {
    return t.thumb && t.thumb->sprite() != nullptr;
  }));
}

bool PickerScreen::browseShown() const {
  return browse_ && browse_->gameObject().activeInHierarchy();
}

// The view's origin is its centre with y upwards: a view 10 high has its grid begin at 5 - 1.3 =
// 3.7.
float PickerScreen::gridTop() const {
  return overlay_.viewHeight() / 2 - kBarHeight;
}

// Rows are rounded up: 20 tiles in 3 columns give (20 + 2) / 3 = 7 rows. With cells of 1.7 and
// gaps of 0.1 they are 7 * 1.8 + 0.1 = 12.7 high; a view 10 high shows 8.7 of that below the bar,
// which leaves 4 to scroll. Content that fits gives 0.
float PickerScreen::maxScroll() const {
  const int rows = static_cast<int>((tiles_.size() + static_cast<size_t>(columns_) - 1) /
                                    static_cast<size_t>(columns_));
  const float content = static_cast<float>(rows) * (cell_ + gap_) + gap_;
  return std::max(0.0f, content - (gridTop() + overlay_.viewHeight() / 2));
}

std::optional<std::string> PickerScreen::frame() {
  // Taken even while the dialog is open, when it goes unused, so that the app behind does not
  // react to it.
  const OverlayInput in = overlay_.takeInput();
  receiveThumbnails();
  if (dialog_.isOpen()) {
    if (std::optional<std::string> chosen = dialog_.poll()) {
      // Cancelling the dialog comes back to the grid; a file ends the pick.
      if (!chosen->empty()) answer_ = *chosen;
    }
  } else {
    track(in);
    keys(in);
  }
  // Follows the input, so a drag or a move of the focus shows in this same frame, and the ring is
  // drawn around a cell already in its new place.
  layout();
  updateStatus();
  const std::optional<Target> f = focused();
  const OverlayPanel* ring = nullptr;
  if (f && f->kind == Target::Kind::back) ring = &back_;
  if (f && f->kind == Target::Kind::browse) ring = &browse_;
  if (f && f->kind == Target::Kind::tile && f->tile < tiles_.size()) ring = &tiles_[f->tile].cell;
  focus_.draw(ring);
  return answer_;
}

void PickerScreen::receiveThumbnails() {
  ThumbnailWorker::Update u = worker_.take();
  // The listing has to be handled before the thumbnails: one update may hold both, and the
  // thumbnails index into the tiles made here.
  if (u.listing && !listed_) {
    listed_ = true;
    files_ = std::move(*u.listing);
    Transform& grid = grid_->transform();
    for (size_t i = 0; i < files_.size(); ++i) {
      Tile t;
      t.cell = overlay_.panel("pickerTile", {}, 1, 1, theme::kSurface, theme::kTileRadius, &grid);
      GameObject* thumb = overlay_.add("pickerThumb", {0, 0, -0.1f}, &t.cell->transform());
      t.thumb = handleOf(thumb->addComponent<SpriteRenderer>());
      tiles_.push_back(t);
    }
  }
  for (ThumbnailWorker::Thumb& th : u.thumbs) {
    if (th.index >= tiles_.size()) continue;
    Tile& tile = tiles_[th.index];
    const TexturePtr& tex = th.texture;
    if (!tex || tex->width() <= 0 || tex->height() <= 0) {
      // The tile stays in the grid to keep the numbering, but hit and the Tab order pass over it.
      tile.failed = true;
      overlay_.label("pickerBroken", kWarning, {0, 0, -0.2f}, 0.5f, theme::kTextMuted,
                     &tile.cell->transform(), FontFace::icons);
      continue;
    }
    tex->apply();
    // The middle square of the picture fills the cell.
    const int side = std::min(tex->width(), tex->height());
    // A 192 x 108 picture gives side 108 and a square starting at x = 42, y = 0. At side pixels
    // per unit the sprite is one unit wide whatever its resolution, so layout can use the cell's
    // size as its scale.
    const Rect square{static_cast<float>(tex->width() - side) / 2,
                      static_cast<float>(tex->height() - side) / 2, static_cast<float>(side),
                      static_cast<float>(side)};
    if (SpriteRenderer* r = tile.thumb.get())
      r->setSprite(Sprite::create(tex, square, {0.5f, 0.5f}, static_cast<float>(side)));
  }
}

// Runs each frame, so a resized window gets new columns, cell sizes and scroll limits without any
// event.
void PickerScreen::layout() {
  const float vw = overlay_.viewWidth(), vh = overlay_.viewHeight();
  const float top = vh / 2;
  if (SpriteRenderer* bar = bar_.get()) {
    // The bar reaches 0.1 past the view's top and sides, which hides its rounded upper corners,
    // while its lower edge stays exactly at gridTop.
    overlay_.resizePanel(bar_, vw + 0.2f, kBarHeight + 0.1f);
    bar->transform().setLocalPosition({0, top - kBarHeight / 2 + 0.05f, -2});
  }
  if (SpriteRenderer* b = back_.get())
    b->transform().setLocalPosition({-vw / 2 + 0.2f + kBackSize.x / 2, top - kBarHeight / 2, -3});
  if (SpriteRenderer* b = browse_.get())
    b->transform().setLocalPosition({vw / 2 - 0.2f - kBrowseSize.x / 2, top - kBarHeight / 2, -3});
  if (TextLabel* t = title_.get()) {
    // In the room between the back button and the browse button, or the right edge.
    const float left = -vw / 2 + 0.2f + kBackSize.x + kTitleGap;
    // In a view 5.5 wide with a browse button, the room runs from -1.4 to 0.3, so the title is
    // centred at -0.55 and fitted to 1.7. Without the button it is centred at 0 and keeps as much
    // room free on the right as the back button takes on the left, a width of 3.1.
    const float right = vw / 2 - 0.2f - (browse_ ? kBrowseSize.x + kTitleGap : kBackSize.x);
    const float x = browse_ ? (left + right) / 2 : 0.0f;
    t->transform().setLocalPosition({x, top - kBarHeight / 2, -3});
    Overlay::fitLabel(*t, theme::kHeadingSize, browse_ ? right - left : 2 * right);
  }

  gap_ = 0.1f;
  // A view 10 wide gives floor(9.9 / 1.8) = 5 columns of (10 - 0.6) / 5 = 1.88 each. A narrow view
  // keeps 3 columns and lets the cells shrink below kMinCell.
  columns_ = std::max(3, static_cast<int>(std::floor((vw - gap_) / (kMinCell + gap_))));
  cell_ = (vw - gap_ * static_cast<float>(columns_ + 1)) / static_cast<float>(columns_);

  // After a drag is released the grid coasts. The exponential makes the slowing independent of the
  // frame rate: a quarter of a second leaves about 37% of the speed.
  if (!touching()) {
    scroll_ += velocity_ * overlay_.world().deltaTime();
    velocity_ *= std::exp(-kFlingDecay * overlay_.world().deltaTime());
    if (std::fabs(velocity_) < 0.05f) velocity_ = 0;
  }
  // Needs the columns and cell size worked out above. Clamping here also catches a drag past
  // either end and a limit that shrank with a wider window.
  const float limit = maxScroll();
  if (scroll_ < 0 || scroll_ > limit) velocity_ = 0;
  scroll_ = std::clamp(scroll_, 0.0f, limit);

  const float gridTopY = gridTop();
  if (GameObject* g = grid_.get()) g->transform().setLocalPosition({0, gridTopY + scroll_, 0});
  for (size_t i = 0; i < tiles_.size(); ++i) {
    SpriteRenderer* cell = tiles_[i].cell.get();
    if (!cell) continue;
    const int col = static_cast<int>(i % static_cast<size_t>(columns_));
    const int row = static_cast<int>(i / static_cast<size_t>(columns_));
    const float x = -vw / 2 + gap_ + (cell_ + gap_) * static_cast<float>(col) + cell_ / 2;
    // Relative to the grid object, whose origin is the top edge of the content, so rows go down
    // into negative y.
    const float y = -(gap_ + (cell_ + gap_) * static_cast<float>(row) + cell_ / 2);
    // Only rows that reach into the view are drawn and touchable.
    const float screenY = gridTopY + scroll_ + y;
    const bool visible = screenY - cell_ / 2 < gridTopY && screenY + cell_ / 2 > -vh / 2;
    cell->gameObject().setActive(visible);
    if (!visible) continue;
    cell->transform().setLocalPosition({x, y, 0});
    overlay_.resizePanel(tiles_[i].cell, cell_, cell_);
    if (SpriteRenderer* thumb = tiles_[i].thumb.get()) {
      // Leaves a border of 0.02 of the cell's own colour around the picture.
      const float inner = cell_ - 0.04f;
      thumb->transform().setLocalScale({inner, inner, 1});
    }
  }
}

bool PickerScreen::touching() const {
  return press_.pressed() || dragging_;
}

std::optional<PickerScreen::Target> PickerScreen::hit(Vec2 p) const {
  using Kind = Target::Kind;
  if (overlay_.hits(back_, p)) return Target{Kind::back};
  if (overlay_.hits(browse_, p)) return Target{Kind::browse};
  // A row half under the bar is still active, so points at or above the grid's edge are refused
  // before the tiles are tried.
  if (p.y >= gridTop()) return std::nullopt;
  for (size_t i = 0; i < tiles_.size(); ++i)
    if (!tiles_[i].failed && overlay_.hits(tiles_[i].cell, p)) return Target{Kind::tile, i};
  return std::nullopt;
}

void PickerScreen::setPressedLook(const std::optional<Target>& t, bool pressed) {
  if (!t) return;
  switch (t->kind) {
    case Target::Kind::back:
      Overlay::setPressed(back_, pressed);
      break;
    case Target::Kind::browse:
      Overlay::setPressed(browse_, pressed);
      break;
    case Target::Kind::tile:
      // The picture itself darkens, as the cell beneath it hardly shows.
      if (t->tile < tiles_.size())
        if (SpriteRenderer* th = tiles_[t->tile].thumb.get())
          th->setColor(pressed ? theme::pressed(Color::white()) : Color::white());
      break;
  }
}

void PickerScreen::track(const OverlayInput& in) {
  if (in.back) {
    answer_ = "";
    return;
  }
  // Divides the finger's movement below, so a frame of no duration must not give zero.
  const float dt = std::max(overlay_.world().deltaTime(), 1e-4f);
  if (in.down) {
    press_.down(hit(in.point));
    pressPoint_ = in.point;
    lastY_ = in.point.y;
    scrollAtPress_ = scroll_;
    // A press on empty grid or on a failed tile drags at once, without the slop. One on the bar
    // beside its buttons does neither.
    dragging_ = !press_.pressed() && in.point.y < gridTop();
    // Touching the screen stops a coasting grid.
    velocity_ = 0;
    setPressedLook(press_.pressed(), true);
  }
  if (in.held && touching()) {
    const float dy = in.point.y - pressPoint_.y;
    // A press on a picture that moves turns into a drag of the grid; the bar's buttons stay
    // pressed wherever the finger goes.
    const std::optional<Target>& pressed = press_.pressed();
    if (!dragging_ && std::fabs(dy) > kTapSlop && pressed && pressed->kind == Target::Kind::tile) {
      setPressedLook(pressed, false);
      press_.cancel();
      dragging_ = true;
    }
    if (dragging_) {
      // Measured from the press and not from where the slop ended, so the grid stays under the
      // finger: pressed at y 1.0 with scroll 2.0, a finger at 1.2 gives 2.2. Out-of-range values
      // are clamped by layout in the same frame.
      scroll_ = scrollAtPress_ + dy;
      // The speed of the latest held frame is what the grid coasts with after release: 0.05 units
      // in a sixtieth of a second is 3 units per second.
      velocity_ = (in.point.y - lastY_) / dt;
    }
    lastY_ = in.point.y;
  }
  if (in.up) {
    setPressedLook(press_.pressed(), false);
    dragging_ = false;
    if (const std::optional<Target> tapped = press_.up(hit(in.point))) choose(*tapped);
  }
}

void PickerScreen::choose(const Target& t) {
  switch (t.kind) {
    case Target::Kind::back:
      answer_ = "";
      break;
    case Target::Kind::browse:
      // Gives no answer yet; frame polls the dialog from the next frame on, and the grid takes no
      // input until it closes.
      dialog_.open(title_ ? title_->text() : std::string(), folder_);
      break;
    case Target::Kind::tile:
      // Checked again because a keyboard press is completed a frame later, and the picture may
      // have turned out undecodable in between.
      if (t.tile < tiles_.size() && !tiles_[t.tile].failed) answer_ = files_[t.tile].string();
      break;
  }
}

// Numbers the controls for the focus: back 0, browse 1, then the pictures from 2, so tile 4 is 6.
// Number 1 stays reserved when there is no browse button. focused does the reverse.
int PickerScreen::focusNumber(const Target& t) {
  switch (t.kind) {
    case Target::Kind::back:
      return 0;
    case Target::Kind::browse:
      return 1;
    case Target::Kind::tile:
      break;
  }
  return 2 + static_cast<int>(t.tile);
}

// A number whose control does not exist counts as no focus, so callers can use the target's index
// without a further check.
std::optional<PickerScreen::Target> PickerScreen::focused() const {
  const std::optional<int> at = focus_.at();
  if (!at) return std::nullopt;
  if (*at == 0) return Target{Target::Kind::back};
  if (*at == 1) return browse_ ? std::optional(Target{Target::Kind::browse}) : std::nullopt;
  const size_t tile = static_cast<size_t>(*at - 2);
  if (tile >= tiles_.size()) return std::nullopt;
  return Target{Target::Kind::tile, tile};
}

std::optional<size_t> PickerScreen::focusedTile() const {
  const std::optional<Target> f = focused();
  if (!f || f->kind != Target::Kind::tile) return std::nullopt;
  return f->tile;
}

void PickerScreen::focus(const Target& t) {
  focus_.moveTo(focusNumber(t));
  if (t.kind == Target::Kind::tile) reveal(t.tile);
}

// With cells of 1.7, gaps of 0.1 and 8.7 shown, row 5 spans 9.1 to 10.8, so from scroll 0 the grid
// moves to 10.8 + 0.1 - 8.7 = 2.2. A row above the view is brought to its top instead, a gap below
// the edge.
void PickerScreen::reveal(size_t tile) {
  const int row = static_cast<int>(tile / static_cast<size_t>(columns_));
  // The row's top and foot below the grid's top edge when the grid is not scrolled.
  const float top = gap_ + (cell_ + gap_) * static_cast<float>(row);
  const float foot = top + cell_;
  const float shown = gridTop() + overlay_.viewHeight() / 2;
  if (top < scroll_) scroll_ = top - gap_;
  if (foot > scroll_ + shown) scroll_ = foot + gap_ - shown;
  scroll_ = std::clamp(scroll_, 0.0f, maxScroll());
  // Otherwise a coasting grid would carry the picture out of view again.
  velocity_ = 0;
}

void PickerScreen::keys(const OverlayInput& in) {
  using Kind = Target::Kind;
  focus_.track(in);
  // Completes the press that Enter or Space began in an earlier frame. The release is reported on
  // the pressed control itself, wherever the pointer is.
  if (focus_.keyUp()) {
    const std::optional<Target> pressed = press_.pressed();
    setPressedLook(pressed, false);
    if (const std::optional<Target> tapped = press_.up(pressed)) choose(*tapped);
  }
  const FocusMove move = focusMove(in.key);
  // A key is ignored once Esc or the press completed above has decided the pick.
  if (move == FocusMove::none || answer_) return;
  // Rebuilt for each key, since pictures can still arrive or fail while the screen is open.
  std::vector<Target> order{{Kind::back}};
  if (browse_) order.push_back({Kind::browse});
  for (size_t i = 0; i < tiles_.size(); ++i)
    if (!tiles_[i].failed) order.push_back({Kind::tile, i});
  const std::optional<Target> at = focused();
  auto place = std::find(order.begin(), order.end(), at.value_or(Target{Kind::back}));
  // Also reached when the focused picture has failed since and so left the order.
  if (!at || place == order.end()) {
    // The first key shows the focus where Tab starts, or where Shift+Tab does.
    if (move == FocusMove::press) return;
    focus(move == FocusMove::previous ? order.back() : order.front());
    return;
  }
  const size_t n = order.size();
  const size_t i = static_cast<size_t>(place - order.begin());
  const size_t cols = static_cast<size_t>(columns_);
  switch (move) {
    case FocusMove::press:
      // Down now and up in the next frame, as a quick tap goes, so it shows its press.
      press_.down(*at);
      setPressedLook(*at, true);
      focus_.keyDown();
      return;
    case FocusMove::next:
      focus(order[(i + 1) % n]);
      return;
    case FocusMove::previous:
      // Adding n before subtracting keeps the unsigned index from wrapping below zero: from 0 of 5
      // it goes to 4.
      focus(order[(i + n - 1) % n]);
      return;
    default:
      break;
  }
  if (at->kind != Kind::tile) {
    // On the bar: left and right along it, down into the grid.
    if (move == FocusMove::left) focus({Kind::back});
    if (move == FocusMove::right && browse_) focus({Kind::browse});
    if (move == FocusMove::down && !tiles_.empty()) focus({Kind::tile, 0});
    return;
  }
  // Arrows go by place in the grid and do not wrap. With 8 pictures in 3 columns, 4 leads to 3, 5,
  // 7 and 1, while 5 has no right or down neighbour. Up from the first row reaches the back
  // button.
  const size_t t = at->tile;
  if (move == FocusMove::left && t % cols > 0) focus({Kind::tile, t - 1});
  if (move == FocusMove::right && t % cols + 1 < cols && t + 1 < tiles_.size())
    focus({Kind::tile, t + 1});
  if (move == FocusMove::down && t + cols < tiles_.size()) focus({Kind::tile, t + cols});
  if (move == FocusMove::up) focus(t >= cols ? Target{Kind::tile, t - cols} : Target{Kind::back});
}

// The open dialog comes first, then a listing still awaited, then an empty folder. With pictures
// to show the text stays empty and the label is hidden.
void PickerScreen::updateStatus() {
  TextLabel* s = status_.get();
  if (!s) return;
  std::string text;
  const World& w = overlay_.world();
  if (dialog_.isOpen()) {
    text = serviceText(w, serviceTextId::kPickerInDialog, kInDialog);
  } else if (!listed_) {
    text = serviceText(w, serviceTextId::kPickerLoading, kLoading);
  } else if (files_.empty()) {
    text = serviceText(w, serviceTextId::kPickerEmpty, kEmpty) + "\n" + folder_.string();
  }
  s->setText(text);
  s->gameObject().setActive(!text.empty());
  // Halfway between the grid's top edge and the view's foot: (3.7 - 5) / 2 = -0.65 in a view 10
  // high.
  s->transform().setLocalPosition({0, (gridTop() - overlay_.viewHeight() / 2) / 2, -1});
}

}  // namespace tv
