/*
 * Checks where the app's data folder, pictures folder and language come from as the environment
 * changes. Each test sets the variables it depends on through EnvTest, asks the functions directly
 * or through AppPaths::fromEnvironment, and compares the answer with paths under the fixture's
 * temporary folder. The environment belongs to the whole process, so variables must be changed
 * through set, which remembers the old values for TearDown to restore.
 */
#include "platform/io/app_paths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>

#include "io_fixture.h"

namespace tv {
namespace {

namespace fs = std::filesystem;

// Sets environment variables for one test and puts the old values back afterwards.
class EnvTest : public TempDirTest {
 protected:
  // A nullopt removes the variable, which is different from setting it to an empty string; the
  // language cases use both.
  void set(const char* name, std::optional<std::string> value) {
    // Only the first change of a name is saved. A second call would otherwise save the test's own
    // value over the original one.
    if (!saved_.count(name)) {
      const char* old = std::getenv(name);
      saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
    }
    if (value)
      ::setenv(name, value->c_str(), 1);
    else
      ::unsetenv(name);
  }
  // Puts the environment back before the base class cleans up, so the next test in this process
  // starts from the original values.
  void TearDown() override {
    for (const auto& [name, value] : saved_) {
      if (value)
        ::setenv(name.c_str(), value->c_str(), 1);
      else
        ::unsetenv(name.c_str());
    }
    TempDirTest::TearDown();
  }

 private:
  // The value each name had before its first change; nullopt means it was not set and has to be
  // unset again.
  std::map<std::string, std::optional<std::string>> saved_;
};

TEST_F(EnvTest, DataDirFollowsXdgDataHomeAndIsNotMadeHere) {
  set("XDG_DATA_HOME", (dir() / "data").string());
  EXPECT_EQ(dataDir("Tarvik"), dir() / "data" / "Tarvik");
  EXPECT_EQ(AppPaths::fromEnvironment("Tarvik").dataDir, dir() / "data" / "Tarvik");
  // Asking for the path must not create it, not even the parent folder.
  EXPECT_FALSE(fs::exists(dir() / "data"));
  // An app without a name has no data folder of its own.
  EXPECT_TRUE(AppPaths::fromEnvironment("").dataDir.empty());
}

TEST_F(EnvTest, DataDirFallsBackToHomeWhenXdgIsUnsetOrRelative) {
  set("HOME", dir().string());
  // A relative XDG_DATA_HOME is treated like a missing one, so both rounds expect the same folder
  // under HOME.
  for (std::optional<std::string> xdg :
       {std::optional<std::string>{}, std::optional<std::string>{"rel/dir"}}) {
    set("XDG_DATA_HOME", xdg);
    EXPECT_EQ(dataDir("Tarvik"), dir() / ".local" / "share" / "Tarvik");
  }
}

TEST_F(EnvTest, PicturesDirFromXdgThenUserDirsThenHome) {
  set("HOME", dir().string());
  set("XDG_CONFIG_HOME", (dir() / "cfg").string());
  set("XDG_PICTURES_DIR", std::nullopt);
  // Neither the variable nor a user-dirs.dirs file exists yet, which leaves the Pictures folder in
  // HOME.
  EXPECT_EQ(picturesDir(), dir() / "Pictures");

  fs::create_directories(dir() / "cfg");
  // The wanted entry comes after a comment and another key, and its $HOME has to be replaced by
  // the value set above.
  std::ofstream(dir() / "cfg" / "user-dirs.dirs")
      << "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
         "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
  EXPECT_EQ(picturesDir(), dir() / "Bilder");

  set("XDG_PICTURES_DIR", (dir() / "Album").string());
  // The variable wins although the file from the previous step is still there.
  EXPECT_EQ(picturesDir(), dir() / "Album");
}

TEST_F(EnvTest, SystemLanguageTakesTheFirstSetVariable) {
  struct Case {
    std::optional<std::string> all, messages, lang;
    std::string want;
  };
  // LC_ALL goes before LC_MESSAGES and that before LANG, with empty values passed over. The result
  // is the part before "_", "." or "@" in lower case, so "fr_FR@euro" gives "fr". C and POSIX name
  // no language and give "en", as does having nothing set.
  const std::vector<Case> cases = {
      {std::nullopt, std::nullopt, std::nullopt, "en"},
      {std::nullopt, std::nullopt, "ja_JP.UTF-8", "ja"},
      {std::nullopt, "vi_VN.UTF-8", "ja_JP.UTF-8", "vi"},
      {"id_ID", "vi_VN.UTF-8", "ja_JP.UTF-8", "id"},
      {"", "", "fr_FR@euro", "fr"},
      {std::nullopt, std::nullopt, "C", "en"},
      {std::nullopt, std::nullopt, "C.UTF-8", "en"},
      {std::nullopt, std::nullopt, "POSIX", "en"},
      {"JA", std::nullopt, std::nullopt, "ja"},
  };
  for (const Case& c : cases) {
    set("LC_ALL", c.all);
    set("LC_MESSAGES", c.messages);
    set("LANG", c.lang);
    EXPECT_EQ(systemLanguage(), c.want)
        << c.all.value_or("-") << " " << c.messages.value_or("-") << " " << c.lang.value_or("-");
  }
}

TEST_F(EnvTest, FromEnvironmentGathersAllThree) {
  set("XDG_DATA_HOME", (dir() / "d").string());
  set("XDG_PICTURES_DIR", (dir() / "p").string());
  set("LC_ALL", "vi_VN.UTF-8");
  // LC_ALL is the variable that outranks the others, so the language expected here holds whatever
  // LANG the machine has.
  const AppPaths paths = AppPaths::fromEnvironment("Tarvik");
  EXPECT_EQ(paths.dataDir, dir() / "d" / "Tarvik");
  EXPECT_EQ(paths.picturesDir, dir() / "p");
  EXPECT_EQ(paths.systemLanguage, "vi");
}

}  // namespace
}  // namespace tv
