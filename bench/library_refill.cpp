// Refilling the library's strip and grid once the textures are cached, and the first load of a
// library laid out like the built-in one (3 categories x (12 own + 3 packs of 12) images).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "library/item_image.h"
#include "library/setup_resource.h"
#include "platform/io/file_io.h"
#include "platform/io/png_codec.h"
#include "platform/io/resources.h"
#include "platform/physics/colliders.h"
#include "platform/render/renderers.h"
#include "platform/scene/world.h"

namespace fs = std::filesystem;
using namespace tarvik;

namespace {

// Times filling the library's strip and grid through SetupResource, first with the textures
// already loaded, then from a new scene in each pass. makeLibrary encodes one checkerboard picture
// and writes it under every file name, and library() keeps the resulting path for both benchmarks.
// Scene joins a world, a resource loader and a hub object wired with lists and templates; the
// benchmarks then drive the hub by choosing tabs.
fs::path makeLibrary() {
  const fs::path root =
      fs::temp_directory_path() / ("tarvik-bench-library-" + std::to_string(getpid()));
  fs::remove_all(root);
  tv::Texture2D img(512, 384);
  // Squares of 64 pixels alternate between clear and opaque: x = 70, y = 10 gives 1 + 0, odd, so
  // 255. The colour casts wrap at 256, so x = 300 stores 44.
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      img.setPixel32(x, y,
                     {static_cast<uint8_t>(x), static_cast<uint8_t>(y), 90,
                      static_cast<uint8_t>((x / 64 + y / 64) % 2 ? 255 : 0)});
  // Encoded once; the same bytes go into 12 folders of 12 files, 144 in all.
  const std::vector<uint8_t> png = *tv::encodePng(img);
  for (const char* cat : {"Chau", "Chi", "PhuKien"}) {
    std::vector<std::string> folders{cat};
    for (int j = 1; j <= 3; ++j) folders.push_back(std::string(cat) + "-Mua/" + std::to_string(j));
    for (const auto& f : folders) {
      fs::create_directories(root / f);
      for (int i = 1; i <= 12; ++i)
        tv::writeFileAtomic(root / f / (std::to_string(i) + ".png"), png);
    }
  }
  return root;
}

struct Scene {
  tv::World world;
  std::unique_ptr<tv::Resources> resources;
  SetupResource* setup = nullptr;

  explicit Scene(const fs::path& root) : resources(std::make_unique<tv::Resources>(root)) {
    // The world receives a raw pointer while the unique_ptr keeps ownership. The service is
    // registered before SetupResource is added, so it is in place when that component is created.
    world.provide<tv::Resources>(resources.get());
    setup = world.createObject("hub")->addComponent<SetupResource>();
    // The list object is a child of its content object, and the box sits on the content, not on
    // the list. The pair returns both for the wiring below.
    auto makeList = [&](const char* name) {
      tv::GameObject* content = world.createObject(std::string(name) + "Content");
      return std::pair{world.createObject(name, &content->transform()),
                       content->addComponent<tv::BoxCollider2D>()};
    };
    auto makeTemplate = [&](const char* name) {
      tv::GameObject* t = world.createObject(name);
      auto* r = t->addComponent<tv::SpriteRenderer>();
      t->addComponent<tv::BoxCollider2D>()->setSize({1.5f, 1.5f});
      t->addComponent<ItemImage>()->Renderer = r;
      // Switched off last, so the components are added while the object is still active.
      t->setActive(false);
      return t;
    };
    auto [strip, stripBox] = makeList("listItemImageObj");
    auto [grid, gridBox] = makeList("listItemImageLargeObj");
    setup->listItemImageObj = strip;
    setup->listItemImageLargeObj = grid;
    setup->boxContent = stripBox;
    setup->boxContentLarge = gridBox;
    setup->itemImageObjSource = makeTemplate("itemImage");
    setup->itemImageLargeObjSource = makeTemplate("itemImageLarge");
  }
};

// The first call writes the files; later calls return the same path.
const fs::path& library() {
  static const fs::path root = makeLibrary();
  return root;
}

void BM_RefillCached(benchmark::State& state) {
  Scene scene(library());
  const auto tab = static_cast<TypeTab>(state.range(0));
  // Visits the tabs before timing starts, so their textures are loaded when the loop refills the
  // lists.
  scene.setup->SelectTab(TypeTab::all);
  for (int t = 1; t < 4; ++t) scene.setup->SelectTab(static_cast<TypeTab>(t));
  for (auto _ : state) {
    scene.setup->SetupImage(tab);
    scene.setup->SetupLargeImage(tab);
  }
}
BENCHMARK(BM_RefillCached)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_FirstLoadOfTheWholeLibrary(benchmark::State& state) {
  for (auto _ : state) {
    // A new scene brings a new Resources, so nothing carries over from the previous pass. Building
    // and destroying the scene is part of the measured time.
    Scene scene(library());
    for (int t = 1; t < 4; ++t) scene.setup->SelectTab(static_cast<TypeTab>(t));
  }
}
BENCHMARK(BM_FirstLoadOfTheWholeLibrary)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
