/*
 * Turns command-line arguments into HostOptions or the first error met, and writes the help text.
 * parseHostOptions goes through the arguments once, taking each as a picture, the end-of-options
 * mark or an option. The helpers flag and value return an error text or nothing, and any error
 * ends the parse. Whether the named files and folders exist is not looked at here.
 */
#include "platform/host/host_options.h"

#include <charconv>

#include "platform/io/app_paths.h"

namespace tv {

namespace {

// The error text for --size repeats this limit as a literal, so the two change together.
constexpr int kMaxSide = 16384;

// The whole text must be a number: 1080px fails because parsing stops before its end, and a value
// too large for an int fails through ec. out may have been written even when the result is false.
bool parseSide(std::string_view s, int& out) {
  const auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size() && out >= 1 && out <= kMaxSide;
}

// Splits at the first x of either case, so 1080x1920 gives 1080 and 1920. In 1x2x3 the second side
// would be 2x3, which parseSide refuses, as it does an empty side.
bool parseSize(const std::string& v, int& w, int& h) {
  const size_t x = v.find_first_of("xX");
  if (x == std::string::npos) return false;
  return parseSide(std::string_view(v).substr(0, x), w) &&
         parseSide(std::string_view(v).substr(x + 1), h);
}

}  // namespace

// The headless size in this text repeats HeadlessHost's default width and height.
std::string usageText(const std::string& program) {
  return "usage: " + program +
         " [--headless] [--size WxH] [--script FILE] [--data-dir DIR]\n"
         "       [--pictures-dir DIR] [--resources DIR] [--system-language LOCALE]\n"
         "       [--dev-toolbar] [--camera-source FILE|DIR] [PICTURE]\n"
         "       " +
         program +
         " --help | --version\n"
         "\n"
         "  --headless                run without a window (fixed 1/60 s frames)\n"
         "  --size WxH                screen size in pixels (540x960 window, 1080x1920 headless)\n"
         "  --script FILE             run an automation script, then exit\n"
         "  --data-dir DIR            the app's private data folder\n"
         "  --pictures-dir DIR        the pictures folder (the album is made inside it)\n"
         "  --resources DIR           the generated resources folder\n"
         "  --system-language LOCALE  the language, as LANG gives it: ja, vi_VN.UTF-8\n"
         "  --dev-toolbar             show the developer tool bar\n"
         "  --camera-source PATH      a picture, or a folder of them, used as the camera\n"
         "  PICTURE                   a picture to start with\n"
         "  --help                    print this help and exit\n"
         "  --version                 print the version and exit\n";
}

ParsedOptions parseHostOptions(const std::vector<std::string>& args) {
  HostOptions o;
  bool positionalOnly = false;
  for (size_t i = 0; i < args.size(); ++i) {
    std::string arg = args[i];
    // A lone dash counts as a picture, and so does everything after the double dash, which lets a
    // picture's name begin with a dash.
    if (positionalOnly || arg.empty() || arg[0] != '-' || arg == "-") {
      if (!o.picture.empty()) return {std::nullopt, "more than one picture given: '" + arg + "'"};
      o.picture = arg;
      continue;
    }
    if (arg == "--") {
      positionalOnly = true;
      continue;
    }
    std::optional<std::string> inlineValue;
    // Only long options are split, and at the first equals sign, so --data-dir=/a=b keeps /a=b as
    // its value.
    if (const size_t eq = arg.find('='); eq != std::string::npos && arg.rfind("--", 0) == 0) {
      inlineValue = arg.substr(eq + 1);
      arg = arg.substr(0, eq);
    }
    // A switch is refused when it carries a value: --headless=1 is an error, not another way to
    // turn it on.
    auto flag = [&](bool& target) -> std::optional<std::string> {
      if (inlineValue) return arg + " takes no value";
      target = true;
      return std::nullopt;
    };
    auto value = [&](std::string& target) -> std::optional<std::string> {
      if (inlineValue) {
        target = *inlineValue;
      } else if (i + 1 < args.size()) {
        // Moves i past the value so that the loop does not read it again. The next argument is
        // taken whatever it looks like, even when it starts with a dash.
        target = args[++i];
      } else {
        return arg + " needs a value";
      }
      if (target.empty()) return arg + " needs a value";
      return std::nullopt;
    };
    std::optional<std::string> err;
    std::string v;
    // Help does not cut the parse short: a bad argument after it still gives an error.
    if (arg == "--help" || arg == "-h") {
      err = flag(o.help);
    } else if (arg == "--version") {
      err = flag(o.version);
    } else if (arg == "--headless") {
      err = flag(o.headless);
    } else if (arg == "--dev-toolbar") {
      err = flag(o.devToolbar);
    } else if (arg == "--size") {
      err = value(v);
      if (!err && !parseSize(v, o.width, o.height))
        err = "--size wants WxH with sides from 1 to 16384, not '" + v + "'";
    } else if (arg == "--script") {
      err = value(o.script);
    } else if (arg == "--data-dir") {
      err = value(o.dataDir);
    } else if (arg == "--pictures-dir") {
      err = value(o.picturesDir);
    } else if (arg == "--resources") {
      err = value(o.resourcesDir);
    } else if (arg == "--camera-source") {
      err = value(o.cameraSource);
    } else if (arg == "--system-language") {
      // The same forms as LANG, and the same language taken from them.
      err = value(v);
      if (!err && !isLocaleName(v))
        err = "--system-language wants a locale such as 'ja', 'vi_VN.UTF-8' or 'en.UTF-8', not '" +
              v + "'";
      // Stores the language drawn from the locale rather than the text as given.
      if (!err) o.systemLanguage = languageOfLocale(v);
    } else {
      err = "unknown option '" + arg + "'";
    }
    if (err) return {std::nullopt, *err};
  }
  return {o, {}};
}

}  // namespace tv
