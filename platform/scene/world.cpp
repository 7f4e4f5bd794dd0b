/*
 * Owns the game objects by id, arranges them as trees of transforms, and drives their components
 * and coroutines one frame at a time through runFrame(). The id table holds the owning pointers,
 * while roots, child lists and pending lists hold plain ones. destroy() and loadScene() only
 * record a request, which a later step of the frame carries out. Callbacks may change the scene at
 * almost any point, so starts, updates and routine steps first gather handles or ids and look each
 * one up again before calling it. phase_ and frameCount_ together decide in which frame a waiting
 * routine resumes.
 */
#include "platform/scene/world.h"

#include <algorithm>
#include <limits>

#include "platform/core/log.h"

namespace tv {

World::World() = default;

World::~World() {
  // Coroutine frames go first: destroying one runs the destructors of its locals, which may still
  // refer to components. No onDestroy() is called from here.
  for (auto& [id, e] : routines_)
    if (e.handle) e.handle.destroy();
  routines_.clear();
  // Children first is not needed: objects only hold raw links to each other.
  roots_.clear();
  objects_.clear();
}

// ---------------------------------------------------------------- objects

GameObject* World::createObject(const std::string& name, Transform* parent) {
  auto go = std::make_shared<GameObject>(*this, name);
  GameObject* raw = go.get();
  objects_[raw->id()] = std::move(go);
  // Every object starts as a root, because setParent() takes a transform out of its present list
  // before adding it to the new one. Passing false leaves the fresh local values as they are.
  roots_.push_back(&raw->transform_);
  ++shownChanges_;
  if (parent) raw->transform_.setParent(parent, false);
  return raw;
}

// Copies one object and then, recursively, its children, filling map with original-to-copy pairs.
// Components are pushed straight into the list without componentAttached(), so no awake() runs
// while the tree is half built.
GameObject* World::cloneTree(GameObject& original, Transform* parent, CloneMap& map) {
  auto go = std::make_shared<GameObject>(*this, original.name_);
  GameObject* copy = go.get();
  objects_[copy->id()] = std::move(go);
  copy->layer_ = original.layer_;
  copy->activeSelf_ = original.activeSelf_;
  roots_.push_back(&copy->transform_);
  ++shownChanges_;
  if (parent) {
    // Under a parent the copy takes the original's local values, so it sits relative to the new
    // parent as the original did to its own. The fields are written directly, and one changed()
    // covers all three.
    copy->transform_.setParent(parent, false);
    copy->transform_.localPosition_ = original.transform_.localPosition_;
    copy->transform_.localRotation_ = original.transform_.localRotation_;
    copy->transform_.localScale_ = original.transform_.localScale_;
    copy->transform_.changed();
  } else {
    // A root copy has no parent to add its share, so it takes the world values: an original at
    // local x 2 under an unrotated, unscaled parent at x 5 gives a copy at x 7.
    copy->transform_.localPosition_ = original.transform_.position();
    copy->transform_.localRotation_ = original.transform_.rotationZ();
    copy->transform_.localScale_ = original.transform_.lossyScale();
    copy->transform_.changed();
  }
  map.objects[&original] = copy;
  for (const auto& c : original.components_) {
    if (c->destroyed()) continue;
    std::shared_ptr<Component> cc = c->clone();
    if (!cc) {
      logWarning("instantiate: a component of '" + original.name_ + "' cannot be copied");
      continue;
    }
    cc->owner_ = copy;
    map.components[c.get()] = cc.get();
    copy->components_.push_back(std::move(cc));
  }
  for (Transform* child : original.transform_.children_)
    cloneTree(child->gameObject(), &copy->transform_, map);
  return copy;
}

GameObject* World::instantiate(GameObject& original, Transform* parent) {
  CloneMap map;
  GameObject* copy = cloneTree(original, parent, map);
  // References are remapped only once the whole tree is copied, since a component may point at an
  // object cloned after it. This must also come before awake(), which would otherwise see links
  // into the original.
  for (auto& [orig, c] : map.components) c->remapReferences(map);
  // While a scene is being built, processSceneLoad() wakes the copy later; an inactive copy is
  // woken by onActiveChanged() when it is switched on.
  if (!building_ && copy->activeInHierarchy()) awakeTree(*copy);
  return copy;
}

void World::destroy(GameObject* go) {
  // Queued only, so the pointer stays usable for the rest of the frame's callbacks. Queuing the
  // same object twice does no harm: the second id lookup in processDestructions() finds nothing.
  if (go && !go->destroyed()) pendingDestroy_.push_back(go);
}

void World::destroy(Component* c) {
  if (c && !c->destroyed()) pendingComponentDestroy_.push_back(c);
}

void World::forEachInHierarchy(const std::function<void(GameObject&)>& fn) const {
  // Pushing in reverse makes the stack pop in order: roots A and B, with A holding a1 and a2, are
  // visited as A, a1, a2, B. Children are read after fn returns, so those fn adds to the visited
  // object are walked too, while the roots are fixed at the start.
  std::vector<Transform*> stack(roots_.rbegin(), roots_.rend());
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    fn(t->gameObject());
    const auto& ch = t->children_;
    for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack.push_back(*it);
  }
}

