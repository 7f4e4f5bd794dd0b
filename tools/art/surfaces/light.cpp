#include "tools/art/surfaces/light.h"

#include "tools/art/paint/paint.h"

namespace tarvik::art {

tv::Color lit(tv::Color albedo, Normal n, float gloss) {
  const tv::Color c = shade(albedo, 0.42f + 0.7f * facingLight(n));
  // Powers of nh by squaring: the 4th, 12th and 70th.
  const float nh = towardsHighlight(n);
  const float n2 = nh * nh, n4 = n2 * n2, n8 = n4 * n4, n16 = n8 * n8, n64 = n16 * n16 * n16 * n16;
  const float specular = gloss * (0.8f * n64 * n4 * n2 + 0.22f * n8 * n4);
  const float rough = 0.22f * (1 - gloss) * n4;
  return mix(c, tv::Color::white(), std::clamp(specular + rough, 0.0f, 1.0f));
}

}  // namespace tarvik::art
