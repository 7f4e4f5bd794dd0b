#include "platform/host/state_dump.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/render/renderers.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

namespace tv {

Json jsonFloat(float v) {
  if (!std::isfinite(v)) return nullptr;
  char buf[32];
  const auto res = std::to_chars(buf, buf + sizeof buf, v);
  *res.ptr = '\0';
  return std::strtod(buf, nullptr);
}

Json jsonVec(Vec2 v) {
  return {jsonFloat(v.x), jsonFloat(v.y)};
}
Json jsonVec(Vec3 v) {
  return {jsonFloat(v.x), jsonFloat(v.y), jsonFloat(v.z)};
}
Json jsonColor(Color c) {
  return {jsonFloat(c.r), jsonFloat(c.g), jsonFloat(c.b), jsonFloat(c.a)};
}

void StateDump::setField(const std::string& key, Component& owner, FieldFn fn) {
  fields_[key] = {handleOf(&owner), true, std::move(fn)};
}

void StateDump::setField(const std::string& key, FieldFn fn) {
  fields_[key] = {{}, false, std::move(fn)};
}

void StateDump::setObjectFields(const std::string& key, Component& owner, ObjectFieldsFn fn) {
  objectFields_[key] = {handleOf(&owner), true, std::move(fn)};
}

void StateDump::setObjectFields(const std::string& key, ObjectFieldsFn fn) {
  objectFields_[key] = {{}, false, std::move(fn)};
}

Json StateDump::objectEntry(const GameObject& go) const {
  const Transform& t = go.transform();
  Json e;
  e["id"] = go.id();
  e["name"] = go.name();
  e["parent"] = t.parent() ? Json(t.parent()->gameObject().id()) : Json();
  e["activeSelf"] = go.activeSelf();
  e["activeInHierarchy"] = go.activeInHierarchy();
  e["layer"] = go.layer();
  e["position"] = jsonVec(t.position());
  e["localPosition"] = jsonVec(t.localPosition());
  e["rotation"] = jsonFloat(t.rotationZ());
  e["localScale"] = jsonVec(t.localScale());
  e["lossyScale"] = jsonVec(t.lossyScale());
  if (const auto* sr = go.getComponent<SpriteRenderer>()) {
    if (const SpritePtr& s = sr->sprite()) {
      const Rect r = s->rect();
      e["sprite"] = {jsonFloat(r.width), jsonFloat(r.height)};
    }
    e["color"] = jsonColor(sr->color());
  } else if (const auto* lr = go.getComponent<LineRenderer>()) {
    e["color"] = jsonColor(lr->color());
  }
  if (const auto* label = go.getComponent<TextLabel>()) {
    e["text"] = label->text();
    if (!e.contains("color")) e["color"] = jsonColor(label->color());
  }
  for (const auto& [key, entry] : objectFields_)
    if (entry.alive()) entry.fn(go, e);
  return e;
}

Json StateDump::build(const World& world) const {
  Json out;
  out["frame"] = world.frameCount();
  out["time"] = world.time();
  out["screen"] = {world.screenWidth(), world.screenHeight()};
  Json state = Json::object();
  for (const auto& [key, entry] : fields_)
    if (entry.alive()) state[key] = entry.fn();
  out["state"] = std::move(state);
  Json objects = Json::array();
  world.forEachInHierarchy([&](GameObject& go) { objects.push_back(objectEntry(go)); });
  out["objects"] = std::move(objects);
  return out;
}

}  // namespace tv
