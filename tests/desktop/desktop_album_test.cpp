/*
 * Saves small one-colour pictures into albums under a temporary folder and checks the resulting
 * paths, pixels and logged errors, then checks how picture files are listed. A save yields the
 * path written, or an empty result together with one logged error. Tests that count errors clear
 * the log first, since the count would otherwise include earlier lines. The listing test needs no
 * real pictures, because it sets names and write times itself.
 */
#include "platform/services/desktop/desktop_album.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "desktop_world.h"
#include "platform/io/image_loader.h"
#include "platform/services/desktop/desktop_gallery_files.h"

namespace tarvik::testing {
namespace {

// Gives each test its own temporary folder. dirFolder must stay declared before dir, because
// members are initialised in that order and dir takes its path from it.
class DesktopAlbumTest : public DesktopTest {
 protected:
  tv::testing_support::TempFolder dirFolder{"album"};
  std::filesystem::path dir = dirFolder.path();
};

TEST_F(DesktopAlbumTest, MakesTheAlbumAndNumbersNamesAlreadyTaken) {
  const tv::DesktopAlbum album(dir / "Pictures");
  // The red values 1, 2 and 3 tell the three pictures apart when they are read back, so a save
  // that overwrote an earlier file would be noticed.
  const auto a = album.save(*solid(4, 4, {1, 0, 0, 255}), "Tarvik", "shot.png");
  const auto b = album.save(*solid(4, 4, {2, 0, 0, 255}), "Tarvik", "shot.png");
  const auto c = album.save(*solid(4, 4, {3, 0, 0, 255}), "Tarvik", "shot.png");
  ASSERT_TRUE(a && b && c);
  EXPECT_EQ(*a, dir / "Pictures" / "Tarvik" / "shot.png");
  EXPECT_EQ(*b, dir / "Pictures" / "Tarvik" / "shot_2.png");
  EXPECT_EQ(*c, dir / "Pictures" / "Tarvik" / "shot_3.png");
  // Each file keeps its own picture.
  EXPECT_EQ(tv::loadImageFile(*a)->getPixel32(0, 0).r, 1);
  EXPECT_EQ(tv::loadImageFile(*b)->getPixel32(0, 0).r, 2);
  EXPECT_EQ(tv::loadImageFile(*c)->getPixel32(0, 0).r, 3);
}

TEST_F(DesktopAlbumTest, AlwaysWritesAPngFile) {
  const tv::DesktopAlbum album(dir);
  // The name has no extension, so .png is added to it; shot.png in the test above kept its name
  // unchanged.
  const auto p = album.save(*solid(3, 2, {9, 9, 9, 255}), "A", "picture");
  ASSERT_TRUE(p);
  EXPECT_EQ(p->filename(), "picture.png");
  EXPECT_TRUE(tv::loadImageFile(*p));
}

TEST_F(DesktopAlbumTest, RefusesNamesThatWouldLeaveTheAlbum) {
  const tv::DesktopAlbum album(dir / "Pictures");
  // Covers parent and current folder names, a separator in either part, and empty names. For
  // example, album \"..\" with x.png would end up beside Pictures, in dir itself.
  const std::pair<const char*, const char*> bad[] = {
      {"..", "x.png"}, {"a/b", "x.png"}, {"A", "../x.png"},
      {"A", ""},       {"", "x.png"},    {".", "x.png"},
  };
  for (const auto& [a, f] : bad) {
    SCOPED_TRACE(std::string(a) + " / " + f);
    tv::clearLoggedLines();
    EXPECT_FALSE(album.save(*solid(2, 2, {0, 0, 0, 255}), a, f));
    EXPECT_EQ(errorsLogged(), 1u);
  }
  EXPECT_FALSE(std::filesystem::exists(dir / "x.png"));
  // Pictures did not exist beforehand, so its absence shows that a refused name leaves no folder
  // behind either.
  EXPECT_FALSE(std::filesystem::exists(dir / "Pictures"));
}

TEST_F(DesktopAlbumTest, AFolderThatCannotBeMadeIsReportedOnce) {
  // An ordinary file already holds the album's name, so a folder of that name cannot be created.
  std::ofstream(dir / "Tarvik") << "in the way";
  const tv::DesktopAlbum album(dir);
  tv::clearLoggedLines();
  EXPECT_FALSE(album.save(*solid(2, 2, {0, 0, 0, 255}), "Tarvik", "x.png"));
  EXPECT_EQ(errorsLogged(), 1u);
}

TEST_F(DesktopAlbumTest, PicturesAreListedNewestFirstFromTheFolderAndItsAlbums) {
  using namespace std::chrono_literals;
  // Times count back from a point ten hours ago, so even a file of age 0 is safely in the past.
  const auto base = std::filesystem::file_time_type::clock::now() - 10h;
  auto put = [&](const std::filesystem::path& rel, int ageHours) {
    const std::filesystem::path f = dir / rel;
    std::filesystem::create_directories(f.parent_path());
    std::ofstream(f) << "x";
    // Write times are set explicitly, as files created moments apart could otherwise be too close
    // to order reliably.
    std::filesystem::last_write_time(f, base - std::chrono::hours(ageHours));
  };
  put("old.png", 5);
  put("new.JPG", 1);
  put("Album/middle.webp", 3);
  // The entries that must be left out have age 0, newer than the wanted ones, so one let in by
  // mistake would come first in the list.
  put("Album/Deeper/too-deep.png", 0);
  put(".hidden.png", 0);
  put(".cache/inside.png", 0);
  put("notes.txt", 0);
  put("photo.jpeg", 2);

  // The order runs across folders: ages 1, 2, 3 and 5 hours, with the album's picture between two
  // from the top folder. The capital JPG counts as a picture, and the search goes one folder deep.
  const auto all = tv::listPictures(dir, 100);
  std::vector<std::filesystem::path> expected{dir / "new.JPG", dir / "photo.jpeg",
                                              dir / "Album/middle.webp", dir / "old.png"};
  EXPECT_EQ(all, expected);
  // The limit must apply after sorting, so that the two newest remain and not the first two found.
  const auto two = tv::listPictures(dir, 2);
  EXPECT_EQ(two, (std::vector<std::filesystem::path>{dir / "new.JPG", dir / "photo.jpeg"}));
  EXPECT_TRUE(tv::listPictures(dir / "missing", 10).empty());
}

}  // namespace
}  // namespace tarvik::testing
