/*
 * Checks that drawSignature, a number worked out from a World, holds still as long as the picture
 * would and changes as soon as something visible does. Each row of a table pairs one change with
 * whether it should show; the loop builds a fresh Scene for it, takes the signature, applies the
 * change and compares. No frame is run in between, so the signature must pick the changes up
 * straight from the scene's objects.
 */
#include "platform/render/draw_signature.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/render/camera.h"
#include "platform/render/renderers.h"
#include "platform/scene/world.h"

namespace tv {
namespace {

// A camera, a sprite with a masked material, a line and a label; a hidden sprite.
struct Scene {
  World world;
  Camera* camera;
  SpriteRenderer* sprite;
  TexturePtr picture = std::make_shared<Texture2D>(8, 8);
  TexturePtr mask = std::make_shared<Texture2D>(8, 8);
  LineRenderer* line;
  TextLabel* label;
  SpriteRenderer* hidden;
  Scene() {
    camera = world.createObject("camera")->addComponent<Camera>();
    sprite = world.createObject("sprite")->addComponent<SpriteRenderer>();
    sprite->setSprite(Sprite::fromTexture(picture));
    sprite->material().setTexture(kMaskTex, mask);
    line = world.createObject("line")->addComponent<LineRenderer>();
    label = world.createObject("label")->addComponent<TextLabel>();
    label->setText("Hello");
    hidden = world.createObject("hidden")->addComponent<SpriteRenderer>();
    // Inactive from the start, so moving it must leave the signature alone.
    hidden->gameObject().setActive(false);
  }
};

TEST(DrawSignature, ChangesWithWhatIsDrawnAndOnlyThen) {
  struct Case {
    const char* what;
    std::function<void(Scene&)> change;
    bool differs;
  } cases[] = {
      {"nothing", [](Scene&) {}, false},
      {"a hidden sprite moved",
       [](Scene& s) {
         s.hidden->transform().setPosition({3, 0, 0});
       },
       false},
      {"a sprite moved",
       [](Scene& s) {
         s.sprite->transform().setPosition({0.5f, 0, 0});
       },
       true},
      {"its parent turned",
       [](Scene& s) {
         GameObject* p = s.world.createObject("parent");
         s.sprite->transform().setParent(&p->transform());
         // Turned after the parenting, so the sprite's pose in the world changes through its
         // parent while its own rotation is not set.
         p->transform().setRotationZ(10);
       },
       true},
      {"a tint",
       [](Scene& s) {
         s.sprite->setColor({1, 0, 0, 1});
       },
       true},
      {"the picture's pixels", [](Scene& s) { s.picture->apply(); }, true},
      {"the mask's pixels", [](Scene& s) { s.mask->apply(); }, true},
      {"a line's end",
       [](Scene& s) {
         s.line->setPositions({0, 0, 0}, {1, 1, 0});
       },
       true},
      {"a text", [](Scene& s) { s.label->setText("Hallo"); }, true},
      {"a renderer turned off", [](Scene& s) { s.label->setEnabled(false); }, true},
      {"the camera zoomed", [](Scene& s) { s.camera->setOrthographicSize(3); }, true},
      {"the screen", [](Scene& s) { s.world.setScreenSize(800, 600); }, true},
  };
  for (const Case& c : cases) {
    Scene s;
    const uint64_t before = drawSignature(s.world);
    // Asked twice with nothing changed between: a signature that differed from call to call would
    // let the rows marked true pass for the wrong reason.
    EXPECT_EQ(drawSignature(s.world), before) << c.what;
    c.change(s);
    EXPECT_EQ(drawSignature(s.world) != before, c.differs) << c.what;
  }
}

}  // namespace
}  // namespace tv
