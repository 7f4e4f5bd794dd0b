#include "scenes/main_scene.h"

#include <string>

#include "platform/render/camera.h"
#include "platform/render/renderers.h"
#include "platform/scene/world.h"
#include "scenes/canvas_scene.h"

namespace tarvik {

namespace {

constexpr tv::Color kBackdrop{0.95f, 0.93f, 0.88f, 1};
constexpr tv::Color kTitleColour{0.17f, 0.33f, 0.2f, 1};
constexpr tv::Color kLineColour{0.3f, 0.3f, 0.27f, 1};

tv::Camera* makeCamera(tv::World& world, const char* name, float depth, uint32_t mask) {
  tv::GameObject* go = world.createObject(name);
  go->transform().setLocalPosition({0, 0, kCameraZ});
  auto* cam = go->addComponent<tv::Camera>();
  cam->setOrthographicSize(kMainOrthographicSize);
  cam->setDepth(depth);
  cam->setCullingMask(mask);
  return cam;
}

tv::GameObject* makeRoot(tv::World& world, const char* name, bool active) {
  tv::GameObject* go = world.createObject(name);
  go->setLayer(kLayerUi);
  go->setActive(active);
  return go;
}

tv::TextLabel* makeLabel(tv::World& world, tv::GameObject& parent, const std::string& name,
                         const std::string& text, tv::Vec2 at, float size, tv::Color colour,
                         bool bold) {
  tv::GameObject* go = world.createObject(name, &parent.transform());
  go->setLayer(kLayerUi);
  go->transform().setLocalPosition({at.x, at.y, 0});
  auto* label = go->addComponent<tv::TextLabel>();
  label->setText(text);
  label->setCharacterSize(size);
  label->setColor(colour);
  label->setBold(bold);
  label->setAnchor(tv::TextAnchor::middleCenter);
  return label;
}

// The start screen's title and its greeting in each of the app's languages.
void buildStartScreen(MainScene& s) {
  tv::World& w = *s.world;
  tv::GameObject& root = *s.sceneSelectImage;
  makeLabel(w, root, "title", "Tarvik", {0, 2.6f}, 1.1f, kTitleColour, true);
  struct Greeting {
    const char* name;
    const char* text;
  };
  constexpr Greeting kGreetings[] = {
      {"greetingVi", "Ghép ảnh bonsai của bạn"},
      {"greetingEn", "Compose your bonsai"},
      {"greetingJa", "あなたの盆栽を作ろう"},
      {"greetingId", "Susun foto bonsai Anda"},
  };
  float y = 1.2f;
  for (const Greeting& g : kGreetings) {
    makeLabel(w, root, g.name, g.text, {0, y}, 0.36f, kLineColour, false);
    y -= 0.6f;
  }
}

}  // namespace

MainScene buildMainScene(tv::World& world) {
  MainScene s;
  s.world = &world;
  s.cameraMain = makeCamera(world, "cameraMain", 0, ~(1u << kLayerUi));
  s.cameraMain->setClearColor(kBackdrop);
  s.cameraUI = makeCamera(world, "cameraUI", 1, 1u << kLayerUi);
  s.cameraUI->setClearColor(std::nullopt);
  s.sceneSelectImage = makeRoot(world, "sceneSelectImage", true);
  s.sceneHandleImage = makeRoot(world, "sceneHandleImage", false);
  s.sceneShowImage = makeRoot(world, "sceneShowImage", false);
  s.sceneTakePhoto = makeRoot(world, "sceneTakePhoto", false);
  s.hub = world.createObject("hub");
  buildStartScreen(s);
  buildCanvasScene(s);
  return s;
}

void registerMainScene(tv::World& world) {
  world.registerScene(kMainSceneName, [](tv::World& w) { buildMainScene(w); });
}

}  // namespace tarvik
