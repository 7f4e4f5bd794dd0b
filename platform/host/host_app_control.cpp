#include "platform/host/host_app_control.h"

namespace tv {

namespace {

// Written by the signal handler, read by the loop: the one form of state a handler may set.
volatile std::sig_atomic_t gTerminationSignalled = 0;

extern "C" void onTerminationSignal(int) {
  gTerminationSignalled = 1;
}

}  // namespace

void HostAppControl::runQuitHandlers() {
  if (quitting_) return;
  quitting_ = true;
  for (const auto& h : handlers_) h();
}

void HostAppControl::setHidden(bool hidden) {
  if (hidden == hidden_) return;
  hidden_ = hidden;
  for (const auto& h : hiddenHandlers_) h(hidden);
}

void HostAppControl::catchTerminationSignals() {
  struct sigaction sa {};
  sa.sa_handler = onTerminationSignal;
  // A second signal ends the app at once, should the first one's quitting hang.
  sa.sa_flags = SA_RESETHAND;
  sigemptyset(&sa.sa_mask);
  for (int sig : {SIGTERM, SIGINT, SIGHUP}) sigaction(sig, &sa, nullptr);
}

bool HostAppControl::terminationSignalled() {
  return gTerminationSignalled != 0;
}

}  // namespace tv
