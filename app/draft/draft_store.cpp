/*
 * Keeps a single draft file on disk and offers the one found at start. awake takes the folder's
 * lock and checks the file, which is then either offered or moved aside. Later drafts go through
 * write to thread_, where writeNow encodes them and skips bytes equal to onDisk_; the outcome
 * waits under outcomesMutex_ until update reports it. onDisk_ mirrors the file for that
 * comparison, so whatever moves or deletes the file must also clear it. Once writable_ is false,
 * neither write nor discard touches the file.
 */
#include "app/draft/draft_store.h"

#include <cerrno>
#include <cstring>
#include <ctime>

#include "notice/toast.h"
#include "platform/core/log.h"
#include "platform/host/host_options.h"
#include "platform/io/app_paths.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "platform/services/app_control.h"

namespace tarvik {

namespace {

// The language key of a write failure's cause.
const char* causeKey(int err) {
  // A failed encoding arrives here as ENOMEM and takes the default.
  switch (err) {
    case ENOSPC:
    case EDQUOT:
      return "causeDiskFull";
    case EROFS:
    case EACCES:
    case EPERM:
      return "causeReadOnly";
    default:
      return "causeCannotWrite";
  }
}

// Local time to the second, 15 characters. Two calls within one second give the same text, which
// is why moveAside adds numbers.
std::string timeStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

}  // namespace

// Tries the stamped name, then the same with -2, -3 and so on up to -999. Only a name already
// taken leads to another try; any other error ends the search, and the file stays where it was.
std::optional<std::filesystem::path> DraftStore::moveAside(const std::filesystem::path& file) {
  const std::filesystem::path folder = file.parent_path();
  const std::string stem = file.stem().string() + "-kept-" + timeStamp();
  int err = 0;
  for (int n = 1; n < 1000; ++n) {
    const std::filesystem::path to =
        folder / (stem + (n > 1 ? "-" + std::to_string(n) : "") + file.extension().string());
    err = tv::renameWithoutReplacing(file, to);
    if (err == 0) {
      tv::syncFolder(folder);
      return to;
    }
    if (err != EEXIST) break;
  }
  tv::logError("draft: cannot move " + file.string() + " aside: " + std::strerror(err));
  return std::nullopt;
}

void DraftStore::awake() {
  // Only root objects survive a load.
  if (transform().parent()) transform().detach();
  gameObject().dontDestroyOnLoad();
  const tv::HostOptions* options = world().service<tv::HostOptions>();
  // Headless and scripted runs wait for each write, so that they come out the same each time.
  scripted_ = options && (options->headless || !options->script.empty());
  const tv::AppPaths* paths = world().service<tv::AppPaths>();
  if (!paths || paths->dataDir.empty()) {
    tv::logWarning("draft: no data folder; the composition is not kept as a draft");
    writable_ = false;
    return;
  }
  file_ = paths->dataDir / kFileName;
  // A handle, not this: the store may be gone by the time the app quits.
  if (tv::AppControl* app = world().service<tv::AppControl>())
    app->whenQuitting([self = tv::handleOf(this)] {
      if (DraftStore* s = self.get()) s->quitting();
    });

  std::string why;
  tv::FileLock::Refusal refusal = tv::FileLock::Refusal::none;
  // Taken before the file or its temporaries are touched, as another window may be writing them.
  // If one holds the lock, awake ends here and nothing is offered.
  lock_ = tv::FileLock::acquire(paths->dataDir / kLockName, why, refusal);
  if (refusal == tv::FileLock::Refusal::heldElsewhere) {
    heldElsewhere_ = true;
    writable_ = false;
    tv::logWarning("draft: " + why + "; this window keeps no draft");
    startNotice_ = "toastDraftElsewhere";
    return;
  }
  // Where no lock can be made (a read-only folder), nobody can write a draft either: reading
  // is safe, and a write that fails is said.
  if (lock_) {
    // Writes of an earlier run cut short by a crash left their temporaries.
    tv::removeLeftoverTemporaries(file_);
  } else {
    tv::logWarning("draft: " + why);
  }

  // No file, or one whose presence cannot be determined, simply means no offer.
  std::error_code ec;
  if (!std::filesystem::exists(file_, ec)) return;
  std::optional<std::vector<uint8_t>> bytes = tv::readFile(file_);
  if (!bytes) {
    keepAsideAtStart("it cannot be read");
    return;
  }
  const DraftReading check = checkDraft(*bytes);
  if (check.fault != DraftFault::none) {
    keepAsideAtStart(check.detail);
    return;
  }
  // Copied before the move below empties bytes. With it, a continued draft that encodes to the
  // same bytes is counted as unchanged and not written again.
  onDisk_ = *bytes;
  offered_ = std::make_shared<const std::vector<uint8_t>>(std::move(*bytes));
}

// The reason follows the file's path in the log, so it must read on from there, as "is damaged
// (...)" does.
std::optional<std::filesystem::path> DraftStore::keepAside(const std::string& why) {
  // Nothing is being written while the file moves.
  flush();
  const std::optional<std::filesystem::path> kept = moveAside(file_);
  if (!kept) {
    // Left where it is, so it is not written over either.
    writable_ = false;
    tv::logError("draft: " + file_.string() + " " + why +
                 ", and stays where it is; no draft is written in this run");
    return std::nullopt;
  }
  // The file is gone from its place, so the next draft must be written even if its bytes are the
  // same.
  onDisk_.clear();
  tv::logError("draft: " + file_.string() + " " + why + "; kept as " + kept->string());
  return kept;
}

void DraftStore::keepAsideAtStart(const std::string& why) {
  if (const std::optional<std::filesystem::path> kept = keepAside("is damaged (" + why + ")")) {
    startNotice_ = "toastDraftDamaged";
    startArgs_ = {kept->filename().string()};
  } else {
    startNotice_ = "toastDraftDamagedInPlace";
  }
}

// Shows what awake had to say, once: the notice is cleared afterwards.
void DraftStore::start() {
  if (startNotice_.empty()) return;
  std::vector<ToastArg> args(startArgs_.begin(), startArgs_.end());
  showToast(world(), startNotice_, std::move(args));
  startNotice_.clear();
}

// The offer is used up by this call, whether or not the draft reads; a second call gets a fault
// and no draft.
DraftReading DraftStore::takeOffered() {
  DraftReading r;
  if (!offered_) {
    r.fault = DraftFault::truncated;
    r.detail = "no draft is on offer";
    return r;
  }
  const std::shared_ptr<const std::vector<uint8_t>> bytes = std::move(offered_);
  r = readDraft(*bytes);
  // Its bytes are what was checked at start: the file still holds them.
  if (r.fault != DraftFault::none) keepAside("does not read (" + r.detail + ")");
  return r;
}

// Returns before the file is written, except in scripted runs, where the write is finished and its
// outcome reported first. Without write permission the draft is dropped silently.
void DraftStore::write(Draft draft) {
  if (!writable_) return;
  auto shared = std::make_shared<const Draft>(std::move(draft));
  thread_.submit([this, shared] { writeNow(*shared); });
  if (scripted_) {
    flush();
    update();
  }
}

// Runs on thread_, so it shows nothing itself and only leaves an outcome for update.
void DraftStore::writeNow(const Draft& draft) {
  Outcome o;
  std::optional<std::vector<uint8_t>> bytes = encoder_.encode(draft);
  if (!bytes) {
    o.failure = tv::WriteFailure{ENOMEM, "draft: out of memory while encoding it"};
  } else if (*bytes == onDisk_) {
    o.wrote = false;
  } else {
    // onDisk_ changes only after the write succeeds. After a failure the same draft therefore
    // still differs from it and is tried again on the next write.
    o.failure = tv::tryWriteFileAtomic(file_, *bytes, {});
    if (!o.failure) {
      o.wrote = true;
      onDisk_ = std::move(*bytes);
    }
  }
  const std::lock_guard lock(outcomesMutex_);
  outcomes_.push_back(std::move(o));
}

void DraftStore::update() {
  std::vector<Outcome> done;
  {
    // The list is swapped out under the lock and reported after it is released, so the writing
    // thread never waits for a toast.
    const std::lock_guard lock(outcomesMutex_);
    done.swap(outcomes_);
  }
  for (const Outcome& o : done) report(o);
}

void DraftStore::report(const Outcome& o) {
  if (!o.failure) {
    (o.wrote ? written_ : unchanged_) += 1;
    // An unchanged draft resets this too, since the file already holds the composition. Three
    // failures in a row give one toast; a failure after the next success gives another.
    failureTold_ = false;
    return;
  }
  // Said once until a write succeeds again; editing goes on either way.
  if (failureTold_) return;
  failureTold_ = true;
  tv::logError("draft not written: " + o.failure->message);
  showToast(world(), "toastDraftNotSaved", {ToastArg::key(causeKey(o.failure->error))});
}

void DraftStore::flush() {
  thread_.flush();
}

// The queue is cancelled before the file is removed, since a write still waiting there would bring
// the discarded draft back. A file that this run may not write is left in place.
void DraftStore::discard() {
  thread_.cancel();
  offered_.reset();
  std::error_code ec;
  if (!file_.empty() && writable_ && std::filesystem::remove(file_, ec))
    tv::syncFolder(file_.parent_path());
  if (ec) tv::logError("draft: cannot delete " + file_.string() + ": " + ec.message());
  onDisk_.clear();
}

// The order matters: beforeQuit may queue one last draft, flush waits for it, and update then
// reports how it went.
void DraftStore::quitting() {
  if (beforeQuit) beforeQuit();
  flush();
  update();
}

// Queued writes hold a plain pointer to this store, so they must finish before its members go.
void DraftStore::onDestroy() {
  flush();
}

}  // namespace tarvik
