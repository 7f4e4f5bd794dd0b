// The desktop's share sheet: an in-app chooser (ShareChooser) listing the share targets this
// machine has (findShareTargets); the chosen one is started as its own program. Without a
// chooser the first target (the image viewer, when there is one) is started at once.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/handle.h"
#include "platform/services/desktop/desktop_child_process.h"
#include "platform/services/desktop/desktop_share_targets.h"
#include "platform/services/share_service.h"

namespace tv {

class FrameHook;
class ShareChooser;
class World;

class DesktopShare : public ShareService {
 public:
  // The chooser's texts come from the world's ServiceTexts.
  explicit DesktopShare(World& world);
  ~DesktopShare() override;
  DesktopShare(const DesktopShare&) = delete;
  DesktopShare& operator=(const DesktopShare&) = delete;

  void share(const std::string& body, const std::string& filePath, const std::string& link,
             const std::string& subject, const std::string& mime, bool chooser,
             const std::string& chooserTitle, ShareHandler done) override;

  // The chooser on screen, if one is open.
  ShareChooser* chooser() const { return chooser_.get(); }
  bool sheetShown() const override { return chooser_ != nullptr; }
  // Programs started for shares that are still running.
  size_t running() const { return children_.size(); }

 private:
  void tick();
  void ensureHook();
  // Starts the target's program; false (logged) when it cannot be started.
  bool launch(const ShareTarget& target);
  // The sheet has gone: done learns how.
  void finish(ShareResult result);

  World& world_;
  Handle<FrameHook> hook_;
  std::unique_ptr<ShareChooser> chooser_;
  ShareHandler done_;  // of the open sheet
  std::vector<ChildProcess> children_;
};

}  // namespace tv
