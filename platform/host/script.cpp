/*
 * Turns script text into a list of commands, or into the first error with its line number.
 * parseScript cuts the text into lines, strips comments, finds the command word in kCommands and
 * lets parseArgs check the arguments and fill in the command. The helpers pass views into the
 * script text, and what a command keeps is copied into it, so the result does not depend on the
 * text afterwards. Pieces of the script quoted in messages go through printable.
 */
#include "platform/host/script.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

namespace tv {

std::string ScriptError::describe() const {
  // Pieces of the script in the message are already cut short; the whole is escaped once
  // more for what other callers put in it (paths, object names).
  return "line " + std::to_string(line) + ": " + printable(message, 4096);
}

std::string printable(std::string_view text, size_t maxBytes) {
  std::string out;
  const bool cut = text.size() > maxBytes;
  if (cut) {
    // The cut comes before the escaping, so maxBytes limits the bytes taken from the text, not the
    // length of the result: a control byte grows to four characters and the ellipsis is added on
    // top.
    text = text.substr(0, maxBytes);
    // Not in the middle of a UTF-8 sequence.
    while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xc0) == 0x80)
      text.remove_suffix(1);
    // The loop has removed the continuation bytes, so a lead byte left at the end has lost its
    // sequence and must go too. A character that ends exactly at the limit is dropped the same
    // way.
    if (!text.empty() && static_cast<unsigned char>(text.back()) >= 0xc0) text.remove_suffix(1);
  }
  for (const char ch : text) {
    // Where char is signed, bytes of UTF-8 sequences are negative and would pass the test for
    // control bytes below without this cast.
    const auto c = static_cast<unsigned char>(ch);
    if (c < 0x20 || c == 0x7f) {
      constexpr char kHex[] = "0123456789abcdef";
      out += "\\x";
      // High half first: byte 0x1b gives 1 and then b, written as \x1b.
      out += kHex[c >> 4];
      out += kHex[c & 15];
    } else {
      out += ch;
    }
  }
  if (cut) out += "\u2026";
  return out;
}

namespace {

using Kind = ScriptCommand::Kind;

// The line without its comment and without surrounding white space.
std::string_view stripComment(std::string_view line) {
  // A # inside a word is kept, so "shot a#1.png" names the file a#1.png, while "shot a #1.png"
  // ends after a.
  for (size_t i = 0; i < line.size(); ++i)
    if (line[i] == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t')) {
      line = line.substr(0, i);
      break;
    }
  // Trimming \r as well lets scripts with CRLF line ends parse like others.
  const size_t b = line.find_first_not_of(" \t\r");
  if (b == std::string_view::npos) return {};
  const size_t e = line.find_last_not_of(" \t\r");
  return line.substr(b, e - b + 1);
}

// Splits at runs of spaces and tabs. The pieces are views into s and must not outlive the script
// text.
std::vector<std::string_view> words(std::string_view s) {
  std::vector<std::string_view> out;
  size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    size_t j = i;
    while (j < s.size() && s[j] != ' ' && s[j] != '\t') ++j;
    if (j > i) out.push_back(s.substr(i, j - i));
    i = j;
  }
  return out;
}

// What follows the command word, as one piece (a path may hold spaces).
std::string_view restAfterWord(std::string_view s) {
  size_t i = s.find_first_of(" \t");
  if (i == std::string_view::npos) return {};
  i = s.find_first_not_of(" \t", i);
  return i == std::string_view::npos ? std::string_view{} : s.substr(i);
}

// Gives none for a negative number, one above max, one too large for long, or one with anything
// after the digits, such as "12x".
std::optional<long> wholeNumber(std::string_view w, long max) {
  long v = 0;
  const auto [p, ec] = std::from_chars(w.data(), w.data() + w.size(), v);
  if (ec != std::errc() || p != w.data() + w.size() || v < 0 || v > max) return std::nullopt;
  return v;
}

