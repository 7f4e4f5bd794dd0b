// A mount namespace of the test program's own, so that a file system a test mounts is seen
// by nothing else on the machine and goes away with the program, even one that crashes.
#pragma once

namespace tv::testing_support {

// Whether the program runs in a mount namespace of its own, whose mounts reach no other.
// The program enters it before main (while it has one thread, so every thread shares it)
// where it may: as root, and where the system allows unshare(2).
bool ownMountNamespace();

}  // namespace tv::testing_support
