// What the canvas's gestures and the photo sources need of the hub: one history step
// recorded once a change is done. The hub implements it; a component finds it on its own
// object (getComponent<StepRecorder>()) without knowing the hub.
#pragma once

namespace tarvik {

class StepRecorder {
 public:
  virtual ~StepRecorder() = default;
  virtual void SaveStep() = 0;
};

}  // namespace tarvik
