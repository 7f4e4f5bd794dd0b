/*
 * Folds the state that drawing reads into one 64-bit number by walking the world once. Screen size
 * goes in first, then the cameras, then the enabled, undestroyed renderers of active objects. All
 * of them feed a single running hash, so the order of visits counts as much as the values. Object
 * addresses and std::hash results go in too, so a signature is only good for comparison within one
 * run of the program.
 */
#include "platform/render/draw_signature.h"

#include <cstring>
#include <functional>
#include <string_view>

#include "platform/image/texture.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/renderers.h"
#include "platform/render/sprite.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

namespace tv {

namespace {

// FNV-1a over 64-bit words.
class Fingerprint {
 public:
  void add(uint64_t v) { h_ = (h_ ^ v) * 0x100000001b3ull; }
  // Hashes the bit pattern, not the numeric value: 0.0f and -0.0f compare equal but add 0x00000000
  // and 0x80000000, so they give different results.
  void add(float f) {
    uint32_t bits = 0;
    std::memcpy(&bits, &f, sizeof bits);
    add(static_cast<uint64_t>(bits));
  }
  void add(bool b) { add(static_cast<uint64_t>(b)); }
  void add(int64_t v) { add(static_cast<uint64_t>(v)); }
  void add(const void* p) { add(static_cast<uint64_t>(reinterpret_cast<uintptr_t>(p))); }
  void add(Vec3 v) {
    add(v.x);
    add(v.y);
    add(v.z);
  }
  void add(Color c) {
    add(c.r);
    add(c.g);
    add(c.b);
    add(c.a);
  }
  void add(const Rect& r) {
    add(r.x);
    add(r.y);
    add(r.width);
    add(r.height);
  }
  // The address alone would miss pixels changed in place, so the version follows it. A null
  // texture adds just a zero word.
  void add(const TexturePtr& t) {
    add(t.get());
    if (t) add(t->version());
  }
  void add(const Mat4& m) {
    for (float f : m.m) add(f);
  }
  uint64_t value() const { return h_; }

 private:
  // Must not be zero: from 0, adding a zero word would give (0 ^ 0) * prime = 0, and leading zeros
  // would leave no trace.
  uint64_t h_ = 0xcbf29ce484222325ull;
};

// The pointer goes in before the null check, so having no material still adds a word.
void addMaterial(Fingerprint& f, const Material* m) {
  f.add(m);
  if (!m) return;
  f.add(static_cast<uint64_t>(m->shader()));
  f.add(m->color());
  f.add(m->mainTextureRect());
  f.add(m->getTexture(kMainTex));
  f.add(m->getTexture(kMaskTex));
}

// What all renderers share comes first, then the fields of the first matching type; a renderer of
// another type adds only the shared part.
void addRenderer(Fingerprint& f, const Renderer& r) {
  f.add(r.gameObject().id());
  f.add(static_cast<int64_t>(r.gameObject().layer()));
  f.add(r.transform().localToWorldMatrix());
  addMaterial(f, r.drawMaterial());
  if (const auto* s = dynamic_cast<const SpriteRenderer*>(&r)) {
    f.add(s->sprite().get());
    if (s->sprite()) f.add(s->sprite()->rect());
    f.add(s->drawTexture());
    f.add(s->color());
  } else if (const auto* l = dynamic_cast<const LineRenderer*>(&r)) {
    f.add(l->startPosition());
    f.add(l->endPosition());
    f.add(l->startWidth());
    f.add(l->endWidth());
    f.add(l->color());
  } else if (const auto* t = dynamic_cast<const TextLabel*>(&r)) {
    f.add(static_cast<uint64_t>(std::hash<std::string_view>{}(t->text())));
    f.add(t->characterSize());
    f.add(t->color());
    f.add(static_cast<uint64_t>(t->anchor()));
    f.add(static_cast<uint64_t>(t->face()));
    f.add(t->bold());
  }
}

}  // namespace

uint64_t drawSignature(const World& world) {
  Fingerprint f;
  f.add(static_cast<int64_t>(world.screenWidth()));
  f.add(static_cast<int64_t>(world.screenHeight()));
  for (const Camera* c : Camera::allCameras(world)) {
    f.add(c);
    f.add(c->transform().position());
    f.add(c->orthographicSize());
    f.add(c->viewport());
    f.add(c->depth());
    f.add(static_cast<uint64_t>(c->cullingMask()));
    // Hashed as a flag of its own, so that gaining or losing a clear colour counts even before its
    // components do.
    f.add(c->clearColor().has_value());
    if (c->clearColor()) f.add(*c->clearColor());
  }
  world.forEachInHierarchy([&f](GameObject& go) {
    if (!go.activeInHierarchy()) return;
    for (const auto& c : go.components())
      if (const auto* r = dynamic_cast<const Renderer*>(c.get());
          r && r->enabled() && !r->destroyed())
        addRenderer(f, *r);
  });
  return f.value();
}

}  // namespace tv
