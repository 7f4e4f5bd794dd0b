// The app's own button event source. Every frame it finds the 2D collider under the primary
// pointer, follows one pressed object from press to release and raises named events that
// carry that object. Any object with a 2D collider is a button; subscribers compare the
// object they receive with their own references.
#pragma once

#include <string>

#include "platform/core/event.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "platform/physics/physics.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"

namespace tv {
class Camera;
class World;
}  // namespace tv

namespace tarvik {

class OnButton : public tv::Component {
 public:
  // The two thresholds of a press.
  class Setting {
   public:
    float timeClick = 0.2f;  // seconds before a press can no longer click
    float radius = 0.2f;     // world units the pointer may move before a press counts as moved
  };

  // Handlers receive the pressed object.
  using OnClick = tv::Event<tv::GameObject*>;
  // Handlers receive nothing.
  using OnMouse = tv::Event<>;

  tv::Handle<tv::GameObject> button;  // the object pressed now, none between presses
  tv::Vec3 startPos{1, 1, 1};         // the pointer's world position at the press
  bool active = false;                // a click is still possible
  bool stay = false;                  // the pointer stayed within radius since the press
  bool exit = false;                  // the pointer has not left the object since the press
  tv::RaycastHit2D hit;               // this frame's cast; only its collider is used

  // The single instance; reads as none once its object was destroyed.
  static tv::Handle<OnButton> instance;

  Setting settingButton;
  OnClick onClick, onDown, onUp, onUpOver, onUpOverStay, onMove, onCancel, onExit;
  OnMouse onMouseUp, onMouseDown, onMouseInput;
  tv::RoutineHandle cancelButton;  // the click timer now running, if any

  // The instance of this world, made on a new object "Event System: Button" when there is
  // none yet.
  static OnButton* CreateButtonControl(tv::World& world);
  static OnButton* CreateButtonControl(tv::World& world, const std::string& name);

  void awake() override;
  void update() override;

  // The click timer of one press: after timeClick seconds it raises onCancel and ends the
  // chance of a click.
  tv::Routine CancelButton(tv::Handle<tv::GameObject> pressed);

 private:
  // Casts through the cameras, last first; returns the camera that decides, or nullptr
  // when there is none.
  tv::Camera* castUnderPointer();
  bool hitBelongsToButton() const;
  void stopClickTimer();

  bool warnedNoCamera_ = false;
};

}  // namespace tarvik
