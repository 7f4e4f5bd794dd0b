/*
 * Turns a tool into its name; a number that matches no enumerator, such as one cast from stored
 * data, passes the switch and gives "unknown".
 */
#include "canvas/tool.h"

namespace tarvik {

std::string_view toolName(Tool t) {
  switch (t) {
    case Tool::pick:
      return "pick";
    case Tool::move:
      return "move";
    case Tool::zoom:
      return "zoom";
    case Tool::rotate:
      return "rotate";
    case Tool::scale:
      return "scale";
    case Tool::lockLayer:
      return "lockLayer";
    case Tool::erase:
      return "erase";
    case Tool::autoSelect:
      return "autoSelect";
  }
  return "unknown";
}

}  // namespace tarvik
