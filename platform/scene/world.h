// The world: every game object, the loaded scene, game time, input and routines, and the
// frame loop that runs them in the engine's fixed order:
//   input -> pending scene load -> start steps -> updates -> routines (next frame / seconds)
//   -> draw cameras -> immediate-mode controls -> end-of-frame routines -> destructions
//   -> present.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/service_registry.h"
#include "platform/scene/game_object.h"
#include "platform/scene/input_state.h"
#include "platform/scene/routine.h"

namespace tv {

class Camera;
class Renderer;

// The drawing components and cameras on objects active in the hierarchy, in hierarchy order,
// whether enabled or not (their flags are read where they are used).
struct ShownComponents {
  std::vector<Renderer*> renderers;
  std::vector<Camera*> cameras;
};

// Drawing and presenting, provided by the render layer.
class FrameRenderer {
 public:
  virtual ~FrameRenderer() = default;
  // Draws every enabled camera by depth into the back buffer.
  virtual void draw(World& world) = 0;
  virtual void present(World& world) = 0;
};

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // --- objects
  GameObject* createObject(const std::string& name, Transform* parent = nullptr);
  // Copies an object tree (components through their clone()); the copy is active as the
  // original and becomes the last child of parent (or a root).
  GameObject* instantiate(GameObject& original, Transform* parent = nullptr);
  // Destroys at the end of the frame (with all children).
  void destroy(GameObject* go);
  void destroy(Component* c);
  // First active object with this name, in hierarchy order.
  GameObject* find(const std::string& name) const;
  template <class T>
  T* findObjectOfType(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> findObjectsOfType(bool includeInactive = false) const;
  // Calls fn for every object in hierarchy order (depth first, children in order).
  void forEachInHierarchy(const std::function<void(GameObject&)>& fn) const;
  // The same over the objects active in the hierarchy only: an inactive object's subtree is
  // passed over whole.
  void forEachActiveInHierarchy(const std::function<void(GameObject&)>& fn) const;
  // Position of an object in hierarchy order (larger = later = drawn on top).
  std::vector<GameObject*> hierarchy() const;
  // Whoever may reorder the roots through this changes what is shown.
  std::vector<Transform*>& rootTransforms() {
    ++shownChanges_;
    return roots_;
  }
  const std::vector<Transform*>& rootTransforms() const { return roots_; }
  // Kept until an object is made, destroyed, re-parented, shown or hidden, or a component is
  // added or removed: drawing and every tap ask for it each frame.
  const ShownComponents& shown() const;
  // Changes whenever shown() may have.
  uint64_t shownStamp() const { return shownChanges_; }
  // The hierarchy or the components of an object changed.
  void noteShownChanged() { ++shownChanges_; }
  // Counts every change of a transform's values or parent: while it stands, every world
  // matrix does.
  uint64_t transformChanges() const { return transformChanges_; }
  void noteTransformChanged(const Transform& t) {
    ++transformChanges_;
    logChange(t);
  }
  // A setting of a component that draws changed (its colour, picture, material, whether it is
  // on): logged by its object's transform, the world matrices left as they are.
  void noteDrawnChanged(const Transform& t) { logChange(t); }
  // Where the log of changed objects stands: a transform goes in whenever its values or parent
  // change, or a drawing setting of its object does.
  uint64_t changeLogAt() const {
    takenAt_ = logEnd();
    return takenAt_;
  }
  // The transforms logged since the log stood at at, in order, repeats possible; none when the
  // log no longer reaches back that far (it keeps the latest few hundred): then anything may
  // have changed. They are compared, not followed, unless shownStamp() has stood since at (no
  // object was destroyed meanwhile).
  std::optional<std::span<const Transform* const>> changesSince(uint64_t at) const {
    if (at < logFloor_ || at > logEnd()) return std::nullopt;
    return std::span<const Transform* const>(log_).subspan(at - logFloor_);
  }
  GameObject* objectById(int64_t id) const;

  // --- scenes
  using SceneBuilder = std::function<void(World&)>;
  void registerScene(const std::string& name, SceneBuilder builder);
  // Loads at the start of the next frame: every object not marked to survive is destroyed
  // and the scene is built anew.
  void loadScene(const std::string& name);
  const std::string& activeSceneName() const { return activeScene_; }
  bool hasScene(const std::string& name) const { return scenes_.count(name) != 0; }

  // --- time
  double time() const { return time_; }
  float deltaTime() const { return deltaTime_; }
  int64_t frameCount() const { return frameCount_; }

  // --- input and screen
  InputState& input() { return input_; }
  const InputState& input() const { return input_; }
  int screenWidth() const { return screenWidth_; }
  int screenHeight() const { return screenHeight_; }
  void setScreenSize(int w, int h) {
    screenWidth_ = w;
    screenHeight_ = h;
  }

  // --- frame
  // Runs one frame of dt seconds with the input already set.
  void runFrame(float dt);
  void setRenderer(FrameRenderer* r) { renderer_ = r; }
  FrameRenderer* renderer() const { return renderer_; }
  // True while some routine waits for the end of the frame (it may read the screen).
  bool endOfFrameWaiting() const;
  // Game seconds the world can go without a frame before something of its own is due: 0 when
  // a scene waits to load or a routine waits for the next frame or the end of one, the time to
  // the next routine that waits for time, and infinity when none waits.
  double idleFor() const;

  // --- routines (use Component::startRoutine)
  RoutineHandle startRoutine(Component& owner, Routine r);
  void stopRoutine(RoutineHandle h);
  void stopRoutinesOf(const Component& owner);
  bool routineRunning(RoutineHandle h) const;

  // --- shared services: the host puts them here, components take them by type.
  template <class T>
  void provide(T* service) {
    services_.provide(service);
  }
  template <class T>
  T* service() const {
    return services_.get<T>();
  }

  // --- what outlives the scenes: one object of each type, made on first use and kept as
  // long as the world (what a scene's builder painted, for the next build to take again).
  template <class T>
  T& kept() {
    std::shared_ptr<void>& slot = kept_[std::type_index(typeid(T))];
    if (!slot) slot = std::make_shared<T>();
    return *static_cast<T*>(slot.get());
  }

  // Called by the engine when an object's active-in-hierarchy state changes.
  void onActiveChanged(GameObject& go, bool nowActive);

 private:
  friend class GameObject;
  struct RoutineEntry {
    Routine::Handle handle;
    const Component* owner;
    WaitKind wait = WaitKind::none;
    double resumeTime = 0;
    int64_t eligibleFrame = 0;  // not resumed before this frame
    bool stopped = false;
    bool running = false;
  };
  enum class Phase { idle, updates, routines, draw, gui, endOfFrame, destruction };

  void componentAttached(GameObject& go, Component& c);
  void awakeTree(GameObject& root);
  void runStarts();
  void runUpdates();
  void resumeRoutines(bool endOfFramePhase);
  void step(uint64_t id);
  void file(RoutineEntry& e);
  void processDestructions();
  void destroyNow(GameObject* go);
  void processSceneLoad();
  GameObject* cloneTree(GameObject& original, Transform* parent, CloneMap& map);

  std::unordered_map<int64_t, std::shared_ptr<GameObject>> objects_;
  std::vector<Transform*> roots_;
  std::vector<GameObject*> pendingDestroy_;
  std::vector<Component*> pendingComponentDestroy_;
  std::map<std::string, SceneBuilder> scenes_;
  std::string activeScene_;
  std::string pendingScene_;
  bool building_ = false;

  double time_ = 0;
  float deltaTime_ = 0;
  int64_t frameCount_ = 0;
  InputState input_;
  int screenWidth_ = 1080;
  int screenHeight_ = 1920;
  Phase phase_ = Phase::idle;

  std::map<uint64_t, RoutineEntry> routines_;  // ordered by start
  uint64_t nextRoutineId_ = 1;

  FrameRenderer* renderer_ = nullptr;
  ServiceRegistry services_;

  void logChange(const Transform& t) {
    // A transform set again and again (a drag sets a position, then a rotation) goes in once,
    // unless someone took the log's place since it went in.
    if (!log_.empty() && log_.back() == &t && logEnd() > takenAt_) return;
    if (log_.size() == kLogSize) {
      logFloor_ += log_.size();
      log_.clear();
    }
    log_.push_back(&t);
  }
  uint64_t logEnd() const { return logFloor_ + log_.size(); }
  static constexpr size_t kLogSize = 512;

  uint64_t shownChanges_ = 1;
  uint64_t transformChanges_ = 1;
  std::vector<const Transform*> log_;
  uint64_t logFloor_ = 0;         // where log_'s first entry stands
  mutable uint64_t takenAt_ = 0;  // the latest place handed out
  mutable ShownComponents shown_;
  mutable uint64_t shownAt_ = 0;  // the stamp shown_ was gathered at
  std::unordered_map<std::type_index, std::shared_ptr<void>> kept_;
};

template <class T>
T* World::findObjectOfType(bool includeInactive) const {
  T* found = nullptr;
  forEachInHierarchy([&](GameObject& go) {
    if (found || (!includeInactive && !go.activeInHierarchy())) return;
    found = go.getComponent<T>();
  });
  return found;
}

template <class T>
std::vector<T*> World::findObjectsOfType(bool includeInactive) const {
  std::vector<T*> out;
  auto take = [&](GameObject& go) {
    for (T* c : go.getComponents<T>()) out.push_back(c);
  };
  if (includeInactive)
    forEachInHierarchy(take);
  else
    forEachActiveInHierarchy(take);
  return out;
}

}  // namespace tv
