// A headless world that draws with the software renderer: a 100 x 100 screen seen by one
// camera at 10 pixels per unit, centred on the origin.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "platform/render/camera.h"
#include "platform/render/render_device.h"
#include "platform/render/renderers.h"
#include "platform/scene/world.h"

namespace tvtest {

inline tv::TexturePtr solidTexture(int w, int h, tv::Color32 c) {
  auto t = std::make_shared<tv::Texture2D>(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) t->setPixel32(x, y, c);
  t->apply();
  return t;
}

struct RenderFixture : ::testing::Test {
  static constexpr tv::Color32 kRed{255, 0, 0, 255};
  static constexpr tv::Color32 kGreen{0, 255, 0, 255};
  static constexpr tv::Color32 kBlue{0, 0, 255, 255};
  static constexpr tv::Color32 kBlack{0, 0, 0, 255};

  tv::World world;
  std::unique_ptr<tv::RenderDevice> device;
  tv::Camera* camera = nullptr;

  void SetUp() override { setUpScreen(100, 100, 5.0f); }

  void setUpScreen(int w, int h, float orthoSize) {
    world.setScreenSize(w, h);
    device = tv::RenderDevice::createHeadless(w, h);
    ASSERT_TRUE(device);
    world.setRenderer(device.get());
    world.provide<tv::RenderDevice>(device.get());
    tv::GameObject* cam = world.createObject("camera");
    cam->transform().setLocalPosition({0, 0, -10});
    camera = cam->addComponent<tv::Camera>();
    camera->setOrthographicSize(orthoSize);
    camera->setClearColor(tv::Color{0, 0, 0, 1});
  }

  // A sprite of wPx x hPx texture pixels at 10 pixels per unit: one texture pixel per
  // screen pixel.
  tv::SpriteRenderer* sprite(const char* name, tv::TexturePtr tex, tv::Vec3 pos,
                             tv::Transform* parent = nullptr) {
    tv::GameObject* go = world.createObject(name, parent);
    go->transform().setLocalPosition(pos);
    auto* r = go->addComponent<tv::SpriteRenderer>();
    r->setSprite(tv::Sprite::fromTexture(std::move(tex), 10.0f));
    return r;
  }

  // Runs a frame and reads the whole screen (rows bottom to top).
  tv::TexturePtr frame() {
    world.runFrame(1.0f / 60.0f);
    return device->screenshot();
  }
};

}  // namespace tvtest
