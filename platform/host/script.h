// Automation scripts: one command a line, "#" starts a comment (at the start of a line or
// after a space), blank lines are skipped.
//
//   frames N            run N frames
//   wait S              run frames until S seconds of game time have passed
//   down X Y | move X Y | up      the primary pointer in screen pixels (origin lower left)
//   wdown X Y | wmove X Y         the same at a world point seen through `cameraMain`
//   press NAME [K] | tap NAME [K] down (tap: down, then up) on the K-th active object NAME
//   touches N           the number of touches reported from now on
//   key NAME            a key goes down (one frame): escape, enter, delete, backspace, left,
//                       right, up, down, tab, space or a letter, after ctrl+ and shift+
//                       (key ctrl+z, key shift+tab)
//   wheel [ctrl] DX DY [X Y]      one turn of the wheel at (X, Y) or the pointer (one frame)
//   pick PATH | pick cancel       answers the open gallery pick in the next frame
//   dump FILE           writes the state as JSON (no frame)
//   shot FILE           draws the current frame and writes it as PNG (no time passes)
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/core/math.h"
#include "platform/scene/input_state.h"

namespace tv {

struct ScriptCommand {
  enum class Kind {
    frames,
    wait,
    down,
    move,
    up,
    wdown,
    wmove,
    press,
    tap,
    touches,
    key,
    wheel,
    pick,
    dump,
    shot
  };
  Kind kind = Kind::frames;
  int line = 0;           // 1-based
  long count = 0;         // frames, touches, the K of press/tap
  double seconds = 0;     // wait
  Vec2 point;             // down/move/wdown/wmove, wheel's point
  KeyPress keyPress;      // key
  Vec2 wheel;             // wheel's turn
  bool hasPoint = false;  // wheel: at point rather than the pointer
  bool ctrl = false;      // wheel: with Ctrl held
  std::string text;       // object name, key name, file path; "" for pick cancel
};

struct ScriptError {
  int line = 0;
  std::string message;
  // "line N: message"
  std::string describe() const;
};

using ParsedScript = std::variant<std::vector<ScriptCommand>, ScriptError>;

// A key's name as scripts write it ("ctrl+shift+z", "delete", "left"), or none.
std::optional<KeyPress> parseKeyName(std::string_view name);

// Checks every line before anything runs: the first bad line is the error. A byte-order
// mark at the start is skipped.
ParsedScript parseScript(std::string_view text);

// A piece of a script as an error message shows it: control bytes written as \xNN and
// anything past maxBytes cut off with "…", so a message stays one short line whatever
// the script holds.
std::string printable(std::string_view text, size_t maxBytes = 60);

}  // namespace tv
