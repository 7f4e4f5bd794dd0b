/*
 * Carries one share at a time from request to outcome. share() gathers the targets, then either
 * starts the first at once or opens a chooser and returns; in that case tick(), run by a hook
 * object, asks the chooser for its answer every frame and starts the picked program. Outcomes go
 * out through finish(), which calls the handler kept in done_. tick() also watches programs
 * already started, so the hook stays after the sheet has closed.
 */
#include "platform/ui/desktop_share.h"

#include <system_error>
#include <utility>

#include "platform/core/log.h"
#include "platform/scene/world.h"
#include "platform/services/service_texts.h"
#include "platform/ui/desktop_overlay.h"
#include "platform/ui/desktop_share_chooser.h"

namespace tv {

DesktopShare::DesktopShare(World& world) : world_(world) {}

DesktopShare::~DesktopShare() {
  chooser_.reset();
  // tick captures this, so it is emptied before the hook's object is given up for destruction; a
  // late update then finds nothing to call.
  if (FrameHook* h = hook_.get()) {
    h->tick = nullptr;
    world_.destroy(&h->gameObject());
  }
}

void DesktopShare::ensureHook() {
  if (!hook_) hook_ = makeFrameHook(world_, "shareSheet", ShareChooser::kLayer, [this] { tick(); });
}

void DesktopShare::share(const std::string& body, const std::string& filePath,
                         const std::string& link, const std::string& subject,
                         const std::string& mime, bool chooser, const std::string& chooserTitle,
                         ShareHandler done) {
  // A sheet still open is replaced, as the system's sheet would be.
  if (chooser_) {
    // The sheet goes before its handler hears of it, so sheetShown() is already false inside that
    // call.
    chooser_.reset();
    finish({ShareResult::Outcome::cancelled});
  }
  ShareContent content{body, {}, link, subject, mime};
  if (!filePath.empty()) {
    // Programs get an absolute path, which can never be taken for one of their options.
    std::error_code ec;
    content.file = std::filesystem::absolute(filePath, ec);
    if (ec) content.file = filePath;
  }
  std::vector<ShareTarget> targets = findShareTargets(content, world_.service<ServiceTexts>());
  ensureHook();
  done_ = std::move(done);
  if (!chooser) {
    if (targets.empty()) {
      logWarning("nothing to share with: no viewer, mailer or clipboard program is installed");
      finish({ShareResult::Outcome::failed, ShareResult::Problem::noApp});
      return;
    }
    const bool started = launch(targets.front());
    finish(started ? ShareResult{}
                   : ShareResult{ShareResult::Outcome::failed, ShareResult::Problem::appFailed});
    return;
  }
  chooser_ =
      std::make_unique<ShareChooser>(world_, hook_->transform(), chooserTitle, std::move(targets));
}

void DesktopShare::finish(ShareResult result) {
  // done_ is emptied before the call, so a share is answered at most once, and a handler that
  // starts another share does not have its new handler wiped on return.
  if (ShareHandler done = std::exchange(done_, nullptr)) done(result);
}

bool DesktopShare::launch(const ShareTarget& target) {
  std::optional<ChildProcess> child =
      ChildProcess::start(target.argv, {.captureOutput = false, .input = target.input});
  if (!child) return false;
  children_.push_back(std::move(*child));
  return true;
}

void DesktopShare::tick() {
  // Programs that have ended are reaped, so none lingers as a zombie.
  for (auto it = children_.begin(); it != children_.end();) {
    if (it->poll()) {
      if (it->exitStatus() != 0)
        logWarning("a share program ended with status " + std::to_string(it->exitStatus()));
      it = children_.erase(it);
    } else {
      ++it;
    }
  }
  if (!chooser_) return;
  const std::optional<int> choice = chooser_->frame();
  if (!choice) return;
  // Copied because the reset below destroys the chooser that owns the list.
  const std::vector<ShareTarget> targets = chooser_->targets();
  chooser_.reset();
  // With no targets the sheet had only its cancel row, so whatever the answer, the outcome is
  // noApp rather than cancelled.
  if (targets.empty()) {
    finish({ShareResult::Outcome::failed, ShareResult::Problem::noApp});
  } else if (*choice < 0 || static_cast<size_t>(*choice) >= targets.size()) {
    finish({ShareResult::Outcome::cancelled});
  } else if (!launch(targets[static_cast<size_t>(*choice)])) {
    finish({ShareResult::Outcome::failed, ShareResult::Problem::appFailed});
  } else {
    finish({});
  }
}

}  // namespace tv