void World::forEachActiveInHierarchy(const std::function<void(GameObject&)>& fn) const {
  std::vector<Transform*> stack(roots_.rbegin(), roots_.rend());
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    // Testing the object's own flag is enough, because a transform is only pushed once all its
    // ancestors have passed the same test.
    if (!t->gameObject().activeSelf()) continue;
    fn(t->gameObject());
    const auto& ch = t->children_;
    for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack.push_back(*it);
  }
}

const ShownComponents& World::shown() const {
  // shownChanges_ starts at 1 and shownAt_ at 0, so the first call always gathers. The lists hold
  // raw pointers, so whatever adds or removes objects or components has to move the stamp.
  if (shownAt_ == shownChanges_) return shown_;
  shown_.renderers.clear();
  shown_.cameras.clear();
  forEachActiveInHierarchy([this](GameObject& go) {
    for (const auto& c : go.components_) {
      if (Renderer* r = c->asRenderer()) shown_.renderers.push_back(r);
      if (Camera* cam = c->asCamera()) shown_.cameras.push_back(cam);
    }
  });
  shownAt_ = shownChanges_;
  return shown_;
}

std::vector<GameObject*> World::hierarchy() const {
  std::vector<GameObject*> out;
  out.reserve(objects_.size());
  forEachInHierarchy([&](GameObject& go) { out.push_back(&go); });
  return out;
}

GameObject* World::find(const std::string& name) const {
  GameObject* found = nullptr;
  forEachInHierarchy([&](GameObject& go) {
    // The walk cannot be cut short, so later matches are ignored once the first is found.
    if (!found && go.activeInHierarchy() && go.name() == name) found = &go;
  });
  return found;
}

GameObject* World::objectById(int64_t id) const {
  auto it = objects_.find(id);
  return it == objects_.end() ? nullptr : it->second.get();
}

// ---------------------------------------------------------------- lifecycle

void World::componentAttached(GameObject& go, Component& c) {
  // Skipped components are not lost: awakeTree() reaches them when the scene is built or the
  // object becomes active.
  if (building_ || !go.activeInHierarchy()) return;
  c.awoken_ = true;
  c.awake();
}

void World::awakeTree(GameObject& root) {
  std::vector<Transform*> stack{&root.transform_};
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    GameObject& go = t->gameObject();
    // Asked again for each object, since an awake() earlier in the walk may have switched this one
    // off.
    if (!go.activeInHierarchy()) continue;
    // awake() may add components to this object; index, do not iterate.
    for (size_t i = 0; i < go.components_.size(); ++i) {
      // The reference survives growth of the vector, which moves only the shared pointers. Setting
      // awoken_ before the call keeps a nested walk from waking the component twice.
      Component& c = *go.components_[i];
      if (c.awoken_ || c.destroyed()) continue;
      c.awoken_ = true;
      c.awake();
    }
    const auto& ch = t->children_;
    for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack.push_back(*it);
  }
}

void World::onActiveChanged(GameObject& go, bool nowActive) {
  if (nowActive) {
    if (!building_) awakeTree(go);
    return;
  }
  // Switching off stops the routines of the whole subtree for good; switching on again wakes
  // components but restarts no routine.
  std::vector<Transform*> stack{&go.transform_};
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    for (const auto& c : t->gameObject().components_) stopRoutinesOf(*c);
    for (Transform* ch : t->children_) stack.push_back(ch);
  }
}

