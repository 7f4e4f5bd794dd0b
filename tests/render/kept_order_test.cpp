// What drawing keeps between frames (the shown components, the draw order, what each camera
// sees, each sprite's command) must follow every change made between two frames.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/camera.h"
#include "platform/render/render_device.h"
#include "platform/render/renderers.h"
#include "platform/scene/world.h"
#include "render_fixture.h"

using namespace tv;
using tvtest::solidTexture;

namespace {

constexpr Color32 kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255};
constexpr Color32 kBlack{0, 0, 0, 255};

// A 100 x 100 screen at 10 pixels per unit: a red square (layer 0, z 0, under a holder) over a
// green one (layer 1, z 1) offset up and right, so that (50, 50) shows red, (62, 62) green.
struct Scene {
  World world;
  std::unique_ptr<RenderDevice> device;
  Camera* camera = nullptr;
  GameObject* holder = nullptr;
  // The world owns what these pointers lead to. The cases that destroy top or its object leave
  // this one dangling, so after a change the test reads only pixels.
  SpriteRenderer* top = nullptr;
  SpriteRenderer* under = nullptr;

  Scene() {
    world.setScreenSize(100, 100);
    device = RenderDevice::createHeadless(100, 100);
    world.setRenderer(device.get());
    world.provide<RenderDevice>(device.get());
    GameObject* cam = world.createObject("camera");
    // Depth counts from here: top at z 0 is 10 away and under at z 1 is 11 away, which is why a
    // far plane of 10.5 drops only the green square.
    cam->transform().setLocalPosition({0, 0, -10});
    camera = cam->addComponent<Camera>();
    // Half the view's height in units: 10 units over 100 pixels gives 10 pixels per unit, with the
    // world's origin at (50, 50).
    camera->setOrthographicSize(5.0f);
    camera->setClearColor(Color{0, 0, 0, 1});
    camera->setCullingMask(~(1u << 3));
    holder = world.createObject("holder");
    top = square("top", kRed, {0, 0, 0}, &holder->transform());
    // Seen through a clear mask.
    auto masked = std::make_shared<Material>(Shader::spriteMasked, "masked");
    // Alpha 0 in the mask lets the red square show in full; one case makes the mask opaque, which
    // hides it.
    masked->setTexture(kMaskTex, solidTexture(4, 4, {0, 0, 0, 0}));
    top->setSharedMaterial(masked);
    under = square("under", kGreen, {0.5f, 0.5f, 1});
    // On a layer of its own, so the culling mask ~1u can drop layer 0 with the red square and keep
    // this one.
    under->gameObject().setLayer(1);
  }
  SpriteRenderer* square(const char* name, Color32 c, Vec3 at, Transform* parent = nullptr) {
    GameObject* go = world.createObject(name, parent);
    go->transform().setLocalPosition(at);
    auto* r = go->addComponent<SpriteRenderer>();
    // 20 texels at 10 per unit make 2 units, or 20 pixels on the screen: top covers 40 to 60 on
    // both axes and under 45 to 65. So (50, 50) is in both, (62, 62) only in under and (5, 5) in
    // neither.
    r->setSprite(Sprite::fromTexture(solidTexture(20, 20, c), 10.0f));
    return r;
  }
  TexturePtr frame() {
    world.runFrame(1.0f / 60.0f);
    return device->screenshot();
  }
};

