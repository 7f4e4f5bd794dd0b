/*
 * Checks the JSON description of a world: the engine's fields for each object, the place of
 * objects on the screen, fields added by the app, and the text form. Apart from the test of single
 * floats, the tests fill a World by hand, let a StateDump build or write its JSON and compare the
 * entries. No host or window is involved. Expected positions are worked out from the transforms
 * and cameras set at the top of each test.
 */
#include "platform/host/state_dump.h"

#include <gtest/gtest.h>

#include <array>

#include "platform/physics/colliders.h"
#include "platform/render/camera.h"
#include "platform/render/renderers.h"
#include "platform/scene/world.h"

namespace tv {
namespace {

// An empty component that serves only as the owner of registered fields, which disappear together
// with it.
class Marker : public Component {};

TEST(StateDump, FloatsAreWrittenAsTheirShortestText) {
  EXPECT_EQ(jsonFloat(0.1f).dump(), "0.1");
  // Nine digits are enough to give back this float. Widened to double first, it would be written
  // with a long tail of digits, 0.3333333432674408.
  EXPECT_EQ(jsonFloat(1.0f / 3.0f).dump(), "0.33333334");
  EXPECT_EQ(jsonFloat(-2.5f).dump(), "-2.5");
  // JSON has no way to write NaN or infinity, so both become null.
  EXPECT_EQ(jsonFloat(std::nanf("")).dump(), "null");
  EXPECT_EQ(jsonFloat(1.0f / 0.0f).dump(), "null");
}

TEST(StateDump, EngineFieldsOfEveryObjectInHierarchyOrder) {
  World world;
  world.setScreenSize(720, 1280);
  GameObject* root = world.createObject("root");
  root->transform().setLocalPosition({1, 2, 3});
  root->transform().setLocalScale({2, 2, 1});
  root->transform().setLocalRotationZ(90);
  GameObject* child = world.createObject("child", &root->transform());
  child->transform().setLocalPosition({1, 0, 0});
  child->setLayer(5);
  // An inactive object stays in the dump; only its two active flags change.
  child->setActive(false);
  auto tex = std::make_shared<Texture2D>(64, 32);
  child->addComponent<SpriteRenderer>()->setSprite(Sprite::fromTexture(tex));
  child->getComponent<SpriteRenderer>()->setColor({1, 0.5f, 0, 1});
  GameObject* label = world.createObject("label");
  label->addComponent<TextLabel>()->setText("Xin chào");
  world.runFrame(1.0f / 60);
  world.runFrame(1.0f / 60);

  const Json d = StateDump().build(world);
  EXPECT_EQ(d["frame"], 2);
  // Two frames ran, but the first starts the clock at 0, so only one step has passed.
  EXPECT_NEAR(d["time"].get<double>(), 1.0 / 60, 1e-6);
  EXPECT_EQ(d["screen"], Json({720, 1280}));
  EXPECT_TRUE(d["state"].is_object());
  ASSERT_EQ(d["objects"].size(), 3u);
  const Json& r = d["objects"][0];
  const Json& c = d["objects"][1];
  const Json& l = d["objects"][2];
  EXPECT_EQ(r["name"], "root");
  EXPECT_EQ(r["id"], root->id());
  EXPECT_TRUE(r["parent"].is_null());
  EXPECT_EQ(r["position"], Json({1, 2, 3}));
  EXPECT_EQ(r["rotation"], 90);
  EXPECT_EQ(r["localScale"], Json({2, 2, 1}));
  // Keys that depend on a component are left out when the object lacks it, not written as null.
  EXPECT_FALSE(r.contains("sprite"));
  EXPECT_FALSE(r.contains("text"));

  EXPECT_EQ(c["name"], "child");
  EXPECT_EQ(c["parent"], root->id());
  EXPECT_EQ(c["activeSelf"], false);
  EXPECT_EQ(c["activeInHierarchy"], false);
  EXPECT_EQ(c["layer"], 5);
  EXPECT_EQ(c["localPosition"], Json({1, 0, 0}));
  // Turned 90 degrees and doubled by the parent: one unit right becomes two units up.
  EXPECT_NEAR(c["position"][0].get<double>(), 1, 1e-5);
  EXPECT_NEAR(c["position"][1].get<double>(), 4, 1e-5);
  // The child's own scale is 1, so the product is the parent's scale.
  EXPECT_EQ(c["lossyScale"], Json({2, 2, 1}));
  // For a sprite made from a whole texture this is the size in pixels, 64 by 32.
  EXPECT_EQ(c["sprite"], Json({64, 32}));
  EXPECT_EQ(c["color"], Json({1, 0.5, 0, 1}));

  EXPECT_EQ(l["text"], "Xin chào");
  // The label's colour was never set, so this is its default, opaque black.
  EXPECT_EQ(l["color"], Json({0, 0, 0, 1}));
  // The dump keeps its keys in writing order.
  EXPECT_EQ(d.begin().key(), "frame");
  EXPECT_EQ(r.begin().key(), "id");
}

// Two cameras split the screen: a sprite is seen through the last camera that draws its
// layer, a collider-only object by its collider, a hidden object and one that no camera draws
// have no place on the screen.
TEST(StateDump, ShownObjectsTellWhereTheyAreOnTheScreenAndCamerasTheirView) {
  World world;
  world.setScreenSize(800, 400);
  // Makes a camera with its own part of the screen. The size is half the height of the view in
  // world units, the mask has one bit for each layer drawn, and the viewport is given in fractions
  // of the screen.
  auto camera = [&](const char* name, Vec3 at, float size, float depth, uint32_t mask, Rect vp) {
    GameObject* go = world.createObject(name);
    go->transform().setPosition(at);
    auto* c = go->addComponent<Camera>();
    c->setOrthographicSize(size);
    c->setDepth(depth);
    c->setCullingMask(mask);
    c->setViewport(vp);
    return c;
  };
  // Draws layer 0 only, from x = -2 to 2: the view is 4 units high on 400 pixels, and its half of
  // the screen is as wide as it is high.
  camera("left", {0, 0, -10}, 2, 0, 1u << 0, {0, 0, 0.5f, 1});
  // Half the screen, 100 pixels a unit, centred on (10, 0).
  camera("right", {10, 0, -10}, 2, 1, (1u << 0) | (1u << 3), {0.5f, 0, 0.5f, 1});
  GameObject* picture = world.createObject("picture");
  picture->transform().setPosition({10.5f, 1, 0});
  picture->addComponent<SpriteRenderer>()->setSprite(
      Sprite::fromTexture(std::make_shared<Texture2D>(100, 50)));  // 1 x 0.5 units
  GameObject* area = world.createObject("area");
  area->setLayer(3);
  area->transform().setPosition({9, -1, 0});
  area->addComponent<BoxCollider2D>()->setSize({0.4f, 0.2f});
  GameObject* hidden = world.createObject("hidden");
  // On a layer that both cameras draw, so being inactive is what keeps it off the screen.
  hidden->addComponent<BoxCollider2D>();
  hidden->setActive(false);
  GameObject* unseen = world.createObject("unseen");
  // Neither mask has bit 7, so no camera draws this active object.
  unseen->setLayer(7);
  unseen->addComponent<BoxCollider2D>();
  world.runFrame(1.0f / 60);

  const Json d = StateDump().build(world);
  // Finds an entry by name; the names in this scene are unique. An unknown name gives a null
  // value.
  auto entry = [&](const char* name) {
    for (const Json& o : d["objects"])
      if (o["name"] == name) return o;
    return Json();
  };
  const Json right = entry("right");
  EXPECT_EQ(right["orthographicSize"], 2);
  EXPECT_EQ(right["pixelRect"], Json({400, 0, 400, 400}));
  EXPECT_EQ(right["depth"], 1);
  EXPECT_FALSE(right.contains("screenRect"));
  EXPECT_EQ(entry("left")["pixelRect"], Json({0, 0, 400, 400}));
  // Both cameras draw layer 0, but right has the greater depth and counts as the last. Its centre
  // is at pixel (600, 200), so the sprite's centre (10.5, 1) lies at (650, 300). Half of 100 by 50
  // pixels off that gives the lower left corner, (600, 275).
  const Json p = entry("picture");
  ASSERT_TRUE(p.contains("screenRect"));
  for (int i = 0; i < 4; ++i)
    EXPECT_NEAR(p["screenRect"][i].get<double>(), (std::array{600.0, 275.0, 100.0, 50.0})[i], 1e-3)
        << i;
  EXPECT_FALSE(p.contains("colliderRect"));
  // The centre (9, -1) is one unit left of and below the camera's: (500, 100). The box is 40 by 20
  // pixels, so its corner is (480, 90).
  const Json a = entry("area");
  ASSERT_TRUE(a.contains("screenRect"));
  for (int i = 0; i < 4; ++i)
    EXPECT_NEAR(a["screenRect"][i].get<double>(), (std::array{480.0, 90.0, 40.0, 20.0})[i], 1e-3)
        << i;
  // Without a sprite the collider alone decides the place on the screen, so the two rectangles are
  // the same.
  EXPECT_EQ(a["colliderRect"], a["screenRect"]);
  EXPECT_FALSE(entry("hidden").contains("screenRect"));
  EXPECT_FALSE(entry("unseen").contains("screenRect"));
}

TEST(StateDump, AppFieldsComeAndGoWithTheirComponents) {
  World world;
  GameObject* hub = world.createObject("hub");
  auto* marker = hub->addComponent<Marker>();
  StateDump dump;
  int tool = 7;
  // The getter holds a reference and is called when the dump is built, so it reports the value of
  // that moment.
  dump.setField("tool", *marker, [&] { return Json(tool); });
  dump.setField("menuState", *marker, [] { return Json(0); });
  // Registered without an owner, so this field outlives the objects of the scene.
  dump.setField("host", [] { return Json("always"); });
  // Adds keys to the entries of single objects. The callback gets the object and its entry and
  // decides for itself whether to write.
  dump.setObjectFields("locked", *marker, [](const GameObject& go, Json& e) {
    if (go.name() == "hub") e["locked"] = true;
  });
  Json d = dump.build(world);
  EXPECT_EQ(d["state"]["tool"], 7);
  EXPECT_EQ(d["state"]["menuState"], 0);
  EXPECT_EQ(d["objects"][0]["locked"], true);

  // A new registration under the same key replaces the old one.
  tool = 3;
  dump.setField("tool", *marker, [&] { return Json(tool * 2); });
  // The old getter would give 3 here; 6 shows that the new one is in use.
  EXPECT_EQ(dump.build(world)["state"]["tool"], 6);

  world.destroy(hub);
  // The frame lets the destruction take effect before the next dump is built.
  world.runFrame(1.0f / 60);
  d = dump.build(world);
  EXPECT_FALSE(d["state"].contains("tool"));
  EXPECT_FALSE(d["state"].contains("menuState"));
  EXPECT_EQ(d["state"]["host"], "always");
  EXPECT_TRUE(d["objects"].empty());
}

TEST(StateDump, TextThatIsNotUtf8IsWrittenWithReplacementCharacters) {
  World world;
  // A Latin-1 name, a lone continuation byte and a sequence cut short.
  world.createObject("caf\xe9")->addComponent<TextLabel>()->setText("ok \x80 \xe3\x81");
  StateDump dump;
  dump.setField("dataDir", [] { return Json("/home/b\xf6rk/.local/share/Tarvik"); });
  world.runFrame(1.0f / 60);
  std::string text;
  // The JSON library throws by default when it writes a string that is not valid UTF-8. Here such
  // bytes must be replaced, so that one odd name cannot cost the whole dump.
  ASSERT_NO_THROW(text = dump.text(world));
  const Json back = Json::parse(text);
  EXPECT_EQ(back["objects"][0]["name"], "caf\uFFFD");
  // The two bytes of the cut-off sequence become a single replacement character, not one each.
  EXPECT_EQ(back["objects"][0]["text"], "ok \uFFFD \uFFFD");
  EXPECT_EQ(back["state"]["dataDir"], "/home/b\uFFFDrk/.local/share/Tarvik");
  EXPECT_EQ(text.back(), '\n');
}

}  // namespace
}  // namespace tv
