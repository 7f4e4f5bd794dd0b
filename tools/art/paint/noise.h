// Deterministic randomness for the art: a seeded generator and smooth 2D noise, identical on
// every build and machine (no standard-library distributions).
#pragma once

#include <cstdint>

#include "platform/core/math.h"

namespace tarvik::art {

class Rng {
 public:
  explicit Rng(uint64_t seed) : state_(seed) {}
  uint64_t next();
  // Uniform in [0, 1).
  float uniform();
  // Uniform in [lo, hi).
  float range(float lo, float hi) { return lo + (hi - lo) * uniform(); }
  // Uniform integer in [lo, hi].
  int integer(int lo, int hi);
  bool chance(float p) { return uniform() < p; }

 private:
  uint64_t state_;
};

// Hash of a lattice point to [0, 1).
float hash2(int x, int y, uint32_t seed);
// Gradient noise in about [-1, 1], smooth, period 1 lattice.
float gradientNoise(tv::Vec2 p, uint32_t seed);
// Sum of `octaves` noise layers, each twice the frequency and half the weight; ~[-1, 1].
float fbm(tv::Vec2 p, uint32_t seed, int octaves = 4);
// Distances to the nearest and second-nearest feature point of a jittered lattice.
struct CellDistance {
  float nearest, second;
  uint32_t cell;  // hash of the nearest point's cell
};
CellDistance cellNoise(tv::Vec2 p, uint32_t seed);

}  // namespace tarvik::art
