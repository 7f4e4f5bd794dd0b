// The draft's file in the data folder, for the whole run (its object survives scene loads).
// It takes the lock that makes this process the file's one writer, offers the draft it finds
// at start when the draft passes its check, and writes new drafts on a thread of its own:
// atomically, the newest first, never the same bytes twice. A damaged draft is moved aside,
// never deleted; a write that fails is said once, and editing goes on.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "app/draft/draft_codec.h"
#include "platform/core/latest_job_thread.h"
#include "platform/io/file_io.h"
#include "platform/io/file_lock.h"
#include "platform/scene/component.h"

namespace tarvik {

class DraftStore : public tv::Component {
 public:
  static constexpr const char* kFileName = "draft.tvd";
  static constexpr const char* kLockName = "draft.lock";

  // Runs when the app ends, before the last write is waited for: the scene's last draft.
  std::function<void()> beforeQuit;

  // Survives loads, takes the lock, reads and checks the draft, waits for the app's end.
  void awake() override;
  // Says what was found at start (a draft kept aside, another window).
  void start() override;
  // Hands the writes' outcomes to the main thread.
  void update() override;
  void onDestroy() override;

  const std::filesystem::path& file() const { return file_; }
  // Another instance holds the lock: this one neither offers nor writes a draft.
  bool heldElsewhere() const { return heldElsewhere_; }
  // A draft passed its check at start and is on offer.
  bool offered() const { return offered_ != nullptr; }
  // The offered draft, read whole; no longer offered afterwards. A draft that does not read
  // is moved aside, and the fault says why.
  DraftReading takeOffered();
  // The draft found at start is no longer offered: a new composition will replace it.
  void stopOffering() { offered_.reset(); }
  // Writes draft on the store's thread, after the write under way; a newer one replaces a
  // write that waits. In scripted runs the write is done when this returns.
  void write(Draft draft);
  // Returns once every write given so far is done.
  void flush();
  // Deletes the draft: the user threw the composition away.
  void discard();
  // Drafts written to disk, and writes skipped for bytes the file already held.
  int written() const { return written_; }
  int unchanged() const { return unchanged_; }

  // Moves the draft out of the way under a new name beside it, replacing nothing, and says
  // why in the log: the new name, or nullopt when it could not move (no draft is written
  // over it then).
  std::optional<std::filesystem::path> keepAside(const std::string& why);
  // The move itself.
  static std::optional<std::filesystem::path> moveAside(const std::filesystem::path& file);

 private:
  struct Outcome {
    bool wrote = false;
    std::optional<tv::WriteFailure> failure;
  };
  void quitting();
  void report(const Outcome& o);
  // Encodes and writes on the store's thread.
  void writeNow(const Draft& draft);
  void keepAsideAtStart(const std::string& why);

  std::filesystem::path file_;
  std::optional<tv::FileLock> lock_;
  bool heldElsewhere_ = false;
  bool scripted_ = false;
  // Writing stops for the run when a damaged draft could not be moved out of the way.
  bool writable_ = true;
  std::shared_ptr<const std::vector<uint8_t>> offered_;
  // For start(): what the check at start found.
  std::string startNotice_;
  std::vector<std::string> startArgs_;
  bool failureTold_ = false;
  int written_ = 0;
  int unchanged_ = 0;

  // --- the thread's own (and, behind the mutex, the outcomes it leaves)
  DraftEncoder encoder_;
  std::vector<uint8_t> onDisk_;  // what the file holds, as far as this run knows
  std::mutex outcomesMutex_;
  std::vector<Outcome> outcomes_;
  tv::LatestJobThread thread_;  // last: stops before what it uses goes
};

}  // namespace tarvik
