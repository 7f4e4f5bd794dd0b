// A world with a settings store and language files in a temporary folder, and a scene object
// carrying the LanguageManager.
#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "i18n/language_manager.h"
#include "i18n/language_text.h"
#include "platform/io/app_paths.h"
#include "platform/io/key_value_store.h"
#include "platform/io/resources.h"
#include "platform/render/renderers.h"
#include "platform/scene/world.h"
#include "support/temp_folder.h"

namespace tarvik::testing {

using Language = LanguageManager::Language;

// Small files with one key that differs per language and a few shared ones.
inline const char* const kFixtureFiles[4] = {
    "ok@Đồng ý\ntwo@Hai*dòng\ntitle@Tiêu đề",
    "ok@OK\ntwo@Two*lines\ntitle@Title",
    "ok@了解\ntwo@二*行\ntitle@題名",
    "ok@Oke\ntwo@Dua*baris\ntitle@Judul",
};

class I18nWorld {
 public:
  explicit I18nWorld(std::string systemLanguage = "en",
                     const char* const (&files)[4] = kFixtureFiles)
      : dir_(folder_.path()) {
    std::filesystem::create_directories(dir_ / "res" / "lang");
    const char* names[4] = {"vietnamese", "english", "japanese", "indonesian"};
    for (int i = 0; i < 4; ++i)
      if (files[i]) writeFile("lang/" + std::string(names[i]) + ".txt", files[i]);
    paths_.systemLanguage = std::move(systemLanguage);
    restart();
  }
  ~I18nWorld() { world_.reset(); }

  // A new run of the app on the same data folder.
  void restart() {
    world_.reset();
    store_.reset();  // the last run's writes done before this one reads
    store_ = std::make_unique<tv::KeyValueStore>(dir_ / "settings.txt");
    resources_ = std::make_unique<tv::Resources>(dir_ / "res");
    world_ = std::make_unique<tv::World>();
    world_->provide<tv::KeyValueStore>(store_.get());
    world_->provide<tv::Resources>(resources_.get());
    world_->provide<tv::AppPaths>(&paths_);
    manager_ = world_->createObject("languageManager")->addComponent<LanguageManager>();
  }
  void setSystemLanguage(std::string code) { paths_.systemLanguage = std::move(code); }
  void writeFile(const std::string& rel, const std::string& content) {
    std::ofstream(dir_ / "res" / rel, std::ios::binary) << content;
  }

  tv::World& world() { return *world_; }
  LanguageManager& manager() { return *manager_; }
  tv::KeyValueStore& store() { return *store_; }
  void frame() { world_->runFrame(1 / 60.0f); }

  // A label with a text, and a LanguageText of key when key is given.
  tv::TextLabel* label(const std::string& name, const std::string& text,
                       const char* key = nullptr) {
    tv::GameObject* go = world_->createObject(name);
    tv::TextLabel* l = go->addComponent<tv::TextLabel>();
    l->setText(text);
    if (key) go->addComponent<LanguageText>(key);
    return l;
  }

 private:
  tv::testing_support::TempFolder folder_{"i18n"};
  std::filesystem::path dir_;
  tv::AppPaths paths_;
  std::unique_ptr<tv::KeyValueStore> store_;
  std::unique_ptr<tv::Resources> resources_;
  std::unique_ptr<tv::World> world_;
  LanguageManager* manager_ = nullptr;
};

}  // namespace tarvik::testing
