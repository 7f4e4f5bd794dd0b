// A canvas for the benchmarks, wired as the app wires it but without a window: a camera,
// the hub's object with the controller, the layer factory and the history, a background and
// a number of layers of one size, each with a clear mask.
#pragma once

#include <memory>
#include <vector>

#include "app/manager.h"
#include "canvas/border_sprite.h"
#include "canvas/control_item.h"
#include "canvas/create_layer.h"
#include "canvas/image.h"
#include "canvas/save_step.h"
#include "platform/physics/colliders.h"
#include "platform/render/camera.h"
#include "platform/render/renderers.h"
#include "platform/scene/world.h"

namespace bench {

// An opaque side x side picture of one shade.
inline tv::TexturePtr picture(int side, uint8_t shade) {
  auto t = std::make_shared<tv::Texture2D>(side, side);
  std::fill(t->data(), t->data() + side * side, tv::Color32{shade, 100, 50, 255});
  t->apply();
  return t;
}

struct Canvas {
  tv::World world;
  tarvik::ControlItem* control = nullptr;
  tarvik::SaveStep* history = nullptr;
  tarvik::CreateLayer* factory = nullptr;
  tv::GameObject* mainBG = nullptr;

  // layers pictures of side x side on a background photo of the same size, or of photo.
  Canvas(int layers, int side, tv::TexturePtr photo = nullptr) {
    world.registerScene("bench", [this, side, &photo](tv::World& w) {
      tv::GameObject* cam = w.createObject("cameraMain");
      cam->transform().setPosition({0, 0, -10});
      auto* camera = cam->addComponent<tv::Camera>();
      tv::GameObject* central = w.createObject("manager");
      control = central->addComponent<tarvik::ControlItem>();
      factory = central->addComponent<tarvik::CreateLayer>();
      history = central->addComponent<tarvik::SaveStep>();
      central->addComponent<tarvik::Manager>();
      mainBG = w.createObject("mainBG");
      auto* bgRenderer = mainBG->addComponent<tv::SpriteRenderer>();
      bgRenderer->setSprite(tv::Sprite::fromTexture(photo ? photo : picture(side, 10)));
      bgRenderer->setSharedMaterial(std::make_shared<tv::Material>(tv::Shader::spriteMasked));
      mainBG->addComponent<tv::PolygonCollider2D>();
      mainBG->addComponent<tarvik::Image>();
      tv::GameObject* frame = w.createObject("borderSprite");
      auto* border = frame->addComponent<tarvik::BorderSprite>();
      tv::GameObject* marker = w.createObject("borderCorner");
      marker->addComponent<tv::SpriteRenderer>();
      marker->setActive(false);
      border->root = marker;
      tv::GameObject* box = w.createObject("boxBound");
      box->addComponent<tv::BoxCollider2D>()->setSize({20, 20});
      control->cameraView = camera;
      control->borderSprite = border;
      control->mainBG = mainBG;
      control->boxBound = box->getComponent<tv::BoxCollider2D>();
      factory->eraseMaterial = std::make_shared<tv::Material>(tv::Shader::spriteMasked);
    });
    world.loadScene("bench");
    world.runFrame(1.0f / 60.0f);
    mainBG->getComponent<tarvik::Image>()->SetMaskDefault();
    for (int i = 0; i < layers; ++i)
      factory->CreateNewLayer(picture(side, static_cast<uint8_t>(i)));
  }

  std::vector<tv::TexturePtr> masks() const {
    std::vector<tv::TexturePtr> out{mainBG->getComponent<tarvik::Image>()->mask()};
    for (tv::Transform* t : mainBG->transform().children())
      out.push_back(t->gameObject().getComponent<tarvik::Image>()->mask());
    return out;
  }
};

}  // namespace bench
