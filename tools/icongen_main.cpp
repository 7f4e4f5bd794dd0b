// tarvik_icongen OUTDIR NAME
// Paints the app's icon at the icon theme's usual sizes into
// OUTDIR/hicolor/<size>/apps/NAME.png, and writes it as OUTDIR/hicolor/scalable/apps/NAME.svg.
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "platform/core/log.h"
#include "platform/io/file_io.h"
#include "tools/art/build/generate.h"
#include "tools/art/build/icon_set.h"
#include "tools/art/promo/promo.h"

// Paints the sized pictures first and the scalable one second, so a failed size does not stop the
// SVG from being attempted; either failure makes the exit status 1.
int main(int argc, char** argv) {
  // The count is tested first because the other tests read argv[1] and argv[2]. An empty NAME
  // would give a file called just ".svg".
  if (argc != 3 || argv[1][0] == '-' || argv[2][0] == '\0') {
    std::fprintf(stderr, "usage: tarvik_icongen OUTDIR NAME\n");
    return 2;
  }
  const std::string name = argv[2];
  const auto result = tarvik::art::generate(tarvik::art::iconSet(name), argv[1], 0, nullptr);
  const std::optional<std::string> svg = tarvik::art::appIconSvg();
  const std::filesystem::path file =
      std::filesystem::path(argv[1]) / "hicolor/scalable/apps" / (name + ".svg");
  std::error_code ec;
  // Passing ec stops this from throwing; ec is not read, and the write below decides success.
  std::filesystem::create_directories(file.parent_path(), ec);
  // svg is tested before it is dereferenced.
  if (!svg || !tv::writeFileAtomic(file, std::vector<uint8_t>(svg->begin(), svg->end()))) {
    tv::logError("tarvik_icongen: the scalable icon " + file.string() + " was not written");
    return 1;
  }
  return result.failed > 0 ? 1 : 0;
}
