// A message over the library's trees (the screen with the most controls): what the toast's own
// step costs each frame it is up, and what showing one costs, beside a whole frame of that
// screen.
#include <benchmark/benchmark.h>

#include "bench/main_session.h"
#include "notice/toast.h"

namespace {

struct LibraryWithToast {
  LibraryWithToast() : session(3, "toast") {
    if (!session.ok()) return;
    session.runner().run("tap buttonShowListLargeImage\nframes 2\ntap buttonSelectTabChi\nwait 1");
    toast = tarvik::toastOf(session.world());
  }
  // Shows the message again once it has gone, so every timed step has one up.
  void keepShown() {
    if (!toast->shown()) toast->Show("toastMemoryFull");
  }
  tvbench::MainSession session;
  tarvik::Toast* toast = nullptr;
};

void BM_LibraryFrame(benchmark::State& state) {
  LibraryWithToast app;
  if (!app.toast) return state.SkipWithError("no library screen");
  for (auto _ : state) app.session.host().runFrame({});
}
BENCHMARK(BM_LibraryFrame)->Unit(benchmark::kMicrosecond);

void BM_ToastStepOverTheLibrary(benchmark::State& state) {
  LibraryWithToast app;
  if (!app.toast) return state.SkipWithError("no library screen");
  app.keepShown();
  app.session.host().runFrame({});
  for (auto _ : state) {
    app.keepShown();
    app.toast->update();
  }
}
BENCHMARK(BM_ToastStepOverTheLibrary)->Unit(benchmark::kMicrosecond);

// A new message: the plate is placed anew among everything on the screen.
void BM_ToastShownOverTheLibrary(benchmark::State& state) {
  LibraryWithToast app;
  if (!app.toast) return state.SkipWithError("no library screen");
  for (auto _ : state) app.toast->Show("toastMemoryFull");
}
BENCHMARK(BM_ToastShownOverTheLibrary)->Unit(benchmark::kMicrosecond);

}  // namespace
