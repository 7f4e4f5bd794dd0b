/*
 * Runs the Resources loader against a real temporary folder that each test fills with small PNGs
 * and text files. Grey levels written into the PNGs are read back from the decoded textures, tying
 * pixels to file names, while pointer comparisons show when a cached texture is handed out again.
 * The captured log is part of the contract: the tests check which failures leave one line and
 * which conditions stay silent.
 */
#include "platform/io/resources.h"

#include <gtest/gtest.h>

#include <fstream>

#include "io_fixture.h"
#include "platform/core/log.h"
#include "platform/io/file_io.h"
#include "platform/io/png_codec.h"

namespace tv {
namespace {

namespace fs = std::filesystem;

class ResourcesTest : public TempDirTest {
 protected:
  // A w x w PNG filled with one grey level.
  void putPng(const fs::path& rel, int w, uint8_t level) {
    // The parent comes from rel as well, so a nested name such as "Chi-Mua/1/5.png" gets its whole
    // chain of folders before the write.
    fs::create_directories((dir() / rel).parent_path());
    Texture2D tex(w, w);
    for (int y = 0; y < w; ++y)
      for (int x = 0; x < w; ++x) tex.setPixel32(x, y, {level, level, level, 255});
    ASSERT_TRUE(writeFileAtomic(dir() / rel, *encodePng(tex)));
  }
  static std::vector<std::string> names(const std::vector<TexturePtr>& ts) {
    std::vector<std::string> out;
    for (const auto& t : ts) out.push_back(t->name());
    return out;
  }
};

TEST_F(ResourcesTest, FolderGivesEveryImageNamedByStemAndSkipsOtherFiles) {
  putPng("Chau/2.png", 4, 20);
  putPng("Chau/10.png", 4, 100);
  putPng("Chau/1.png", 4, 10);
  putPng("Chau/inner/3.png", 4, 30);  // in a sub-folder: not part of Chau
  std::ofstream(dir() / "Chau" / "notes.txt") << "hello";
  Resources res(dir());
  const auto ts = res.loadFolder("Chau");
  // The order is that of strings, not numbers: "10" comes before "2". Index 1 is therefore the
  // picture written with level 100.
  EXPECT_EQ(names(ts), (std::vector<std::string>{"1", "10", "2"}));
  ASSERT_EQ(ts.size(), 3u);
  EXPECT_EQ(ts[1]->getPixel32(0, 0).r, 100);
  EXPECT_TRUE(loggedLines().empty());
}

TEST_F(ResourcesTest, CacheReturnsTheSameTextureTwice) {
  putPng("Chi/1.png", 4, 1);
  putPng("Chi-Mua/1/5.png", 4, 5);
  Resources res(dir());
  const auto first = res.loadFolder("Chi");
  const auto second = res.loadFolder("Chi");
  ASSERT_EQ(first.size(), 1u);
  ASSERT_EQ(second.size(), 1u);
  EXPECT_EQ(first[0], second[0]);
  // The name works with or without its extension, and both spellings must reach the cache entry
  // that the folder load made.
  EXPECT_EQ(res.loadTexture("Chi/1"), first[0]);
  EXPECT_EQ(res.loadTexture("Chi/1.png"), first[0]);
  EXPECT_EQ(res.loadFolder("Chi-Mua/1")[0], res.loadTexture("Chi-Mua/1/5"));
}

TEST_F(ResourcesTest, ManyFilesDecodeInParallelWithTheSameResult) {
  // The level equals the number in the file name, so a result placed under the wrong name shows
  // up: 7.png must decode to red 7.
  for (int i = 1; i <= 40; ++i)
    putPng("PhuKien/" + std::to_string(i) + ".png", 16, static_cast<uint8_t>(i));
  // The extension gets this file as far as the decoder, where it fails. It must drop out without
  // leaving a null entry, hence 40 textures and not 41.
  std::ofstream(dir() / "PhuKien" / "99.png") << "broken";
  Resources res(dir());
  const auto ts = res.loadFolder("PhuKien");
  ASSERT_EQ(ts.size(), 40u);
  for (const auto& t : ts) EXPECT_EQ(std::to_string(t->getPixel32(3, 3).r), t->name());
  EXPECT_EQ(loggedLines().size(), 1u) << "the broken file is logged once";
  EXPECT_EQ(res.loadFolder("PhuKien")[7], ts[7]);
}

TEST_F(ResourcesTest, MissingOrEmptyFolderIsEmptyWithoutComplaint) {
  fs::create_directories(dir() / "Empty");
  Resources res(dir());
  EXPECT_TRUE(res.exists());
  EXPECT_TRUE(res.loadFolder("Missing").empty());
  EXPECT_TRUE(res.loadFolder("Empty").empty());
  EXPECT_TRUE(loggedLines().empty());
  EXPECT_FALSE(Resources(dir() / "nope").exists());
}

TEST_F(ResourcesTest, TextFiles) {
  fs::create_directories(dir() / "Language");
  std::ofstream(dir() / "Language" / "English.txt") << "all@All\nok@OK\n";
  Resources res(dir());
  EXPECT_EQ(res.loadText("Language/English.txt"), "all@All\nok@OK\n");
  EXPECT_EQ(res.loadText("Language/Klingon.txt"), std::nullopt);
  EXPECT_EQ(loggedLines().size(), 1u);
}

TEST_F(ResourcesTest, PathsCannotLeaveTheRoot) {
  fs::create_directories(dir() / "root");
  std::ofstream(dir() / "secret.txt") << "x";
  putPng("outside/1.png", 4, 1);
  // The root is a sub-folder, so the targets outside it really exist and a lookup that followed
  // the path would find them.
  Resources res(dir() / "root");
  const std::string absolute = (dir() / "secret.txt").string();
  // The absolute path needs its own case, because joining an absolute path to a root with the
  // filesystem operator discards the root.
  for (const std::string& p : {std::string("../secret.txt"), absolute}) {
    clearLoggedLines();
    EXPECT_EQ(res.loadText(p), std::nullopt) << p;
    EXPECT_EQ(loggedLines().size(), 1u) << p;
  }
  EXPECT_TRUE(res.loadFolder("../outside").empty());
  EXPECT_EQ(res.loadTexture("../outside/1"), nullptr);
}

}  // namespace
}  // namespace tv
