/*
 * Turns a world into JSON: build writes the frame data and the registered state values, then one
 * objectEntry for each object that forEachInHierarchy visits, and text prints the result. In an
 * entry the engine's fields come first and the registered object functions then run on the same
 * JSON, so they can replace what is there. Both registries are maps sorted by key, which sets the
 * order in the dump. An entry whose owner is gone is skipped at dump time but stays in its map.
 */
#include "platform/host/state_dump.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/physics/colliders.h"
#include "platform/render/camera.h"
#include "platform/render/renderers.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

namespace tv {

Json jsonFloat(float v) {
  if (!std::isfinite(v)) return nullptr;
  char buf[32];
  // Without a precision, to_chars writes the shortest text that reads back as v, so 32 bytes leave
  // room for the terminator that strtod needs.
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
  // The true flag lets alive() tell an owner that is gone from a field that never had one, as both
  // have an empty handle.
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

namespace {

Json jsonRect(const Rect& r) {
  return {jsonFloat(r.x), jsonFloat(r.y), jsonFloat(r.width), jsonFloat(r.height)};
}

const Renderer* drawnRenderer(const GameObject& go) {
  for (const Renderer* r : go.getComponents<Renderer>())
    if (r->enabled()) return r;
  return nullptr;
}

const Collider2D* touchArea(const GameObject& go) {
  for (const Collider2D* c : go.getComponents<Collider2D>())
    if (c->enabled()) return c;
  return nullptr;
}

// Where a shown object is on the screen, through the camera that draws its layer last:
// what it draws (or its collider, when it draws nothing) as screenRect, and the collider,
// the area that takes touches, as colliderRect. A camera tells its view.
void addScreenFields(const GameObject& go, Json& e) {
  // Comes before the active check, so a camera on an inactive object still tells its view.
  if (const auto* cam = go.getComponent<Camera>()) {
    e["orthographicSize"] = jsonFloat(cam->orthographicSize());
    e["pixelRect"] = jsonRect(cam->pixelRect());
    e["depth"] = jsonFloat(cam->depth());
  }
  if (!go.activeInHierarchy()) return;
  const Renderer* drawn = drawnRenderer(go);
  const Collider2D* area = touchArea(go);
  if (!drawn && !area) return;
  const Camera* cam = Camera::drawing(go.world(), go.layer());
  if (!cam) return;
  // One of the two is set here, so area is not null when drawn is.
  e["screenRect"] = jsonRect(cam->screenRect(drawn ? drawn->worldBounds() : area->bounds()));
  if (area) e["colliderRect"] = jsonRect(cam->screenRect(area->bounds()));
}

}  // namespace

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
    // A sprite or line colour already written wins over the label's.
    if (!e.contains("color")) e["color"] = jsonColor(label->color());
  }
  addScreenFields(go, e);
  for (const auto& [key, entry] : objectFields_)
    if (entry.alive()) entry.fn(go, e);
  return e;
}

Json StateDump::build(const World& world) const {
  Json out;
  out["frame"] = world.frameCount();
  out["time"] = world.time();
  out["screen"] = {world.screenWidth(), world.screenHeight()};
  // An explicit object, so that a dump without fields shows {} and not null; the objects array
  // below is made explicit for the same reason.
  Json state = Json::object();
  for (const auto& [key, entry] : fields_)
    if (entry.alive()) state[key] = entry.fn();
  out["state"] = std::move(state);
  Json objects = Json::array();
  world.forEachInHierarchy([&](GameObject& go) { objects.push_back(objectEntry(go)); });
  out["objects"] = std::move(objects);
  return out;
}

std::string StateDump::text(const World& world) const {
  return build(world).dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

}  // namespace tv