TEST(KeptOrder, EveryChangeBetweenFramesShowsInTheNextFrame) {
  struct Case {
    const char* what;
    std::function<void(Scene&)> change;
    int x, y;
    Color32 before, after;
  } cases[] = {
      {"moved to a layer the camera leaves out", [](Scene& s) { s.top->gameObject().setLayer(3); },
       50, 50, kRed, kGreen},
      {"the camera's mask leaves its layer out", [](Scene& s) { s.camera->setCullingMask(~1u); },
       50, 50, kRed, kGreen},
      {"the camera's far plane in front of it", [](Scene& s) { s.camera->setFarClipPlane(10.5f); },
       62, 62, kGreen, kBlack},
      {"moved behind the other",
       [](Scene& s) {
         s.top->transform().setLocalPosition({0, 0, 2});
       },
       50, 50, kRed, kGreen},
      {"hidden", [](Scene& s) { s.top->gameObject().setActive(false); }, 50, 50, kRed, kGreen},
      {"its parent hidden", [](Scene& s) { s.holder->setActive(false); }, 50, 50, kRed, kGreen},
      {"its renderer turned off", [](Scene& s) { s.top->setEnabled(false); }, 50, 50, kRed, kGreen},
      {"destroyed", [](Scene& s) { s.world.destroy(&s.top->gameObject()); }, 50, 50, kRed, kGreen},
      {"its renderer removed", [](Scene& s) { s.top->gameObject().destroyComponent(s.top); }, 50,
       50, kRed, kGreen},
      {"another one made over it",
       [](Scene& s) {
         s.square("new", kBlue, {0, 0, -1});
       },
       50, 50, kRed, kBlue},
      {"another renderer added over it",
       [](Scene& s) {
         GameObject* go = s.world.createObject("later");
         go->transform().setLocalPosition({0, 0, -1});
         go->addComponent<SpriteRenderer>();
         go->getComponent<SpriteRenderer>()->setSprite(
             Sprite::fromTexture(solidTexture(20, 20, kBlue), 10.0f));
       },
       50, 50, kRed, kBlue},
      {"re-parented under a hidden object",
       [](Scene& s) {
         GameObject* hidden = s.world.createObject("hidden");
         hidden->setActive(false);
         // Top's own active flag is not touched; it must vanish because of a parent that was
         // already inactive when it got there.
         s.top->transform().setParent(&hidden->transform());
       },
       50, 50, kRed, kGreen},
      {"the same z as the other and moved after it in hierarchy order",
       [](Scene& s) {
         s.top->transform().setLocalPosition({0, 0, 1});
         // With both at z 1 the order in the hierarchy decides: under becomes the holder's second
         // child, after top, and is drawn over it. The holder is at the origin, so under keeps its
         // place.
         s.under->transform().setParent(&s.holder->transform());
       },
       50, 50, kRed, kGreen},
      {"its material made clear",
       [](Scene& s) {
         s.top->material().setColor({1, 1, 1, 0});
       },
       50, 50, kRed, kGreen},
      {"its shared material made clear",
       [](Scene& s) {
         s.top->sharedMaterial()->setColor({1, 1, 1, 0});
       },
       50, 50, kRed, kGreen},
      {"another material, clear",
       [](Scene& s) {
         auto clear = std::make_shared<Material>(Shader::sprite, "clear");
         clear->setColor({1, 1, 1, 0});
         s.top->setSharedMaterial(clear);
       },
       50, 50, kRed, kGreen},
      {"its mask's pixels made opaque",
       [](Scene& s) {
         // The texture object stays the same and only its contents change, so comparing pointers
         // would not notice; apply() comes once all pixels are written.
         Texture2D& mask = *s.top->drawMaterial()->getTexture(kMaskTex);
         for (int y = 0; y < mask.height(); ++y)
           for (int x = 0; x < mask.width(); ++x) mask.setPixel32(x, y, {0, 0, 0, 255});
         mask.apply();
       },
       50, 50, kRed, kGreen},
      {"the camera's clear colour",
       [](Scene& s) {
         s.camera->setClearColor(Color{0, 0, 1, 1});
       },
       5, 5, kBlack, kBlue},
      {"its colour made clear",
       [](Scene& s) {
         s.top->setColor({1, 1, 1, 0});
       },
       50, 50, kRed, kGreen},
      {"another sprite",
       [](Scene& s) { s.top->setSprite(Sprite::fromTexture(solidTexture(20, 20, kBlue), 10.0f)); },
       50, 50, kRed, kBlue},
      {"its picture's pixels",
       [](Scene& s) {
         Texture2D& t = *s.top->sprite()->texture();
         for (int y = 0; y < t.height(); ++y)
           for (int x = 0; x < t.width(); ++x) t.setPixel32(x, y, kBlue);
         t.apply();
       },
       50, 50, kRed, kBlue},
      {"the camera moved",
       [](Scene& s) {
         // One unit right for the camera shifts the picture 10 pixels left: the red square then
         // covers x 30 to 50 and takes in (35, 45), black before.
         s.camera->transform().setLocalPosition({1, 0, -10});
       },
       35, 45, kBlack, kRed},
      {"its parent moved",
       [](Scene& s) {
         // Only top hangs under the holder, so the red square alone shifts, to x 30 to 50, though
         // its own local position is unchanged.
         s.holder->transform().setLocalPosition({-1, 0, 0});
       },
       35, 45, kBlack, kRed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scene s;
    // Enough frames for everything to be still and come from the kept layers.
    for (int i = 0; i < 5; ++i) s.frame();
    const TexturePtr before = s.frame();
    ASSERT_TRUE(before);
    // Makes sure kept layers are really in use before the change; if each frame were drawn anew,
    // the case would prove nothing about them.
    EXPECT_GT(s.device->framesFromKeptLayers(), 0u);
    EXPECT_EQ(before->getPixel32(c.x, c.y), c.before);
    c.change(s);
    // A destruction takes effect at the end of the frame it was asked in.
    s.frame();
    EXPECT_EQ(s.frame()->getPixel32(c.x, c.y), c.after);
  }
}

// Gathered the slow way, as the world's kept list must read.
ShownComponents gathered(const World& world) {
  // Filled by walking the active objects and, within each, its components in turn, so the world's
  // lists must agree with it in order too, not just in content.
  ShownComponents out;
  world.forEachActiveInHierarchy([&](GameObject& go) {
    for (const auto& c : go.components()) {
      if (Renderer* r = c->asRenderer()) out.renderers.push_back(r);
      if (Camera* cam = c->asCamera()) out.cameras.push_back(cam);
    }
  });
  return out;
}

TEST(KeptOrder, TheWorldsShownComponentsFollowEveryChangeOfTheHierarchy) {
  World world;
  GameObject* a = world.createObject("a");
  a->addComponent<SpriteRenderer>();
  GameObject* b = world.createObject("b");
  b->addComponent<Camera>();
  GameObject* c = world.createObject("c", &a->transform());
  auto* label = c->addComponent<TextLabel>();
  GameObject* later = nullptr;
  // Run from top to bottom on one world, each from the state the last one left, so the order
  // matters: later is null until "made" has run, and c still holds b when it is detached from a.
  const std::vector<std::pair<std::string, std::function<void()>>> changes{
      {"made", [&] { later = world.createObject("d"); }},
      {"a component added", [&] { later->addComponent<LineRenderer>(); }},
      {"hidden", [&] { a->setActive(false); }},
      {"shown", [&] { a->setActive(true); }},
      {"re-parented", [&] { b->transform().setParent(&c->transform()); }},
      {"detached", [&] { c->transform().detach(); }},
      {"moved from one parent to another", [&] { b->transform().setParent(&a->transform()); }},
      {"copied", [&] { world.instantiate(*a); }},
      {"a component removed",
       [&] {
         c->destroyComponent(label);
         // The removal waits for the end of a frame, so one is run, with no time passing, before
         // the lists are compared.
         world.runFrame(0.0f);
       }},
      {"destroyed",
       [&] {
         world.destroy(a);
         world.runFrame(0.0f);
       }},
  };
  for (const auto& [what, change] : changes) {
    SCOPED_TRACE(what);
    (void)world.shown();
    const uint64_t stamp = world.shownStamp();
    change();
    // The stamp must move on each of these changes, even "made", which adds an object without
    // components and so leaves both lists as they were.
    EXPECT_NE(world.shownStamp(), stamp);
    const ShownComponents want = gathered(world);
    EXPECT_EQ(world.shown().renderers, want.renderers);
    EXPECT_EQ(world.shown().cameras, want.cameras);
  }
}

}  // namespace