std::optional<double> realNumber(std::string_view w) {
  double v = 0;
  const auto [p, ec] = std::from_chars(w.data(), w.data() + w.size(), v);
  // from_chars also reads "inf" and "nan", which must not reach times or positions.
  if (ec != std::errc() || p != w.data() + w.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

// A coordinate: finite as a float too (1e39 is a double but not a float).
std::optional<float> floatNumber(std::string_view w) {
  const auto v = realNumber(w);
  if (!v || std::fabs(*v) > std::numeric_limits<float>::max()) return std::nullopt;
  return static_cast<float>(*v);
}

// A piece of the script, quoted for a message.
std::string quoted(std::string_view word) {
  return "'" + printable(word) + "'";
}

struct CommandForm {
  std::string_view word;
  Kind kind;
};
// parseScript looks the command word up here. A new command needs a row, a case in parseArgs and a
// case in ScriptRunner::execute.
constexpr CommandForm kCommands[] = {
    {"frames", Kind::frames},   {"wait", Kind::wait},   {"down", Kind::down},
    {"move", Kind::move},       {"up", Kind::up},       {"wdown", Kind::wdown},
    {"wmove", Kind::wmove},     {"press", Kind::press}, {"tap", Kind::tap},
    {"touches", Kind::touches}, {"key", Kind::key},     {"wheel", Kind::wheel},
    {"pick", Kind::pick},       {"dump", Kind::dump},   {"shot", Kind::shot},
};

// Frames and waits are bounded so that a typo cannot hang a run for days.
constexpr long kMaxFrames = 1'000'000;
// The limits for frames, wait and touches are also written out in the messages of parseArgs, so a
// change here must be made there too.
constexpr double kMaxWait = 3600;
constexpr long kMaxTouches = 10;
constexpr long kMaxIndex = 1'000'000;

// Returns the error message, or nullopt when the line is good. It fills only the fields the kind
// uses. w must hold at least the command word, or the subtraction for argc would wrap around.
std::optional<std::string> parseArgs(ScriptCommand& c, std::string_view line,
                                     const std::vector<std::string_view>& w) {
  const auto argc = w.size() - 1;
  auto expect = [&](size_t n, const char* usage) -> std::optional<std::string> {
    if (argc != n) return std::string("usage: ") + usage;
    return std::nullopt;
  };
  switch (c.kind) {
    case Kind::frames:
      if (auto e = expect(1, "frames N")) return e;
      if (auto n = wholeNumber(w[1], kMaxFrames)) {
        c.count = *n;
        return std::nullopt;
      }
      return "frames: " + quoted(w[1]) + " is not a whole number from 0 to 1000000";
    case Kind::wait:
      if (auto e = expect(1, "wait SECONDS")) return e;
      if (auto s = realNumber(w[1]); s && *s >= 0 && *s <= kMaxWait) {
        c.seconds = *s;
        return std::nullopt;
      }
      return "wait: " + quoted(w[1]) + " is not a number of seconds from 0 to 3600";
    case Kind::down:
    case Kind::move:
    case Kind::wdown:
    case Kind::wmove: {
      if (auto e = expect(2, "down|move|wdown|wmove X Y")) return e;
      auto x = floatNumber(w[1]);
      auto y = floatNumber(w[2]);
      // Names the first coordinate that fails: "down 5 a" quotes a, because x was read and index 2
      // is chosen.
      if (!x || !y)
        return std::string(w[0]) + ": " + quoted(w[x ? 2 : 1]) +
               " is not a number (within the range of a float)";
      c.point = {*x, *y};
      return std::nullopt;
    }
    case Kind::up:
      return expect(0, "up");
    case Kind::press:
    case Kind::tap:
      // NAME is a single word here, so "tap Play Button" takes Button as the index and is refused.
      if (argc < 1 || argc > 2) return std::string("usage: ") + std::string(w[0]) + " NAME [K]";
      c.text = std::string(w[1]);
      if (argc == 2) {
        // K counts from 0, and without it count stays 0, so "tap Item" and "tap Item 0" mean the
        // same object.
        auto k = wholeNumber(w[2], kMaxIndex);
        if (!k) return std::string(w[0]) + ": " + quoted(w[2]) + " is not an index (0, 1, ...)";
        c.count = *k;
      }
      return std::nullopt;
    case Kind::touches:
      if (auto e = expect(1, "touches N")) return e;
      if (auto n = wholeNumber(w[1], kMaxTouches)) {
        c.count = *n;
        return std::nullopt;
      }
      return "touches: " + quoted(w[1]) + " is not a number of touches from 0 to 10";
    case Kind::key: {
      if (auto e = expect(1, "key NAME")) return e;
      const std::optional<KeyPress> k = parseKeyName(w[1]);
      if (!k)
        return "key: unknown key " + quoted(w[1]) +
               " (known: escape, enter, delete, backspace, left, right, up, down, tab, space, a to "
               "z, "
               "after ctrl+ or shift+)";
      c.keyPress = *k;
      c.text = std::string(w[1]);
      return std::nullopt;
    }
    case Kind::wheel: {
      size_t at = 1;
      if (argc >= 1 && w[1] == "ctrl") {
        c.ctrl = true;
        ++at;
      }
      // For "wheel ctrl 0 1" there are four words and at is 2, which leaves two numbers. Three
      // numbers are refused, as a point needs both coordinates.
      const size_t numbers = w.size() - at;
      if (numbers != 2 && numbers != 4) return std::string("usage: wheel [ctrl] DX DY [X Y]");
      float v[4] = {};
      for (size_t i = 0; i < numbers; ++i) {
        const auto n = floatNumber(w[at + i]);
        if (!n)
          return "wheel: " + quoted(w[at + i]) + " is not a number (within the range of a float)";
        v[i] = *n;
      }
      c.wheel = {v[0], v[1]};
      // Without a point v[2] and v[3] are still zero, so hasPoint is what tells the runner that
      // (0, 0) was not asked for.
      c.hasPoint = numbers == 4;
      c.point = {v[2], v[3]};
      return std::nullopt;
    }
    case Kind::pick: {
      const std::string_view rest = restAfterWord(line);
      if (rest.empty()) return "usage: pick PATH | pick cancel";
      // The empty text stands for cancel, so a picture whose path is just "cancel" has to be
      // written another way, such as ./cancel.
      c.text = rest == "cancel" ? std::string() : std::string(rest);
      return std::nullopt;
    }
    case Kind::dump:
    case Kind::shot: {
      const std::string_view rest = restAfterWord(line);
      if (rest.empty()) return std::string("usage: ") + std::string(w[0]) + " FILE";
      c.text = std::string(rest);
      return std::nullopt;
    }
  }
  return "unhandled command";
}

}  // namespace

std::optional<KeyPress> parseKeyName(std::string_view name) {
  KeyPress k;
  // Modifiers first, each once, then the key itself.
  for (size_t plus = name.find('+'); plus != std::string_view::npos; plus = name.find('+')) {
    // "ctrl+shift+z" loses "ctrl+", then "shift+", and leaves "z". The modifiers may come in
    // either order, but a repeated or unknown one ends in none.
    const std::string_view mod = name.substr(0, plus);
    if (mod == "ctrl" && !k.ctrl)
      k.ctrl = true;
    else if (mod == "shift" && !k.shift)
      k.shift = true;
    else
      return std::nullopt;
    name.remove_prefix(plus + 1);
  }
  struct Named {
    std::string_view name;
    Key key;
  };
  static constexpr Named kNamed[] = {
      {"escape", Key::escape}, {"enter", Key::enter}, {"backspace", Key::backspace},
      {"delete", Key::del},    {"left", Key::left},   {"right", Key::right},
      {"up", Key::up},         {"down", Key::down},   {"tab", Key::tab},
      {"space", Key::space},
  };
  for (const Named& n : kNamed)
    if (n.name == name) k.key = n.key;
  // Only lower-case letters count; a capital is written with shift+.
  if (name.size() == 1 && name[0] >= 'a' && name[0] <= 'z') k.key = letterKey(name[0]);
  // Both an unknown name and a bare "ctrl+", which leaves an empty name, end here with no key set.
  if (k.key == Key::none) return std::nullopt;
  return k;
}

ParsedScript parseScript(std::string_view text) {
  // Editors on some systems start UTF-8 files with a byte-order mark.
  constexpr std::string_view kBom = "\xEF\xBB\xBF";
  if (text.substr(0, kBom.size()) == kBom) text.remove_prefix(kBom.size());
  std::vector<ScriptCommand> out;
  int lineNo = 0;
  size_t pos = 0;
  // pos may equal the size, which reads one last empty line after a final newline. Without a final
  // newline, end + 1 passes the size and the loop stops. An empty script gives an empty list, not
  // an error.
  while (pos <= text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view raw = text.substr(pos, end - pos);
    pos = end + 1;
    // Counted before blank lines are skipped, so that errors name the line an editor shows.
    ++lineNo;
    const std::string_view line = stripComment(raw);
    if (line.empty()) continue;
    // The line is trimmed and not empty, so there is at least one word and w[0] exists.
    const std::vector<std::string_view> w = words(line);
    ScriptCommand c;
    c.line = lineNo;
    bool known = false;
    for (const CommandForm& s : kCommands)
      if (s.word == w[0]) {
        c.kind = s.kind;
        known = true;
      }
    if (!known) return ScriptError{lineNo, "unknown command " + quoted(w[0])};
    if (auto err = parseArgs(c, line, w)) return ScriptError{lineNo, *err};
    out.push_back(std::move(c));
  }
  return out;
}

}  // namespace tv
