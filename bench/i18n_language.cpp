// Reading the language files, looking texts up, and a change of language over many labels.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "i18n/language_manager.h"
#include "i18n/language_table.h"
#include "i18n/language_text.h"
#include "i18n/text_keys.h"
#include "platform/io/key_value_store.h"
#include "platform/io/resources.h"
#include "platform/render/renderers.h"
#include "platform/scene/world.h"

using namespace tarvik;

namespace {

const std::filesystem::path kAssets = std::filesystem::path(TARVIK_SOURCE_DIR) / "assets";

std::string readAll(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void BM_ParseAllFourFiles(benchmark::State& state) {
  std::vector<std::string> files;
  for (const char* f : {"vietnamese", "english", "japanese", "indonesian"})
    files.push_back(readAll(kAssets / "lang" / (std::string(f) + ".txt")));
  for (auto _ : state)
    for (const std::string& f : files) benchmark::DoNotOptimize(parseLanguageTable(f, "bench"));
}
BENCHMARK(BM_ParseAllFourFiles);

// A scene with the manager and n localised labels, a store in a temporary folder.
struct LabelScene {
  std::filesystem::path dir = std::filesystem::temp_directory_path() / "tarvik_bench_i18n";
  tv::KeyValueStore store{(std::filesystem::create_directories(dir), dir / "settings.txt")};
  tv::Resources resources{kAssets};
  tv::World world;
  LanguageManager* manager;
  explicit LabelScene(int labels) {
    world.provide<tv::KeyValueStore>(&store);
    world.provide<tv::Resources>(&resources);
    manager = world.createObject("languageManager")->addComponent<LanguageManager>();
    for (int i = 0; i < labels; ++i) {
      tv::GameObject* go = world.createObject("label");
      go->addComponent<tv::TextLabel>();
      const auto key = textKey::kAll[static_cast<size_t>(i) % textKey::kAll.size()];
      go->addComponent<LanguageText>(std::string(key));
    }
    world.runFrame(1 / 60.0f);
  }
  ~LabelScene() { std::filesystem::remove_all(dir); }
};

void BM_GetText(benchmark::State& state) {
  LabelScene scene(0);
  size_t i = 0;
  for (auto _ : state) {
    const std::string key(textKey::kAll[i++ % textKey::kAll.size()]);
    benchmark::DoNotOptimize(
        LanguageManager::GetText(scene.world, key, LanguageManager::Language::japan));
  }
}
BENCHMARK(BM_GetText);

// One press of the language button: every label updated, then the choice stored on disk.
void BM_ChangeLanguage(benchmark::State& state) {
  LabelScene scene(static_cast<int>(state.range(0)));
  for (auto _ : state) scene.manager->setLanguage(nextLanguage(scene.manager->language()));
}
BENCHMARK(BM_ChangeLanguage)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);

// The labels' part of it alone, without the store's write.
void BM_RelabelOnly(benchmark::State& state) {
  LabelScene scene(static_cast<int>(state.range(0)));
  int l = 0;
  for (auto _ : state)
    scene.manager->OnChangeLanguage(static_cast<LanguageManager::Language>(l++ % 4));
}
BENCHMARK(BM_RelabelOnly)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
