// The canvas world with the eraser wired as the app wires it: the erase screen at depth -0.5,
// the touch surface, a brush-size button in front of the canvas, the brush slider and the
// eraser on the central object beside the hub.
//
// A 400-pixel square picture is 4 world units, 256 screen pixels and a 256-pixel mask: one
// mask pixel per screen pixel, so a press at the centre of a screen pixel names one mask
// pixel exactly.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "canvas/erase_image.h"
#include "canvas_world.h"
#include "input/slider.h"
#include "platform/physics/colliders.h"

namespace tarvik::testing {

class EraseWorld : public CanvasWorld {
 public:
  static constexpr float kEraseDepth = -0.5f;
  EraseImage* eraser = nullptr;
  Slider* slider = nullptr;
  tv::GameObject* sceneErase = nullptr;
  tv::GameObject* wacom = nullptr;
  tv::GameObject* brushButton = nullptr;

  EraseWorld() {
    sceneErase = world.createObject("sceneErase");
    sceneErase->transform().setPosition({0, 0, kEraseDepth});
    // The brush-size button, right of the canvas's middle, in front of everything.
    brushButton = world.createObject("buttonBrushSize", &sceneErase->transform());
    brushButton->transform().setPosition({5, 0, -5});
    brushButton->addComponent<tv::BoxCollider>()->setSize({2, 2, 0.1f});
    sceneErase->setActive(false);

    wacom = world.createObject("wacom");
    wacom->addComponent<tv::MeshCollider>();

    // A slider in the top corner, out of the way of the canvas.
    tv::GameObject* root = world.createObject("sliderBrush");
    root->transform().setPosition({4, 7, 0});
    tv::GameObject* bar = world.createObject("barBrushSize", &root->transform());
    auto* barBox = bar->addComponent<tv::BoxCollider2D>();
    barBox->setSize({3, 0.5f});
    tv::GameObject* knob = world.createObject("handleBrushSize", &root->transform());
    auto* knobBox = knob->addComponent<tv::BoxCollider2D>();
    knobBox->setSize({0.5f, 0.5f});
    slider = root->addComponent<Slider>();
    slider->cameraView = camera;
    slider->backgroundBox = barBox;
    slider->handleBox = knobBox;

    eraser = central->addComponent<EraseImage>();
    eraser->cameraView = camera;
    eraser->sliderBrush = slider;
    eraser->wacom = wacom;
    eraser->buttonBrushSize = brushButton;
    eraser->sceneErase = sceneErase;
    // The hub looked its collaborators up before the eraser was added.
    manager->eraseImage = eraser;
    frame();
  }

  // The world point at the centre of the screen pixel over mask pixel (i, j) of an
  // unturned 400-pixel layer at the origin.
  static tv::Vec2 overMask(int i, int j) {
    return {(static_cast<float>(i) + 0.5f - 128) / 64, (static_cast<float>(j) + 0.5f - 128) / 64};
  }
  static tv::TexturePtr maskOf(const tv::GameObject* layer) {
    return layer->getComponent<Image>()->mask();
  }
  static int alpha(const tv::GameObject* layer, int i, int j) {
    return maskOf(layer)->getPixel32(i, j).a;
  }
  static double alphaSum(const tv::GameObject* layer) {
    const tv::Texture2D& m = *maskOf(layer);
    double sum = 0;
    for (int j = 0; j < m.height(); ++j)
      for (int i = 0; i < m.width(); ++i) sum += m.getPixel32(i, j).a;
    return sum;
  }
};

class EraseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    w = std::make_unique<EraseWorld>();
    w->mainBG->getComponent<Image>()->SetMaskDefault();
    w->manager->SaveStep();
  }
  std::unique_ptr<EraseWorld> w;
};

}  // namespace tarvik::testing
