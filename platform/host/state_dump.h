// The state dump: the world as JSON for scripts and tests. The engine's own part is fixed
// (frame, time, screen, every object with its transform and what it draws); the app adds its
// fields at run time: values under "state" and extra fields on objects. Each field belongs to
// a component and disappears with it, so a reloaded scene registers its fields again.
#pragma once

#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/handle.h"
#include "platform/core/math.h"

namespace tv {

class Component;
class GameObject;
class World;

// Keys stay in the order they were written, which keeps dumps readable.
using Json = nlohmann::ordered_json;

class StateDump {
 public:
  using FieldFn = std::function<Json()>;
  // Adds fields to one object's entry (it is called for every object).
  using ObjectFieldsFn = std::function<void(const GameObject&, Json& entry)>;

  // Sets state[key] from fn at every dump, replacing an earlier field of that key.
  void setField(const std::string& key, Component& owner, FieldFn fn);
  // A field that lasts as long as the dump (the host's own).
  void setField(const std::string& key, FieldFn fn);
  // Object fields under a key of their own (so a reload replaces rather than repeats them).
  void setObjectFields(const std::string& key, Component& owner, ObjectFieldsFn fn);
  void setObjectFields(const std::string& key, ObjectFieldsFn fn);

  Json build(const World& world) const;
  // The dump as indented JSON text with a final line feed. Texts that are not valid UTF-8
  // (a stray Latin-1 byte in a language file, a folder name in another encoding) are
  // written with U+FFFD in place of each bad sequence.
  std::string text(const World& world) const;
  // One object's entry: the engine's fields, then the app's.
  Json objectEntry(const GameObject& go) const;

 private:
  template <class Fn>
  struct Entry {
    Handle<Component> owner;
    bool owned = false;
    Fn fn;
    bool alive() const { return !owned || static_cast<bool>(owner); }
  };
  std::map<std::string, Entry<FieldFn>> fields_;
  std::map<std::string, Entry<ObjectFieldsFn>> objectFields_;
};

// JSON numbers for single floats, written as the shortest text that reads back as the same
// float (0.1f is 0.1, not 0.10000000149011612); non-finite values are null.
Json jsonFloat(float v);
Json jsonVec(Vec2 v);
Json jsonVec(Vec3 v);
Json jsonColor(Color c);

}  // namespace tv
