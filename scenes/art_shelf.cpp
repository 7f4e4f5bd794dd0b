/*
 * Keeps painted textures in a map keyed by a name and a list of numbers, so that an equal request
 * gets the same texture back. The wrappers flatten their arguments into that key and pass get a
 * lambda that paints on a miss. sweep belongs after a build, once the new objects hold their
 * textures; run earlier, it would drop pictures about to be asked for again.
 */
#include "scenes/art_shelf.h"

#include <initializer_list>

#include "platform/scene/world.h"
#include "scenes/scene_art.h"

namespace tarvik::art {

namespace {

void append(std::vector<float>& to, tv::Color c) {
  to.insert(to.end(), {c.r, c.g, c.b, c.a});
}

// The plain numbers come first, then four floats for each colour: a plate's key has 4 + 2 * 4 =
// 12. A painter argument left out of the key would make two different looks share one picture.
std::vector<float> values(std::initializer_list<float> numbers,
                          std::initializer_list<tv::Color> colours) {
  std::vector<float> out(numbers);
  for (const tv::Color& c : colours) append(out, c);
  return out;
}

}  // namespace

tv::TexturePtr Shelf::get(const std::string& what, std::vector<float> values,
                          const std::function<tv::TexturePtr()>& paint) {
  // On a miss the lookup itself adds an empty entry, which paint then fills through the reference.
  tv::TexturePtr& kept = kept_[{what, std::move(values)}];
  if (!kept) kept = paint();
  return kept;
}

tv::TexturePtr Shelf::plate(tv::Vec2 size, float radius, tv::Color fill, float rimWidth,
                            tv::Color rimColour) {
  return get("plate", values({size.x, size.y, radius, rimWidth}, {fill, rimColour}),
             [&] { return art::plate(size, radius, fill, rimWidth, rimColour); });
}

tv::TexturePtr Shelf::raisedPlate(tv::Vec2 size, float radius, tv::Color fill, float margin) {
  return get("raisedPlate", values({size.x, size.y, radius, margin}, {fill}),
             [&] { return art::raisedPlate(size, radius, fill, margin); });
}

tv::TexturePtr Shelf::disc(float diameter, tv::Color fill, float rimWidth, tv::Color rimColour) {
  // A disc is a square plate with the radius at half its side, so it shares the entry of an equal
  // plate: diameter 0.42 asks for 0.42 by 0.42 with radius 0.21.
  return plate({diameter, diameter}, diameter * 0.5f, fill, rimWidth, rimColour);
}

tv::SpritePtr Shelf::backdrop(tv::Vec2 size, tv::Color bottom, tv::Color top, tv::Color glow,
                              tv::Vec2 glowAt, float glowRadius) {
  const tv::TexturePtr t =
      get("backdrop", values({size.x, size.y, glowAt.x, glowAt.y, glowRadius}, {bottom, top, glow}),
          [&] { return art::backdrop(size, bottom, top, glow, glowAt, glowRadius)->texture(); });
  return tv::Sprite::fromTexture(t, kBackdropPpu);
}

tv::TexturePtr Shelf::solid(tv::Color c) {
  return get("solid", values({}, {c}), [&] { return art::solid(c); });
}

void Shelf::sweep() {
  // A count of 1 is the map's own reference.
  std::erase_if(kept_, [](const auto& entry) { return entry.second.use_count() == 1; });
}

Shelf& shelf(tv::World& world) {
  return world.kept<Shelf>();
}

}  // namespace tarvik::art
