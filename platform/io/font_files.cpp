/*
 * Asks fontconfig for the closest font to a family and weight, and accepts the answer only if it
 * carries the family asked for; otherwise the caller's fallback is returned whole. One session
 * spans every lookup of a public call, so findFontPaths starts fontconfig once for its five
 * lookups and shuts it down on return. The patterns live inside lookUp, so they are destroyed
 * before the session ends.
 */
#include "platform/io/font_files.h"

#include <fontconfig/fontconfig.h>

#include <memory>

#include "platform/core/log.h"

namespace tv {

namespace {

struct PatternFree {
  void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using Pattern = std::unique_ptr<FcPattern, PatternFree>;

// Same family, ignoring case, as fontconfig compares names.
bool sameFamily(const FcChar8* a, const std::string& b) {
  return FcStrCmpIgnoreCase(a, reinterpret_cast<const FcChar8*>(b.c_str())) == 0;
}

// Nothing else in the process uses fontconfig: its configuration lives only while files are
// looked up, rather than staying allocated until exit.
class FontConfigSession {
 public:
  FontConfigSession() : ready_(FcInit()) {
    if (!ready_) logError("fonts: fontconfig cannot start; using the packages' files");
  }
  ~FontConfigSession() {
    // FcFini is paired only with a successful FcInit.
    if (ready_) FcFini();
  }
  FontConfigSession(const FontConfigSession&) = delete;
  FontConfigSession& operator=(const FontConfigSession&) = delete;
  bool ready() const { return ready_; }

 private:
  bool ready_;
};

FontFile lookUp(const FontConfigSession& session, const std::string& family, bool bold,
                const FontFile& fallback) {
  if (!session.ready()) return fallback;
  Pattern pattern(FcPatternCreate());
  if (!pattern) return fallback;
  FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddInteger(pattern.get(), FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern.get(), FC_SLANT, FC_SLANT_ROMAN);
  // Applies the configuration's rules and then fills in unset properties; FcFontMatch expects both
  // steps to have been done on the pattern.
  FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
  FcDefaultSubstitute(pattern.get());
  FcResult result = FcResultNoMatch;
  Pattern match(FcFontMatch(nullptr, pattern.get(), &result));
  if (!match || result != FcResultMatch) return fallback;

  // The match's own family names: the first is its main one, others its localised names.
  bool familyFound = false;
  FcChar8* name = nullptr;
  // Stops at the first equal name, or when i runs past the last name and the call no longer
  // returns FcResultMatch.
  for (int i = 0;
       !familyFound && FcPatternGetString(match.get(), FC_FAMILY, i, &name) == FcResultMatch; ++i)
    familyFound = sameFamily(name, family);
  FcChar8* file = nullptr;
  int index = 0;
  if (!familyFound || FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch)
    return fallback;
  // A match that gives no index is taken as face 0.
  if (FcPatternGetInteger(match.get(), FC_INDEX, 0, &index) != FcResultMatch) index = 0;
  // file points into memory owned by match; the path string copies it before match is destroyed.
  // The package is still the fallback's, since the pattern is not asked for one.
  return {reinterpret_cast<const char*>(file), index, fallback.package};
}

}  // namespace

FontFile findFontFile(const std::string& family, bool bold, const FontFile& fallback) {
  const FontConfigSession session;
  return lookUp(session, family, bold, fallback);
}

FontPaths findFontPaths() {
  // Default-constructed, so each slot has its own installed file to fall back on: one family may
  // come from fontconfig and another from here.
  const FontPaths fixed;
  FontPaths found;
  const FontConfigSession session;
  found.text = lookUp(session, "Noto Sans CJK JP", false, fixed.text);
  found.textBold = lookUp(session, "Noto Sans CJK JP", true, fixed.textBold);
  found.fallback = lookUp(session, "DejaVu Sans", false, fixed.fallback);
  found.fallbackBold = lookUp(session, "DejaVu Sans", true, fixed.fallbackBold);
  found.icons = lookUp(session, "FontAwesome", false, fixed.icons);
  return found;
}

}  // namespace tv