void World::runStarts() {
  // Starts may create objects whose starts are due too; a few rounds settle it.
  for (int round = 0; round < 8; ++round) {
    // Gathered before any call, because start() may add objects or components and so upset the
    // walk. Weak handles let the second loop notice components that have gone.
    std::vector<Handle<Component>> due;
    forEachInHierarchy([&](GameObject& go) {
      if (!go.activeInHierarchy()) return;
      for (const auto& c : go.components_)
        if (c->awoken_ && !c->started_ && c->enabled_ && !c->destroyed())
          due.push_back(Handle<Component>(std::weak_ptr<Component>(c)));
    });
    if (due.empty()) return;
    for (auto& h : due) {
      Component* c = h.get();
      // An earlier start() in this round may have disabled or hidden this component. It then stays
      // unstarted and is picked up in a later round or frame once it qualifies again.
      if (!c || c->started_ || !c->isActiveAndEnabled()) continue;
      c->started_ = true;
      c->start();
    }
  }
}

void World::runUpdates() {
  // Only started components are listed, so one created during an update gets its start and first
  // update in the next frame at the earliest.
  std::vector<Handle<Component>> list;
  forEachInHierarchy([&](GameObject& go) {
    if (!go.activeInHierarchy()) return;
    for (const auto& c : go.components_)
      if (c->started_) list.push_back(Handle<Component>(std::weak_ptr<Component>(c)));
  });
  for (auto& h : list) {
    Component* c = h.get();
    if (c && !c->destroyed() && c->isActiveAndEnabled()) c->update();
  }
}

// ---------------------------------------------------------------- routines

RoutineHandle World::startRoutine(Component& owner, Routine r) {
  if (!r) return {};
  if (!owner.owner_ || !owner.owner_->activeInHierarchy() || owner.destroyed()) {
    logWarning("a routine cannot start on the inactive object '" +
               (owner.owner_ ? owner.owner_->name() : std::string("?")) + "'");
    return {};
  }
  // The world now owns the coroutine frame and must destroy it. The first step runs right here, up
  // to the routine's first wait, so the returned handle may already name a finished routine;
  // lookups by id then simply find nothing.
  const uint64_t id = nextRoutineId_++;
  RoutineEntry e;
  e.handle = r.release();
  e.owner = &owner;
  routines_.emplace(id, e);
  step(id);
  return RoutineHandle{id};
}

void World::step(uint64_t id) {
  auto it = routines_.find(id);
  if (it == routines_.end()) return;
  // While running is set, stopRoutine() only marks the entry, because a coroutine frame must not
  // be destroyed while it executes. That also guarantees the entry is still there for the second
  // find. Clearing the wait keeps the previous one from being read again.
  it->second.running = true;
  it->second.handle.promise().wait = WaitKind::none;
  it->second.handle.resume();
  it = routines_.find(id);  // the map may have grown meanwhile; entries never move
  RoutineEntry& e = it->second;
  e.running = false;
  if (e.stopped || e.handle.done()) {
    e.handle.destroy();
    routines_.erase(it);
    return;
  }
  file(e);
}

void World::file(RoutineEntry& e) {
  e.wait = e.handle.promise().wait;
  // Between frames the next frame to run is frameCount_; during one it is frameCount_ + 1.
  const int64_t next = phase_ == Phase::idle ? frameCount_ : frameCount_ + 1;
  switch (e.wait) {
    case WaitKind::endOfFrame:
      // A wait made before the end-of-frame step is served in the same frame: in frame 10, one
      // made during updates gets frame 10, and one made during the end-of-frame step itself gets
      // 11.
      e.eligibleFrame = phase_ == Phase::endOfFrame || phase_ == Phase::destruction
                            ? frameCount_ + 1
                            : frameCount_;
      break;
    case WaitKind::seconds:
      // At time 2.0 a wait of 0.5 is due at 2.5; with frames of 0.2 it resumes at about 2.6, the
      // first frame not before it. The eligible frame makes even a wait of zero seconds give way
      // once.
      e.resumeTime = time_ + e.handle.promise().seconds;
      e.eligibleFrame = next;
      break;
    // A routine that suspended without naming a wait lands here too and is resumed in the next
    // frame.
    default:
      e.wait = WaitKind::nextFrame;
      e.eligibleFrame = next;
      break;
  }
}

