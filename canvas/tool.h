// The layer controller's tools. A layer stores autoSelect, or lockLayer while it is locked.
#pragma once

#include <cstdint>
#include <string_view>

namespace tarvik {

enum class Tool : int32_t {
  pick = 0,        // a press selects a layer; nothing moves
  move = 1,        // a drag moves the selection; presses keep the selection
  zoom = 2,        // the frame's edge handles resize the selection
  rotate = 3,      // the frame's rotation handle turns the selection
  scale = 4,       // no gesture
  lockLayer = 5,   // presses select; the selection cannot be moved, resized or turned
  erase = 6,       // no gesture; the eraser works on the selection
  autoSelect = 7,  // the normal mode: select, drag, resize and turn
};

// The member's name as written above ("autoSelect"), for the state dump and messages.
std::string_view toolName(Tool t);

}  // namespace tarvik
