#include "support/mount_namespace.h"

#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

namespace tv::testing_support {
namespace {

bool enterOwnMountNamespace() {
  if (::geteuid() != 0 || ::unshare(CLONE_NEWNS) != 0) return false;
  // A new namespace starts with the machine's propagation: made private, no mount made in
  // it travels back.
  return ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

// Before main, while there is one thread: unshare(2) moves only the calling thread.
const bool inOwnMountNamespace = enterOwnMountNamespace();

}  // namespace

bool ownMountNamespace() {
  return inOwnMountNamespace;
}

}  // namespace tv::testing_support
