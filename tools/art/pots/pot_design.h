// What makes one bonsai pot: its form, proportions, feet, decoration and surface.
#pragma once

#include "tools/art/surfaces/glaze.h"

namespace tarvik::art {

enum class PotForm {
  round,    // body of revolution: oval, round, bowl, drum, tall round
  box,      // rectangular or square, seen from the front
  faceted,  // regular polygon in plan (hexagon, octagon, corner-on square)
};

enum class PotFeet { none, block, cloud, ring };

struct PotDesign {
  PotForm form = PotForm::round;
  float width = 900;       // across the rim
  float height = 240;      // rim to base, without feet
  float depth = 1.0f;      // front-to-back size as a share of the width (oval < 1)
  float taper = 0.85f;     // base width as a share of the rim width
  float belly = 0.0f;      // > 0 swells the sides outward (drum), < 0 pinches them
  float round = 0.0f;      // > 0 rounds the lower body into a bowl
  float lip = 0.1f;        // rim band height as a share of the height
  float lipOut = 0.015f;   // how far the rim band stands out, share of the width
  float elevation = 0.2f;  // how much of the top the viewer sees (0 side on .. 1 above)
  int sides = 6;           // faceted: number of sides
  float turn = 0;          // faceted: plan rotation in degrees (0 = a face to the front)
  PotFeet feet = PotFeet::block;
  float footHeight = 0.12f;  // share of the height
  int grooves = 0;           // incised rings around the body
  bool studs = false;        // rows of nail heads (drum pots)
  bool band = false;         // a raised band below the rim
  bool panel = false;        // box: a sunken panel on the front
  Glaze glaze;
};

}  // namespace tarvik::art
