/*
 * Passes a component's requests on to its object and that object's world. The owner is set by
 * GameObject::attach(), so transform(), world() and the routine calls must wait until then,
 * whereas noteDrawnChanged() and isActiveAndEnabled() accept a component without one.
 */
#include "platform/scene/component.h"

#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

namespace tv {

Transform& Component::transform() const {
  return owner_->transform();
}
World& Component::world() const {
  return owner_->world();
}

void Component::noteDrawnChanged() const {
  if (owner_) owner_->world().noteDrawnChanged(owner_->transform());
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && owner_ && owner_->activeInHierarchy();
}

RoutineHandle Component::startRoutine(Routine r) {
  return world().startRoutine(*this, std::move(r));
}
void Component::stopRoutine(RoutineHandle h) {
  if (h) world().stopRoutine(h);
}
void Component::stopAllRoutines() {
  world().stopRoutinesOf(*this);
}

}  // namespace tv
