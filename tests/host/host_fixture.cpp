/*
 * Gives the host tests a headless host in a temporary folder and a small scene to drive. The
 * constructor fills the options and creates the host, loadTestScene registers and loads the scene,
 * and the probe in it then records each frame's input for a test to read back.
 */
#include "host_fixture.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/render/camera.h"
#include "platform/scene/world.h"

namespace tv::testing_support {

int edgePixels(const Texture2D& t) {
  auto luma = [&](int x, int y) {
    const Color32 c = t.getPixel32(x, y);
    // Integer brightness from 0 to 255, as the weights add up to 1000. Neighbours of 100 and 181
    // count as an edge, 100 and 180 do not.
    return (c.r * 299 + c.g * 587 + c.b * 114) / 1000;
  };
  int edges = 0;
  for (int y = 0; y < t.height(); ++y)
    for (int x = 0; x + 1 < t.width(); ++x)
      if (std::abs(luma(x, y) - luma(x + 1, y)) > 80) ++edges;
  return edges;
}

void InputProbe::update() {
  seen.push_back({world().frameCount(), world().deltaTime(), world().input()});
}

HostFixture::HostFixture(int width, int height) : folder("host") {
  // Only the resources folder is made here; the data and pictures paths are just named.
  std::filesystem::create_directories(folder.path() / "resources");
  options.headless = true;
  options.width = width;
  options.height = height;
  options.resourcesDir = (folder.path() / "resources").string();
  options.dataDir = (folder.path() / "data").string();
  options.picturesDir = (folder.path() / "pictures").string();
  AppInfo app;
  app.mainCamera = "cameraMain";
  host = HeadlessHost::create(options, error, app);
}

void HostFixture::loadTestScene() {
  World& w = host->world();
  w.registerScene("Test", [](World& world) {
    GameObject* main = world.createObject("cameraMain");
    main->transform().setLocalPosition({0, 0, -10});
    auto* cm = main->addComponent<Camera>();
    cm->setCullingMask(~(1u << 5));
    cm->setClearColor(Color{0.2f, 0.6f, 0.3f, 1});
    // The interface camera looks at another part of the world.
    GameObject* ui = world.createObject("cameraUI");
    ui->transform().setLocalPosition({10, 0, -10});
    auto* cu = ui->addComponent<Camera>();
    cu->setCullingMask(1u << 5);
    cu->setDepth(1);
    cu->setClearColor(std::nullopt);

    auto box = [&](const char* name, Vec3 at, Transform* parent) {
      GameObject* go = world.createObject(name, parent);
      go->transform().setPosition(at);
      go->addComponent<BoxCollider2D>()->setSize({1, 1});
      return go;
    };
    box("button", {1, 2, 0}, nullptr);
    GameObject* group = world.createObject("group");
    // One unit right of the interface camera at x 10, and on layer 5, which that camera draws.
    // Three objects share the name "button", one of them inactive, so a lookup by name has to
    // choose.
    box("button", {11, -2, 0}, &group->transform())->setLayer(5);
    box("button", {0, 0, 0}, nullptr)->setActive(false);
    world.createObject("plain");
    box("unseen", {0, 0, 0}, nullptr)->setLayer(7);
    // Replaces the mask set above: layer 7 is now left out too, so neither camera draws "unseen".
    cm->setCullingMask(~((1u << 5) | (1u << 7)));
    world.createObject("probe")->addComponent<InputProbe>();
  });
  w.loadScene("Test");
}

InputProbe* HostFixture::probe() const {
  return host->world().findObjectOfType<InputProbe>();
}

}  // namespace tv::testing_support
