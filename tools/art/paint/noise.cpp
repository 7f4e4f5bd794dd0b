#include "tools/art/paint/noise.h"

#include <cmath>

namespace tarvik::art {

uint64_t Rng::next() {
  // splitmix64
  uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  return z ^ (z >> 31);
}

float Rng::uniform() {
  return static_cast<float>(next() >> 40) * (1.0f / 16777216.0f);
}

int Rng::integer(int lo, int hi) {
  if (hi <= lo) return lo;
  const uint64_t span = static_cast<uint64_t>(hi - lo) + 1;
  return lo + static_cast<int>(next() % span);
}

namespace {

uint32_t mixBits(uint32_t h) {
  h ^= h >> 16;
  h *= 0x7feb352du;
  h ^= h >> 15;
  h *= 0x846ca68bu;
  h ^= h >> 16;
  return h;
}

uint32_t hashCell(int x, int y, uint32_t seed) {
  return mixBits(static_cast<uint32_t>(x) * 0x8da6b343u ^ static_cast<uint32_t>(y) * 0xd8163841u ^
                 seed * 0xcb1ab31fu);
}

// floor() for the noise's lattice, in integers (the coordinates stay far inside int range).
inline int lattice(float v) {
  const int i = static_cast<int>(v);
  return i - (v < static_cast<float>(i));
}

float fade(float t) {
  return t * t * t * (t * (t * 6 - 15) + 10);
}

// Unit gradients at 64 evenly spaced angles; a lattice point's hash picks one.
struct Gradients {
  float x[64], y[64];
  Gradients() {
    for (int i = 0; i < 64; ++i) {
      const float a = static_cast<float>(i) * (2.0f * tv::kPi / 64.0f);
      x[i] = std::cos(a);
      y[i] = std::sin(a);
    }
  }
};

const Gradients kGradients;

// The gradient of the lattice point whose unmixed hash is `cell`, dotted with (fx, fy). One
// multiply and shift mix the cell's bits well enough for the top six that pick it.
float gradDot(uint32_t cell, float fx, float fy) {
  uint32_t h = cell ^ (cell >> 15);
  h *= 0x2c1b3c6du;
  h ^= h >> 12;
  h >>= 26;
  return kGradients.x[h] * fx + kGradients.y[h] * fy;
}

}  // namespace

float hash2(int x, int y, uint32_t seed) {
  return static_cast<float>(hashCell(x, y, seed) >> 8) * (1.0f / 16777216.0f);
}

float gradientNoise(tv::Vec2 p, uint32_t seed) {
  const int x0 = lattice(p.x), y0 = lattice(p.y);
  const float fx = p.x - static_cast<float>(x0), fy = p.y - static_cast<float>(y0);
  const float u = fade(fx), v = fade(fy);
  // The corners' hashes as hashCell makes them, sharing the products along each axis.
  const uint32_t hx0 = static_cast<uint32_t>(x0) * 0x8da6b343u, hx1 = hx0 + 0x8da6b343u;
  const uint32_t s = seed * 0xcb1ab31fu;
  const uint32_t hy0 = static_cast<uint32_t>(y0) * 0xd8163841u ^ s;
  const uint32_t hy1 = (static_cast<uint32_t>(y0) + 1u) * 0xd8163841u ^ s;
  const float n00 = gradDot(hx0 ^ hy0, fx, fy);
  const float n10 = gradDot(hx1 ^ hy0, fx - 1, fy);
  const float n01 = gradDot(hx0 ^ hy1, fx, fy - 1);
  const float n11 = gradDot(hx1 ^ hy1, fx - 1, fy - 1);
  const float nx0 = n00 + (n10 - n00) * u, nx1 = n01 + (n11 - n01) * u;
  return 1.4142f * (nx0 + (nx1 - nx0) * v);
}

float fbm(tv::Vec2 p, uint32_t seed, int octaves) {
  float sum = 0, weight = 0.5f, norm = 0;
  for (int i = 0; i < octaves; ++i) {
    sum += weight * gradientNoise(p, seed + static_cast<uint32_t>(i) * 101u);
    norm += weight;
    p = {p.x * 2.03f + 17.1f, p.y * 2.03f - 9.7f};
    weight *= 0.5f;
  }
  return sum / norm;
}

CellDistance cellNoise(tv::Vec2 p, uint32_t seed) {
  const int cx = lattice(p.x), cy = lattice(p.y);
  CellDistance out{1e9f, 1e9f, 0};
  for (int j = -1; j <= 1; ++j) {
    for (int i = -1; i <= 1; ++i) {
      const int x = cx + i, y = cy + j;
      const uint32_t h = hashCell(x, y, seed);
      const float px = static_cast<float>(x) + static_cast<float>(h & 0xffff) / 65536.0f;
      const float py = static_cast<float>(y) + static_cast<float>(h >> 16) / 65536.0f;
      const float dx = p.x - px, dy = p.y - py;
      const float d = dx * dx + dy * dy;  // squared until the end
      if (d < out.nearest) {
        out.second = out.nearest;
        out.nearest = d;
        out.cell = h;
      } else if (d < out.second) {
        out.second = d;
      }
    }
  }
  out.nearest = std::sqrt(out.nearest);
  out.second = std::sqrt(out.second);
  return out;
}

}  // namespace tarvik::art
