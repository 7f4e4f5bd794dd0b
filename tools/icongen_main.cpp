// tarvik_icongen OUTDIR NAME
// Paints the app's icon at the icon theme's usual sizes into OUTDIR/hicolor/<size>/apps/NAME.png.
#include <cstdio>
#include <string>

#include "tools/art/build/generate.h"
#include "tools/art/build/icon_set.h"

int main(int argc, char** argv) {
  if (argc != 3 || argv[1][0] == '-' || argv[2][0] == '\0') {
    std::fprintf(stderr, "usage: tarvik_icongen OUTDIR NAME\n");
    return 2;
  }
  const auto result = tarvik::art::generate(tarvik::art::iconSet(argv[2]), argv[1], 0, nullptr);
  return result.failed > 0 ? 1 : 0;
}
