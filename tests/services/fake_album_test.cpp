/*
 * Saves small one-colour pictures through FakeAlbum into temporary folders and checks what ends up
 * on disk. Successful saves return the path of the new file, which the tests load again to see
 * that the right picture is there. Failed saves must return nothing and log the reason, so those
 * tests silence the log and count its lines.
 */
#include "platform/services/fake/fake_album.h"

#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/io/image_loader.h"
#include "support/picture_files.h"

namespace tv {
namespace {

using testing_support::plainTexture;
using testing_support::TempFolder;

TEST(FakeAlbum, WritesAPngIntoTheAlbumFolder) {
  TempFolder dir("album");
  FakeAlbum album(dir.path());
  const auto path = album.save(plainTexture(8, 4, {200, 10, 20, 255}), "Tarvik", "Tarvik_1.png");
  ASSERT_TRUE(path);
  EXPECT_EQ(*path, dir.path() / "Tarvik" / "Tarvik_1.png");
  TexturePtr back = loadImageFile(*path);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->width(), 8);
  EXPECT_EQ(back->height(), 4);
  // The colour is read back from the file, so this covers encoding and decoding too.
  EXPECT_EQ(back->getPixel32(3, 2), (Color32{200, 10, 20, 255}));
  ASSERT_EQ(album.saved().size(), 1u);
}

TEST(FakeAlbum, ASecondPictureOfTheSameNameKeepsTheFirst) {
  TempFolder dir("album");
  FakeAlbum album(dir.path());
  // The three sizes tell the pictures apart when they are loaded again. The name already ends in a
  // number, yet the counter is added after it and before the extension: _2, then _3.
  const auto a = album.save(plainTexture(2, 2, {1, 1, 1, 255}), "My Album", "Shot_12_18.png");
  const auto b = album.save(plainTexture(3, 3, {2, 2, 2, 255}), "My Album", "Shot_12_18.png");
  const auto c = album.save(plainTexture(4, 4, {3, 3, 3, 255}), "My Album", "Shot_12_18.png");
  ASSERT_TRUE(a && b && c);
  EXPECT_EQ(b->filename(), "Shot_12_18_2.png");
  EXPECT_EQ(c->filename(), "Shot_12_18_3.png");
  EXPECT_EQ(loadImageFile(*a)->width(), 2);
  EXPECT_EQ(loadImageFile(*b)->width(), 3);
}

TEST(FakeAlbum, NamesThatLeaveTheAlbumAreRefused) {
  TempFolder dir("album");
  FakeAlbum album(dir.path() / "pictures");
  setLogQuiet(true);
  clearLoggedLines();
  // Three bad file names and three bad album names: steps upward, a subfolder, an absolute path
  // and empty names. Each pair spoils just one of the two.
  for (const auto& [a, f] :
       std::vector<std::pair<std::string, std::string>>{{"Tarvik", "../escape.png"},
                                                        {"..", "x.png"},
                                                        {"Tarvik", "sub/x.png"},
                                                        {"", "x.png"},
                                                        {"Tarvik", ""},
                                                        {"/abs", "x.png"}}) {
    EXPECT_FALSE(album.save(plainTexture(1, 1, {}), a, f)) << a << " / " << f;
  }
  setLogQuiet(false);
  // One line for each of the six refusals.
  EXPECT_EQ(loggedLines().size(), 6u);
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "escape.png"));
  EXPECT_TRUE(album.saved().empty());
}

TEST(FakeAlbum, AFolderThatRefusesFilesFailsCleanly) {
  // /proc/self exists and takes no new files, whoever runs the test.
  FakeAlbum album("/proc");
  setLogQuiet(true);
  clearLoggedLines();
  // The album folder "self" is already there, so it is the file that can't be created.
  EXPECT_FALSE(album.save(plainTexture(2, 2, {}), "self", "a.png"));
  setLogQuiet(false);
  EXPECT_FALSE(loggedLines().empty());
  EXPECT_FALSE(std::filesystem::exists("/proc/self/a.png"));
  EXPECT_TRUE(album.saved().empty());
}

TEST(FakeAlbum, AFileWhereTheAlbumFolderShouldBeFailsCleanly) {
  TempFolder dir("album");
  // A plain file takes the name the album folder needs, so the folder can't be made and the save
  // has to give up with a single logged line.
  testing_support::writePng(dir.path() / "Tarvik", 1, 1, {});
  FakeAlbum album(dir.path());
  setLogQuiet(true);
  clearLoggedLines();
  EXPECT_FALSE(album.save(plainTexture(2, 2, {}), "Tarvik", "a.png"));
  setLogQuiet(false);
  EXPECT_EQ(loggedLines().size(), 1u);
}

}  // namespace
}  // namespace tv
