/*
 * Builds the share sheet from overlay panels and turns pointer, back key and keyboard into a
 * single answer. The constructor makes the rows once, at placeholder widths; layout() gives them
 * their real size and place, and runs again every frame so the sheet follows the view. frame()
 * feeds pointer presses and keys() feeds key presses into the same press_, and both decide through
 * answerOf(). Once answer_ is set, later frames return it unchanged.
 */
#include "platform/ui/desktop_share_chooser.h"

#include <algorithm>

#include "platform/scene/world.h"
#include "platform/ui/world_service_texts.h"

namespace tv {

namespace {

constexpr float kRowHeight = 1.0f;
constexpr float kRowGap = 0.14f;
constexpr float kTitleHeight = 1.0f;
constexpr float kMargin = 0.25f;

}  // namespace

// focus_ is built from overlay_, so overlay_ has to stay declared before it.
ShareChooser::ShareChooser(World& world, Transform& parent, const std::string& title,
                           std::vector<ShareTarget> targets)
    : overlay_(world, parent, "shareSheet", kLayer, kDepth, std::nullopt),
      targets_(std::move(targets)),
      focus_(overlay_) {
  overlay_.scrim("shareDim", 1);
  sheet_ = overlay_.panel("shareSheetPanel", {0, 0, 0}, 1, 1, theme::kBar, theme::kCardRadius);
  title_ = handleOf(overlay_.title("shareTitle", title, {0, 0, -1}));
  if (targets_.empty())
    nothing_ =
        handleOf(overlay_.label("shareNothing",
                                serviceText(world, serviceTextId::kShareNothing,
                                            "No app on this computer can share this picture."),
                                {0, 0, -1}, theme::kBodySize, theme::kText));

  for (const ShareTarget& t : targets_) {
    OverlayPanel row = overlay_.button("shareTarget", {0, 0, -1}, 1, kRowHeight, theme::kSurface,
                                       theme::kTileRadius, {.icon = t.icon, .text = t.label});
    // The icons in the accent, the label beside its icon.
    if (TextLabel* i = row.icon.get()) i->setColor(theme::kAccent);
    if (TextLabel* l = row.caption.get())
      l->setAnchor(row.icon ? TextAnchor::middleLeft : TextAnchor::middleCenter);
    rows_.push_back(row);
  }
  // Cancel goes in last, which makes its index targets_.size(); answerOf() relies on that.
  rows_.push_back(overlay_.button(
      "shareCancel", {0, 0, -1}, 1, kRowHeight, theme::kSurface, theme::kTileRadius,
      {.text = serviceText(world, serviceTextId::kCancel, "Cancel"), .ink = theme::kTextMuted}));
  for (OverlayPanel& row : rows_) overlay_.giveRim(row, theme::kSurfaceRim);
  layout();
}

// Stacks the parts downwards from the sheet's top, which follows from the row count. With three
// targets there are four rows: 4 x 1.14 = 4.56, so the sheet is 0.25 + 1 + 4.56 + 0.25 = 6.06 high
// and in a view 10 high spans -4.85 to 1.21. The first row's centre is then at 1.21 - 0.25 - 1 -
// 0.5 = -0.54, and each next one 1.14 lower.
void ShareChooser::layout() {
  const float vw = overlay_.viewWidth(), vh = overlay_.viewHeight();
  const float rowsHeight = static_cast<float>(rows_.size()) * (kRowHeight + kRowGap);
  const float extra = nothing_ ? 1.0f : 0.0f;
  const float sheetH = kMargin + kTitleHeight + extra + rowsHeight + kMargin;
  const float sheetW = std::min(vw - 0.3f, 7.0f);
  const float bottom = -vh / 2 + 0.15f;
  const float top = bottom + sheetH;
  if (SpriteRenderer* s = sheet_.get()) {
    overlay_.resizePanel(sheet_, sheetW, sheetH);
    s->transform().setLocalPosition({0, bottom + sheetH / 2, 0});
  }
  if (TextLabel* t = title_.get()) {
    t->transform().setLocalPosition({0, top - kMargin - kTitleHeight / 2, -1});
    Overlay::fitLabel(*t, theme::kHeadingSize, sheetW - 2 * kMargin);
  }
  if (TextLabel* n = nothing_.get())
    n->transform().setLocalPosition({0, top - kMargin - kTitleHeight - extra / 2, -1});
  const float rowW = sheetW - 2 * kMargin;
  float y = top - kMargin - kTitleHeight - extra - kRowHeight / 2;
  for (OverlayPanel& r : rows_) {
    SpriteRenderer* p = r.get();
    if (!p) continue;
    overlay_.resizePanel(r, rowW, kRowHeight);
    p->transform().setLocalPosition({0, y, -1});
    // Icon at the left edge, label beside it.
    if (TextLabel* i = r.icon.get()) {
      i->transform().setLocalPosition({-rowW / 2 + 0.55f, 0, -0.1f});
      if (TextLabel* l = r.caption.get())
        l->transform().setLocalPosition({-rowW / 2 + 1.05f, 0, -0.1f});
    }
    y -= kRowHeight + kRowGap;
  }
}

std::optional<int> ShareChooser::hit(Vec2 p) const {
  // Rows are tested before the sheet because they lie on it; the other way round, a row would
  // count as bare sheet.
  for (size_t i = 0; i < rows_.size(); ++i)
    if (overlay_.hits(rows_[i], p)) return static_cast<int>(i);
  if (overlay_.hits(sheet_, p)) return std::nullopt;
  return kOutside;
}

std::optional<int> ShareChooser::frame() {
  const OverlayInput in = overlay_.takeInput();
  layout();
  // Input has been taken by now even when the answer is known, so it is kept from the app while
  // the sheet is still up.
  if (answer_) return answer_;
  if (in.back) {
    answer_ = -1;
    return answer_;
  }
  if (in.down) {
    press_.down(hit(in.point));
    setPressedLook(press_.pressed(), true);
  }
  if (in.up) {
    // The look is reset first, since up() empties press_. Down on row 1 and up on row 2 gives no
    // answer; down and up both outside the sheet gives kOutside, hence -1.
    setPressedLook(press_.pressed(), false);
    if (const std::optional<int> tapped = press_.up(hit(in.point))) answer_ = answerOf(*tapped);
  }
  keys(in);
  const std::optional<int> at = focus_.at();
  focus_.draw(at && *at >= 0 && *at < static_cast<int>(rows_.size())
                  ? &rows_[static_cast<size_t>(*at)]
                  : nullptr);
  return answer_;
}

void ShareChooser::setPressedLook(const std::optional<int>& row, bool pressed) {
  if (row && *row >= 0 && *row < static_cast<int>(rows_.size()))
    Overlay::setPressed(rows_[static_cast<size_t>(*row)], pressed);
}

int ShareChooser::answerOf(int row) const {
  // A tap outside the sheet cancels, as the cancel row does.
  return row == kOutside || row == static_cast<int>(targets_.size()) ? -1 : row;
}

void ShareChooser::keys(const OverlayInput& in) {
  focus_.track(in);
  if (focus_.keyUp()) {
    const std::optional<int> pressed = press_.pressed();
    setPressedLook(pressed, false);
    // A key press has no position, so it is released over its own target and counts as a tap.
    if (const std::optional<int> tapped = press_.up(pressed)) answer_ = answerOf(*tapped);
  }
  const FocusMove move = focusMove(in.key);
  if (move == FocusMove::none || answer_) return;
  const int n = static_cast<int>(rows_.size());
  const std::optional<int> at = focus_.at();
  if (move == FocusMove::press) {
    // Down now and up in the next frame, as a quick tap goes, so the row shows its press.
    if (at) {
      press_.down(*at);
      setPressedLook(*at, true);
      focus_.keyDown();
    }
    return;
  }
  const bool back = move == FocusMove::previous || move == FocusMove::up;
  const bool forth = move == FocusMove::next || move == FocusMove::down;
  if (!at) {
    // With no row focused, a backward step enters at the last row and a forward one at the first.
    if (back || forth) focus_.moveTo(back ? n - 1 : 0);
    return;
  }
  // Tab wraps round the rows; the arrows stop at the ends.
  if (move == FocusMove::next) focus_.moveTo((*at + 1) % n);
  // Adding n keeps the remainder from going negative: from row 0 of 4, (0 + 4 - 1) % 4 = 3.
  if (move == FocusMove::previous) focus_.moveTo((*at + n - 1) % n);
  if (move == FocusMove::down) focus_.moveTo(std::min(*at + 1, n - 1));
  if (move == FocusMove::up) focus_.moveTo(std::max(*at - 1, 0));
}

}  // namespace tv
