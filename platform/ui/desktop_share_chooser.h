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

 private:
  struct Row {
    Handle<SpriteRenderer> panel;
    Color color;
  };
  void layout();
  // The row under p (the cancel row is targets_.size()), or -1 inside the sheet elsewhere,
  // or -2 outside it.
  int hit(Vec2 p) const;

  Overlay overlay_;
  std::vector<ShareTarget> targets_;
  Handle<SpriteRenderer> dim_, sheet_;
  Handle<TextLabel> title_, nothing_;
  std::vector<Row> rows_;  // targets, then cancel
  int pressed_ = -1;
  bool pressedOutside_ = false;
  std::optional<int> answer_;
};

}  // namespace tv
