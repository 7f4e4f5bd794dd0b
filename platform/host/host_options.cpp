#include "platform/host/host_options.h"

#include <charconv>

namespace tv {

namespace {

constexpr int kMaxSide = 16384;

bool parseSide(std::string_view s, int& out) {
  const auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size() && out >= 1 && out <= kMaxSide;
}

bool parseSize(const std::string& v, int& w, int& h) {
  const size_t x = v.find_first_of("xX");
  if (x == std::string::npos) return false;
  return parseSide(std::string_view(v).substr(0, x), w) &&
         parseSide(std::string_view(v).substr(x + 1), h);
}

bool parseSeed(const std::string& v, uint64_t& out) {
  const auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), out);
  return !v.empty() && ec == std::errc() && p == v.data() + v.size();
}

// A language code such as "ja", "vi_VN" or "pt-BR".
bool isLanguageCode(const std::string& v) {
  if (v.size() < 2 || v.size() > 16) return false;
  for (char c : v) {
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (!letter && c != '_' && c != '-') return false;
  }
  return true;
}

}  // namespace

std::string usageText(const std::string& program) {
  return "usage: " + program +
         " [--headless] [--size WxH] [--script FILE] [--data-dir DIR]\n"
         "       [--pictures-dir DIR] [--resources DIR] [--system-language CODE] [--seed N]\n"
         "       [--dev-toolbar] [--camera-source FILE|DIR] [PICTURE]\n"
         "\n"
         "  --headless              run without a window (fixed 1/60 s frames)\n"
         "  --size WxH              screen size in pixels (window: 540x960, headless: 1080x1920)\n"
         "  --script FILE           run an automation script, then exit\n"
         "  --data-dir DIR          the app's private data folder\n"
         "  --pictures-dir DIR      the pictures folder (the album is made inside it)\n"
         "  --resources DIR         the generated resources folder\n"
         "  --system-language CODE  the system language, e.g. vi, en, ja, id\n"
         "  --seed N                seed for anything random\n"
         "  --dev-toolbar           show the developer tool bar\n"
         "  --camera-source PATH    a picture or a folder of pictures to use as the camera\n"
         "  PICTURE                 a picture to start with\n";
}

ParsedOptions parseHostOptions(const std::vector<std::string>& args) {
  HostOptions o;
  bool positionalOnly = false;
  for (size_t i = 0; i < args.size(); ++i) {
    std::string arg = args[i];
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
    if (const size_t eq = arg.find('='); eq != std::string::npos && arg.rfind("--", 0) == 0) {
      inlineValue = arg.substr(eq + 1);
      arg = arg.substr(0, eq);
    }
    auto flag = [&](bool& target) -> std::optional<std::string> {
      if (inlineValue) return arg + " takes no value";
      target = true;
      return std::nullopt;
    };
    auto value = [&](std::string& target) -> std::optional<std::string> {
      if (inlineValue) {
        target = *inlineValue;
      } else if (i + 1 < args.size()) {
        target = args[++i];
      } else {
        return arg + " needs a value";
      }
      if (target.empty()) return arg + " needs a value";
      return std::nullopt;
    };
    std::optional<std::string> err;
    std::string v;
    if (arg == "--help" || arg == "-h") {
      err = flag(o.help);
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
      err = value(o.systemLanguage);
      if (!err && !isLanguageCode(o.systemLanguage))
        err = "--system-language wants a language code such as 'vi' or 'ja', not '" +
              o.systemLanguage + "'";
    } else if (arg == "--seed") {
      err = value(v);
      uint64_t seed = 0;
      if (!err && !parseSeed(v, seed)) err = "--seed wants a whole number, not '" + v + "'";
      if (!err) o.seed = seed;
    } else {
      err = "unknown option '" + arg + "'";
    }
    if (err) return {std::nullopt, *err};
  }
  return {o, {}};
}

}  // namespace tv
