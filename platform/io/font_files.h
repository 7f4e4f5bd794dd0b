// Where the font files are: asked of fontconfig, the way the desktop finds them, by family
// and weight; a family fontconfig does not know is taken from the file Debian's package
// installs it as.
#pragma once

#include <string>

namespace tv {

struct FontFile {
  std::string path;
  int index = 0;        // face inside a collection (.ttc)
  std::string package;  // the Debian package that provides it, for the error message
};

// The font stack's files: Noto Sans CJK JP for text (Latin, Vietnamese and Japanese alike),
// DejaVu Sans where it has no glyph, Font Awesome for icons. Default-constructed, each is
// the file its Debian package installs.
struct FontPaths {
  FontFile text{"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", 0, "fonts-noto-cjk"};
  FontFile textBold{"/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc", 0, "fonts-noto-cjk"};
  FontFile fallback{"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 0, "fonts-dejavu-core"};
  FontFile fallbackBold{"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", 0,
                        "fonts-dejavu-core"};
  FontFile icons{"/usr/share/fonts/truetype/font-awesome/fontawesome-webfont.ttf", 0,
                 "fonts-font-awesome"};
};

// The file and face of family in the given weight as fontconfig has it, or fallback when
// fontconfig has no face of that family (it would otherwise offer some other family).
FontFile findFontFile(const std::string& family, bool bold, const FontFile& fallback);

// Every file of the stack through findFontFile.
FontPaths findFontPaths();

}  // namespace tv
