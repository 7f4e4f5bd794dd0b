// A world with helpers for placing colliders and sprites.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/physics/colliders.h"
#include "platform/physics/physics.h"
#include "platform/render/renderers.h"
#include "platform/render/sprite.h"
#include "platform/scene/world.h"

namespace tv {

class PhysicsTest : public ::testing::Test {
 protected:
  GameObject* box(const std::string& name, Vec3 pos, Vec2 size, Transform* parent = nullptr) {
    GameObject* go = world.createObject(name, parent);
    go->transform().setLocalPosition(pos);
    go->addComponent<BoxCollider2D>()->setSize(size);
    return go;
  }

  // A texture whose alpha is 255 where opaque(x, y) holds (texture pixels, origin lower left).
  static TexturePtr maskTexture(int w, int h, const std::function<bool(int, int)>& opaque) {
    auto tex = std::make_shared<Texture2D>(w, h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        tex->setPixel32(x, y, opaque(x, y) ? Color32{200, 100, 50, 255} : Color32{200, 100, 50, 0});
    return tex;
  }

  // An object drawing the texture (centred, 100 px per unit) with a traced polygon collider.
  GameObject* traced(const std::string& name, const TexturePtr& tex) {
    GameObject* go = world.createObject(name);
    go->addComponent<SpriteRenderer>()->setSprite(Sprite::fromTexture(tex, 100));
    go->addComponent<PolygonCollider2D>();
    return go;
  }

  std::vector<std::string> namesAt(Vec2 p, uint32_t mask = kAllLayers) const {
    std::vector<std::string> out;
    for (Collider2D* c : physics2d::overlapPointAll(world, p, mask))
      out.push_back(c->gameObject().name());
    return out;
  }

  World world;
};

}  // namespace tv