void World::resumeRoutines(bool endOfFramePhase) {
  // Ids are gathered first because a step may start, stop or finish routines, changing the map.
  // Each is looked up again, so one stopped by an earlier step is passed over.
  std::vector<uint64_t> due;
  for (const auto& [id, e] : routines_) {
    if (e.stopped || e.running || e.eligibleFrame > frameCount_) continue;
    if (endOfFramePhase) {
      if (e.wait == WaitKind::endOfFrame) due.push_back(id);
    } else if (e.wait == WaitKind::nextFrame ||
               (e.wait == WaitKind::seconds && time_ >= e.resumeTime)) {
      due.push_back(id);
    }
  }
  for (uint64_t id : due) {
    auto it = routines_.find(id);
    if (it != routines_.end() && !it->second.stopped) step(id);
  }
}

void World::stopRoutine(RoutineHandle h) {
  auto it = routines_.find(h.id);
  if (it == routines_.end()) return;
  if (it->second.running) {
    // The routine is stopping itself or was stopped by something it called; step() destroys it
    // once it next suspends or ends.
    it->second.stopped = true;
    return;
  }
  it->second.handle.destroy();
  routines_.erase(it);
}

void World::stopRoutinesOf(const Component& owner) {
  std::vector<uint64_t> ids;
  for (const auto& [id, e] : routines_)
    if (e.owner == &owner) ids.push_back(id);
  for (uint64_t id : ids) stopRoutine(RoutineHandle{id});
}

bool World::routineRunning(RoutineHandle h) const {
  auto it = routines_.find(h.id);
  // True for a routine that is merely waiting, and false for one marked to stop although it is
  // still executing.
  return it != routines_.end() && !it->second.stopped;
}

bool World::endOfFrameWaiting() const {
  for (const auto& [id, e] : routines_)
    if (!e.stopped && e.wait == WaitKind::endOfFrame && e.eligibleFrame <= frameCount_) return true;
  return false;
}

double World::idleFor() const {
  if (!pendingScene_.empty()) return 0;
  double due = std::numeric_limits<double>::infinity();
  for (const auto& [id, e] : routines_) {
    if (e.stopped) continue;
    // With time at 10 and routines due at 12.5 and 11, the result is 1; an overdue one counts as 0
    // instead of a negative time.
    if (e.wait == WaitKind::seconds)
      due = std::min(due, std::max(0.0, e.resumeTime - time_));
    else
      return 0;
  }
  return due;
}

// ---------------------------------------------------------------- destruction

void World::destroyNow(GameObject* root) {
  ++shownChanges_;
  std::vector<GameObject*> tree;
  std::vector<Transform*> stack{&root->transform_};
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    tree.push_back(&t->gameObject());
    for (Transform* ch : t->children_) stack.push_back(ch);
  }
  // All onDestroy() calls come before any unlinking, so each one still sees the tree whole, with
  // parents and children in place.
  for (GameObject* go : tree) {
    for (const auto& c : go->components_) {
      if (c->destroyed()) continue;
      stopRoutinesOf(*c);
      c->onDestroy();
      c->destroyed_ = true;
    }
  }
  auto& list = root->transform_.parent_ ? root->transform_.parent_->children_ : roots_;
  list.erase(std::remove(list.begin(), list.end(), &root->transform_), list.end());
  root->transform_.parent_ = nullptr;
  // parent_ was cleared without setParent(), so the change is counted here. noteTransformChanged()
  // would also have put a pointer to the dying transform in the log.
  ++transformChanges_;
  // Destroy the owners last, so no destructor sees a half-gone tree.
  std::vector<std::shared_ptr<GameObject>> owners;
  for (GameObject* go : tree) {
    go->destroyed_ = true;
    auto it = objects_.find(go->id());
    if (it != objects_.end()) {
      owners.push_back(std::move(it->second));
      objects_.erase(it);
    }
  }
}

