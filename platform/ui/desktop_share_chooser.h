// The desktop's share sheet: a panel rising from the bottom of the screen over the dimmed
// app, titled by the caller, with one row per share target and a cancel row. A tap outside
// the panel or the back key cancels.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/handle.h"
#include "platform/services/desktop/desktop_share_targets.h"
#include "platform/ui/desktop_overlay.h"
#include "platform/ui/overlay_focus.h"

namespace tv {

class ShareChooser {
 public:
  static constexpr int kLayer = 29;
  static constexpr float kDepth = 900.0f;

  ShareChooser(World& world, Transform& parent, const std::string& title,
               std::vector<ShareTarget> targets);
  ShareChooser(const ShareChooser&) = delete;
  ShareChooser& operator=(const ShareChooser&) = delete;

  // One frame. Once the user has decided: the index of the chosen target, or -1 for cancel.
  std::optional<int> frame();
  const std::vector<ShareTarget>& targets() const { return targets_; }
  // The row the keyboard's focus is on (the cancel row is targets().size()), and whether its
  // ring shows.
  std::optional<int> focusedRow() const { return focus_.at(); }
  bool focusShown() const { return focus_.shown(); }

 private:
  // A press's target: a row (the cancel row is targets_.size()) or kOutside the sheet.
  static constexpr int kOutside = -1;

  void layout();
  // What lies under p: a row, kOutside, or none on the sheet between the rows.
  std::optional<int> hit(Vec2 p) const;
  // Tab and the arrows go down and up the rows, Enter or Space takes the focused one.
  void keys(const OverlayInput& in);
  // Shows the row (or the cancel row) pressed or at rest; nothing for none or outside.
  void setPressedLook(const std::optional<int>& row, bool pressed);
  // The answer a row gives.
  int answerOf(int row) const;

  Overlay overlay_;
  std::vector<ShareTarget> targets_;
  OverlayPanel sheet_;
  Handle<TextLabel> title_, nothing_;
  std::vector<OverlayPanel> rows_;  // targets, then cancel
  OverlayPress<int> press_;
  OverlayFocus focus_;
  std::optional<int> answer_;
};

}  // namespace tv
