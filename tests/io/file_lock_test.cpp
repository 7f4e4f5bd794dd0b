/*
 * Checks that a lock file has one holder at a time and that a refusal says why. A lock is held as
 * long as its FileLock object lives, so the tests take, move and reset the objects and try to
 * acquire the same path again, from this process and from a forked child. The refusal value
 * separates a lock held elsewhere from a file that cannot be opened.
 */
#include "platform/io/file_lock.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "io_fixture.h"

namespace tv {
namespace {

class FileLockTest : public TempDirTest {};

TEST_F(FileLockTest, OneHolderAtATimeAndTheLockGoesWithItsHolder) {
  std::string why;
  FileLock::Refusal refusal = FileLock::Refusal::none;
  std::optional<FileLock> first = FileLock::acquire(dir() / "x.lock", why, refusal);
  ASSERT_TRUE(first) << why;
  EXPECT_EQ(refusal, FileLock::Refusal::none);
  // Another holder, in this process or another, is refused while the first one lives.
  EXPECT_FALSE(FileLock::acquire(dir() / "x.lock", why, refusal));
  EXPECT_EQ(refusal, FileLock::Refusal::heldElsewhere);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  // The child exits with 0 only if it was refused because the lock is held elsewhere. It uses
  // _exit so that it does not run the parent's test cleanup or flush its buffered output a second
  // time.
  if (child == 0) {
    std::string w;
    FileLock::Refusal r = FileLock::Refusal::none;
    ::_exit(FileLock::acquire(dir() / "x.lock", w, r) || r != FileLock::Refusal::heldElsewhere);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  // Moved, still held; gone, free.
  std::optional<FileLock> moved = std::move(first);
  // Moving from an optional leaves it filled with a moved-from FileLock. Destroying that object
  // must not release the lock, which now belongs to moved.
  first.reset();
  EXPECT_FALSE(FileLock::acquire(dir() / "x.lock", why, refusal));
  moved.reset();
  // The lock acquired here is a temporary and is let go at the end of the statement.
  EXPECT_TRUE(FileLock::acquire(dir() / "x.lock", why, refusal));
}

TEST_F(FileLockTest, AFolderWhereNoLockCanBeMadeIsSaidAsSuch) {
  std::string why;
  FileLock::Refusal refusal = FileLock::Refusal::none;
  EXPECT_FALSE(FileLock::acquire(dir() / "no" / "x.lock", why, refusal));
  EXPECT_EQ(refusal, FileLock::Refusal::cannotOpen);
  // The message has to name the lock file, so that its reader knows which path failed.
  EXPECT_NE(why.find("x.lock"), std::string::npos) << why;
}

}  // namespace
}  // namespace tv