void World::processDestructions() {
  // onDestroy() may queue more destructions, which further rounds take up; after eight rounds the
  // rest stays queued.
  for (int round = 0; round < 8 && (!pendingDestroy_.empty() || !pendingComponentDestroy_.empty());
       ++round) {
    // Pending pointers may refer to objects a parent's destruction already removed; check
    // them against the owner table before use.
    auto comps = std::move(pendingComponentDestroy_);
    pendingComponentDestroy_.clear();
    for (Component* c : comps) {
      bool alive = false;
      for (const auto& [id, go] : objects_) {
        for (const auto& cc : go->components_)
          if (cc.get() == c) alive = true;
        if (alive) break;
      }
      // alive is tested first so that a pointer not found in the table is never followed. This
      // also covers a component queued twice.
      if (!alive || c->destroyed()) continue;
      stopRoutinesOf(*c);
      c->onDestroy();
      c->destroyed_ = true;
      ++shownChanges_;
      auto& v = c->owner_->components_;
      v.erase(std::remove_if(v.begin(), v.end(), [c](const auto& p) { return p.get() == c; }),
              v.end());
    }
    auto gos = std::move(pendingDestroy_);
    pendingDestroy_.clear();
    std::vector<int64_t> ids;
    for (GameObject* go : gos) ids.push_back(go->id());
    // Ids were read while every pending object was still alive.
    for (int64_t id : ids)
      if (GameObject* go = objectById(id)) destroyNow(go);
  }
}

// ---------------------------------------------------------------- scenes

void World::registerScene(const std::string& name, SceneBuilder builder) {
  scenes_[name] = std::move(builder);
}

void World::loadScene(const std::string& name) {
  if (!hasScene(name)) {
    logError("no scene named '" + name + "'");
    return;
  }
  pendingScene_ = name;
}

void World::processSceneLoad() {
  if (pendingScene_.empty()) return;
  // Taken out before the builder runs, so a loadScene() made while building is kept for the next
  // frame.
  const std::string name = std::move(pendingScene_);
  pendingScene_.clear();
  // Collected as ids because destroyNow() edits roots_, which would upset a loop over it.
  std::vector<int64_t> doomed;
  for (Transform* t : roots_)
    if (!t->gameObject().survivesLoad()) doomed.push_back(t->gameObject().id());
  for (int64_t id : doomed)
    if (GameObject* go = objectById(id)) destroyNow(go);
  pendingDestroy_.clear();
  pendingComponentDestroy_.clear();

  activeScene_ = name;
  // Holds back awake() until the builder has finished, so that components wake with the whole
  // scene in place.
  building_ = true;
  scenes_[name](*this);
  building_ = false;
  // A copy, since awake() may create or re-parent roots. Survivors of the load are walked too, but
  // their awoken components are skipped.
  const std::vector<Transform*> roots = roots_;
  for (Transform* t : roots)
    if (objectById(t->gameObject().id()) == &t->gameObject()) awakeTree(t->gameObject());
}

// ---------------------------------------------------------------- frame

void World::runFrame(float dt) {
  // The first frame runs at time 0: with steps of 0.5, the first three frames see 0, 0.5 and 1.0.
  // deltaTime_ is set even in that first frame.
  if (frameCount_ > 0) time_ += dt;
  deltaTime_ = dt;
  processSceneLoad();
  // phase_ is still idle here, so a routine begun in start() that waits for the next frame resumes
  // in this very frame's routine step.
  runStarts();
  phase_ = Phase::updates;
  runUpdates();
  phase_ = Phase::routines;
  resumeRoutines(false);
  phase_ = Phase::draw;
  if (renderer_) renderer_->draw(*this);
  phase_ = Phase::gui;
  {
    std::vector<Handle<Component>> list;
    forEachInHierarchy([&](GameObject& go) {
      if (!go.activeInHierarchy()) return;
      for (const auto& c : go.components_)
        if (c->started_) list.push_back(Handle<Component>(std::weak_ptr<Component>(c)));
    });
    for (auto& h : list)
      if (Component* c = h.get(); c && c->isActiveAndEnabled()) c->onGUI();
  }
  phase_ = Phase::endOfFrame;
  // Runs after drawing and before present(), so these routines find the finished picture in the
  // back buffer.
  resumeRoutines(true);
  phase_ = Phase::destruction;
  processDestructions();
  phase_ = Phase::idle;
  if (renderer_) renderer_->present(*this);
  ++frameCount_;
}

}  // namespace tv
