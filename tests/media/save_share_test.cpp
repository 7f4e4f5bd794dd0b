/*
 * Checks how a snapshot leaves the app, either as a picture saved to an album or as a cache file
 * handed to the share service. The first tests cover the text helpers alone: the date and time
 * form, the neutral culture names and the replacement of characters in file names. The scene tests
 * then press the buttons. A save asks for confirmation first, and OK followed by a frame puts the
 * file under the pictures folder; a share writes its file in the data folder within one frame. A
 * snapshot has to be taken and a frame run before there is a picture to save. The last tests block
 * or fill the target folder and expect one logged error with no leftover file.
 */
#include <gtest/gtest.h>
#include <sys/mount.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iterator>
#include <optional>

#include "media/date_time_text.h"
#include "media_scene.h"
#include "notice/toast.h"
#include "platform/io/image_loader.h"
#include "platform/ui/desktop_gallery.h"
#include "support/mount_namespace.h"

namespace tarvik::testing {
namespace {

// A culture whose general date and time form is month/day/year, then hours:minutes:seconds.
class MonthDayYear : public std::time_put<char> {
 protected:
  // The date and time formats 'x' and 'X' are answered here, and any other format goes on to the
  // base facet. Both patterns are purely numeric, so the output does not depend on the program's
  // global C locale.
  iter_type do_put(iter_type out, std::ios_base& str, char_type fill, const std::tm* t, char format,
                   char modifier) const override {
    const char* pattern = format == 'x' ? "%m/%d/%Y" : format == 'X' ? "%H:%M:%S" : nullptr;
    if (!pattern) return std::time_put<char>::do_put(out, str, fill, t, format, modifier);
    char buf[32];
    // strftime returns the length without the terminating null, so the copy stops before it. 18
    // December 2024 gives n = 10, well inside the buffer.
    const size_t n = std::strftime(buf, sizeof buf, pattern, t);
    return std::copy(buf, buf + n, out);
  }
};

// std::locale takes the facet over and deletes it with the last copy.
std::locale monthDayYear() {
  // MonthDayYear declares no id of its own and so inherits that of std::time_put<char>. That makes
  // it replace the standard facet in this copy of the classic locale instead of standing beside
  // it.
  return std::locale(std::locale::classic(), new MonthDayYear);
}

// std::tm counts years from 1900 and months from zero, so December 2024 is stored as 124 and 11.
// The weekday, the day of the year and the daylight flag stay zero, because nothing normalises the
// value; formats that print those would be wrong.
std::tm at(int year, int month, int day, int h, int m, int s) {
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = h;
  t.tm_min = m;
  t.tm_sec = s;
  return t;
}

// With the error code overload a folder that cannot be opened yields no entries, so a missing
// folder and an empty one both give an empty list. Directory order is unspecified, hence the sort
// before lists are compared.
std::vector<std::string> namesIn(const std::filesystem::path& dir) {
  std::vector<std::string> out;
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(dir, ec))
    out.push_back(e.path().filename().string());
  std::sort(out.begin(), out.end());
  return out;
}

class SaveShareTest : public MediaSceneTest {
 protected:
  // A world with a snapshot in the preview, the desktop album as the gallery and the clock
  // at 18 December 2024, 14:05:09.
  MediaScene& ready() {
    MediaScene& m = make();
    desktop = std::make_unique<tv::DesktopGallery>(m.world, m.paths.picturesDir);
    // The world gets a plain pointer; the fixture keeps the ownership.
    m.world.provide<tv::GalleryService>(desktop.get());
    m.saveShare->culture = monthDayYear();
    now = at(2024, 12, 18, 14, 5, 9);
    // The clock reads the member at each call, so a test moves time by assigning to now, even
    // between a press and its confirmation.
    m.saveShare->clock = [this] { return now; };
    snap(m);
    return m;
  }
  // SavePhoto only starts the capture. The picture can be had once the next frame has ended, so
  // the frame belongs to the step.
  static void snap(MediaScene& m) {
    m.snapshot->SavePhoto();
    m.frame();
  }
  // Save pressed, then OK on the confirmation; the file is written by the end of the frame.
  // What became of it.
  static tv::SaveResult saveAndConfirm(MediaScene& m) {
    // The optional tells a callback that never came from one that brought a default result. If it
    // stays empty the expectation below fails, and the test goes on with a default SaveResult
    // instead of reading an empty optional.
    std::optional<tv::SaveResult> result;
    m.saveShare->SaveImageToDisk([&](const tv::SaveResult& r) { result = r; });
    m.notice->OK();
    m.frame();
    EXPECT_TRUE(result);
    return result.value_or(tv::SaveResult{});
  }
  // The frames until the save's message has been read and has gone.
  static void toastSeen(MediaScene& m) { m.frames(static_cast<int>(Toast::kSeconds * 60) + 2); }
  // Sharing has no confirmation, so one frame is enough for the request to arrive.
  static void share(MediaScene& m) {
    m.saveShare->SharePhoto();
    m.frame();
  }
  // The gallery was built on the scene's world, so it goes before the base class does its own
  // teardown.
  void TearDown() override {
    desktop.reset();
    MediaSceneTest::TearDown();
  }

  std::unique_ptr<tv::DesktopGallery> desktop;
  std::tm now{};
};

// Each character is replaced one for one and runs are not merged, so two spaces become two
// underscores. Backslashes, commas, dots and the bytes of accented letters pass through unchanged.
TEST(GetFormatNameTest, ReplacesSpacesSlashesAndColonsOnly) {
  const std::pair<std::string, std::string> cases[] = {
      {"Tarvik_12/18/2024 14:05:09.png", "Tarvik_12_18_2024_14_05_09.png"},
      {"", ""},
      {"  ", "__"},
      {"a:b/c d", "a_b_c_d"},
      {"keep-these.chars\\and,this", "keep-these.chars\\and,this"},
      {"ngày 18.12.2024 14:05", "ngày_18.12.2024_14_05"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(SaveShare::GetFormatName(in), out) << in;
}

TEST(GeneralDateTimeTest, ShortDateSpaceLongTimeOfTheCulture) {
  const std::tm t = at(2024, 12, 18, 14, 5, 9);
  EXPECT_EQ(generalDateTime(t, monthDayYear()), "12/18/2024 14:05:09");
  // Without a culture of the user's the year keeps its four digits.
  EXPECT_EQ(generalDateTime(t, std::locale::classic()), "12/18/2024 14:05:09");
  // std::locale throws for a name the system does not know, so this line needs C.UTF-8 to be
  // installed.
  EXPECT_EQ(generalDateTime(t, std::locale("C.UTF-8")), "12/18/2024 14:05:09");
}

// In a combined name the LC_TIME part decides: an English LC_CTYPE beside LC_TIME=C.UTF-8 is still
// neutral, while a German LC_TIME beside LC_CTYPE=C.UTF-8 is not. "CA" and "ca_ES.UTF-8" show that
// beginning with the letter C is not enough, and an empty name does not count as neutral.
TEST(GeneralDateTimeTest, NeutralCulturesAreTheCAndPosixOnesInAnyEncoding) {
  const std::pair<const char*, bool> cases[] = {
      {"C", true},
      {"POSIX", true},
      {"C.UTF-8", true},
      {"C.utf8", true},
      {"POSIX@euro", true},
      {"LC_CTYPE=en_GB.UTF-8;LC_NUMERIC=C;LC_TIME=C.UTF-8;LC_COLLATE=C", true},
      {"LC_CTYPE=C.UTF-8;LC_NUMERIC=C;LC_TIME=de_DE.UTF-8;LC_COLLATE=C", false},
      {"en_US.UTF-8", false},
      {"CA", false},
      {"ca_ES.UTF-8", false},
      {"", false},
  };
  for (const auto& [name, neutral] : cases) EXPECT_EQ(neutralCultureName(name), neutral) << name;
}

TEST(GeneralDateTimeTest, LangCUtf8GivesAFourDigitYear) {
  const char* saved[] = {std::getenv("LC_ALL"), std::getenv("LC_TIME"), std::getenv("LANG")};
  // The values are copied at once because the pointers from getenv may no longer hold once the
  // environment changes. After that the pointers serve just to tell a variable that was unset from
  // one that was empty.
  const std::string keep[] = {saved[0] ? saved[0] : "", saved[1] ? saved[1] : "",
                              saved[2] ? saved[2] : ""};
  ::unsetenv("LC_ALL");
  ::unsetenv("LC_TIME");
  ::setenv("LANG", "C.UTF-8", 1);
  // LC_ALL outranks LC_TIME, which outranks LANG, so the first two had to be unset for LANG to
  // decide. The text is taken while this setting holds, and the environment is put back before
  // anything is checked.
  const std::string text = generalDateTime(at(2026, 12, 24, 9, 30, 0), userCulture());
  const char* names[] = {"LC_ALL", "LC_TIME", "LANG"};
  for (int i = 0; i < 3; ++i) {
    if (saved[i])
      ::setenv(names[i], keep[i].c_str(), 1);
    else
      ::unsetenv(names[i]);
  }
  EXPECT_EQ(text, "12/24/2026 09:30:00");
  EXPECT_EQ(SaveShare::GetFormatName("Tarvik_" + text + ".png"), "Tarvik_12_24_2026_09_30_00.png");
}

TEST_F(SaveShareTest, ThePartsExampleNameAndTheConfirmationText) {
  MediaScene& m = ready();
  m.saveShare->SaveImageToDisk();
  // Until OK is pressed nameImage holds the readable text with slashes, spaces and colons; after
  // the save it holds the cleaned file name.
  EXPECT_EQ(m.saveShare->nameImage, "Tarvik_12/18/2024 14:05:09.png");
  EXPECT_EQ(m.saveShare->album, "Tarvik");
  EXPECT_TRUE(m.notice->shown());
  EXPECT_EQ(m.notice->shownText(), "Save Photo?\nThis photo is saved to album\nTarvik");
  EXPECT_TRUE(namesIn(m.paths.picturesDir).empty());  // nothing before OK

  m.notice->OK();
  m.frame();
  EXPECT_EQ(m.saveShare->nameImage, "Tarvik_12_18_2024_14_05_09.png");
  const std::filesystem::path file =
      m.paths.picturesDir / "Tarvik" / "Tarvik_12_18_2024_14_05_09.png";
  const tv::TexturePtr saved = tv::loadImageFile(file);
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->width(), 1080);
  EXPECT_EQ(saved->height(), 1920);
  // Pixel (540, 960) is the middle of a 1080 x 1920 picture. Comparing it with the snapshot shows
  // that the file holds this picture and not merely one of the right size.
  EXPECT_EQ(saved->getPixel32(540, 960), m.snapshot->GetImage()->getPixel32(540, 960));
}

TEST_F(SaveShareTest, TheNameCarriesTheTimeOfThePressNotOfTheConfirmation) {
  MediaScene& m = ready();
  now = at(2024, 12, 31, 23, 59, 59);
  m.saveShare->SaveImageToDisk();
  // One minute passes between press and OK, and the year changes with it, so a name built at the
  // confirmation would differ in nearly every part.
  now = at(2025, 1, 1, 0, 0, 59);
  m.notice->OK();
  m.frame();
  EXPECT_EQ(namesIn(m.paths.picturesDir / "Tarvik"),
            std::vector<std::string>{"Tarvik_12_31_2024_23_59_59.png"});
}

TEST_F(SaveShareTest, SpacesInTheProductNameBecomeUnderscoresInTheFileOnly) {
  MediaScene& m = ready();
  m.saveShare->productName = "Bonsai Studio";
  m.saveShare->SaveImageToDisk();
  EXPECT_EQ(m.notice->shownText(), "Save Photo?\nThis photo is saved to album\nBonsai Studio");
  m.notice->OK();
  m.frame();
  // The album folder keeps the space of the product name, since the cleaning applies to the file
  // name and not to the folder.
  EXPECT_EQ(namesIn(m.paths.picturesDir / "Bonsai Studio"),
            std::vector<std::string>{"Bonsai_Studio_12_18_2024_14_05_09.png"});
}

TEST_F(SaveShareTest, TwoSavesInOneSecondKeepBothPictures) {
  MediaScene& m = ready();
  saveAndConfirm(m);
  // The clock stands still, so both saves ask for the same name and the second gets the ending _2.
  // The red tint makes the two pictures differ at the centre, which shows below that neither file
  // holds the other's content.
  m.mainBG->setColor({1, 0, 0, 1});
  snap(m);
  saveAndConfirm(m);
  const std::filesystem::path album = m.paths.picturesDir / "Tarvik";
  ASSERT_EQ(namesIn(album), (std::vector<std::string>{"Tarvik_12_18_2024_14_05_09.png",
                                                      "Tarvik_12_18_2024_14_05_09_2.png"}));
  const tv::TexturePtr first = tv::loadImageFile(album / "Tarvik_12_18_2024_14_05_09.png");
  const tv::TexturePtr second = tv::loadImageFile(album / "Tarvik_12_18_2024_14_05_09_2.png");
  ASSERT_TRUE(first && second);
  EXPECT_NE(first->getPixel32(540, 960), second->getPixel32(540, 960));
}

TEST_F(SaveShareTest, CancellingTheConfirmationWritesNothingAndShowsNoAdvert) {
  MediaScene& m = ready();
  // An advert is loaded on purpose; otherwise a count of zero would prove nothing about
  // cancelling.
  m.advertReady();
  m.saveShare->SaveImageToDisk();
  m.notice->Cancel();
  EXPECT_TRUE(namesIn(m.paths.picturesDir).empty());
  EXPECT_EQ(m.ads.showCount(), 0);
}

TEST_F(SaveShareTest, AnAdvertFollowsASaveWhenOneIsLoaded) {
  MediaScene& m = ready();
  saveAndConfirm(m);  // none loaded yet: nothing shows, nothing breaks
  toastSeen(m);
  EXPECT_EQ(m.ads.showCount(), 0);
  m.advertReady();
  saveAndConfirm(m);
  EXPECT_EQ(m.ads.showCount(), 0) << "nothing covers the message where the picture went";
  // The advert is held back until the save's message has gone, so the count rises only after these
  // frames.
  toastSeen(m);
  EXPECT_EQ(m.ads.showCount(), 1);
}

TEST_F(SaveShareTest, ShareHandsTheCacheFileToTheShareSheetThenShowsAnAdvert) {
  MediaScene& m = ready();
  m.advertReady();
  share(m);
  ASSERT_EQ(m.share.requests().size(), 1u);
  const tv::ShareRequest& r = m.share.requests()[0];
  EXPECT_EQ(r.body, "Share Image");
  EXPECT_EQ(r.filePath, m.paths.dataDir.string() + "/PhotoCache.png");
  EXPECT_EQ(r.link, "");
  EXPECT_EQ(r.subject, "TARVIK PREVIEW");
  EXPECT_EQ(r.mime, "image/png");
  EXPECT_TRUE(r.chooser);
  EXPECT_EQ(r.chooserTitle, "Select sharing app");
  // Unlike a save, a share has no message to wait for here, so the advert is up by the end of the
  // same frame.
  EXPECT_EQ(m.ads.showCount(), 1);
  const tv::TexturePtr cached = tv::loadImageFile(r.filePath);
  ASSERT_TRUE(cached);
  EXPECT_EQ(cached->getPixel32(540, 960), m.snapshot->GetImage()->getPixel32(540, 960));
}

TEST_F(SaveShareTest, SharingAgainOverwritesTheCacheWithTheNewerPicture) {
  MediaScene& m = ready();
  // The app's own files (its draft) are there already.
  std::vector<std::string> files = namesIn(m.paths.dataDir);
  // The expected listing is the folder as it was plus a single cache file. Comparing it after two
  // shares shows that the second made no further file and left no temporary one.
  files.push_back("PhotoCache.png");
  std::sort(files.begin(), files.end());
  share(m);
  m.mainBG->setColor({1, 0, 0, 1});
  snap(m);
  share(m);
  ASSERT_EQ(m.share.requests().size(), 2u);
  EXPECT_EQ(m.share.requests()[0].filePath, m.share.requests()[1].filePath);
  const tv::TexturePtr cached = tv::loadImageFile(m.share.requests()[1].filePath);
  ASSERT_TRUE(cached);
  EXPECT_EQ(cached->getPixel32(540, 960), m.snapshot->GetImage()->getPixel32(540, 960));
  EXPECT_EQ(namesIn(m.paths.dataDir), files);
}

TEST_F(SaveShareTest, ShareLibrarySharesTheGalleryPictureWithoutAnAdvert) {
  MediaScene& m = make();
  // This scene gets the gallery that m.pick answers for, in place of the desktop one from ready().
  // No snapshot is taken either, so the shared picture can come from nowhere but the pick.
  m.world.provide<tv::GalleryService>(m.gallery);
  m.advertReady();
  const std::filesystem::path photo = m.dir / "pick.png";
  writePicture(photo, 1000, 800, {1, 200, 3, 255});
  m.saveShare->ShareLibrary();
  m.pick(photo.string());
  m.frame();
  ASSERT_EQ(m.share.requests().size(), 1u);
  EXPECT_EQ(m.share.requests()[0].subject, "TARVIK PREVIEW");
  const tv::TexturePtr cached = tv::loadImageFile(m.share.requests()[0].filePath);
  ASSERT_TRUE(cached);
  // The picture is 1000 pixels wide and comes back 512 wide, so the cache holds the reduced
  // picture and not a copy of the original file.
  EXPECT_EQ(cached->width(), 512);  // loaded at the gallery's bound
  EXPECT_EQ(m.ads.showCount(), 0);

  m.saveShare->ShareLibrary();
  // An empty path means that nothing was picked, and the request count stays where it was.
  m.pick("");
  EXPECT_EQ(m.share.requests().size(), 1u);
}

TEST_F(SaveShareTest, ACacheThatCannotBeWrittenEndsTheShareQuietly) {
  MediaScene& m = ready();
  m.advertReady();
  // A folder with something in it takes the cache file's name, so the path can neither be opened
  // for writing nor replaced by renaming a file onto it.
  std::filesystem::create_directories(m.paths.dataDir / "PhotoCache.png" / "in-the-way");
  const std::vector<std::string> files = namesIn(m.paths.dataDir);
  ASSERT_EQ(std::count(files.begin(), files.end(), "PhotoCache.png"), 1);
  tv::clearLoggedLines();
  share(m);
  EXPECT_TRUE(m.share.requests().empty());
  EXPECT_EQ(m.ads.showCount(), 0);
  EXPECT_EQ(errorsLogged(), 1u);
  EXPECT_EQ(namesIn(m.paths.dataDir), files) << "nothing half-written left beside it";
  EXPECT_TRUE(m.snapshot->GetImage());
}

TEST_F(SaveShareTest, AnAlbumThatCannotBeMadeLosesNothingAndTheUserCanTryAgain) {
  MediaScene& m = ready();
  std::filesystem::create_directories(m.paths.picturesDir);
  // The stream is a temporary and closes at the end of the statement, so the blocking file is
  // complete before the save. The pictures folder had to exist first, as a stream creates no
  // folders.
  std::ofstream(m.paths.picturesDir / "Tarvik") << "a file where the album would go";
  tv::clearLoggedLines();
  EXPECT_EQ(saveAndConfirm(m).problem, tv::WriteProblem::notAFolder);
  EXPECT_EQ(errorsLogged(), 1u);
  EXPECT_EQ(namesIn(m.paths.picturesDir), std::vector<std::string>{"Tarvik"});
  const tv::TexturePtr kept = m.snapshot->GetImage();
  ASSERT_TRUE(kept);

  std::filesystem::remove(m.paths.picturesDir / "Tarvik");
  // No new snapshot is taken between the attempts: the picture kept from the failed save is the
  // one written now.
  const tv::SaveResult saved = saveAndConfirm(m);
  EXPECT_TRUE(saved.ok());
  EXPECT_EQ(saved.problem, tv::WriteProblem::none);
  EXPECT_EQ(namesIn(m.paths.picturesDir / "Tarvik"),
            std::vector<std::string>{"Tarvik_12_18_2024_14_05_09.png"});
}

// A small file system mounted over the pictures folder for one test, inside the program's
// own mount namespace; skipped where the program has none or may not mount.
class MountedPictures {
 public:
  MountedPictures(const std::filesystem::path& dir, const char* options) : dir_(dir) {
    std::filesystem::create_directories(dir);
    // The folder must exist before it can serve as a mount point. The namespace check comes first
    // and short-circuits, so without a namespace of its own the program never tries to mount.
    mounted_ = tv::testing_support::ownMountNamespace() &&
               ::mount("tmpfs", dir.c_str(), "tmpfs", 0, options) == 0;
  }
  ~MountedPictures() {
    // Unmounting is tied to this object's own successful mount, so a skipped test leaves the
    // folder's mounts alone.
    if (mounted_) ::umount(dir_.c_str());
  }
  bool mounted() const { return mounted_; }
  bool remountReadOnly() {
    // MS_REMOUNT changes the flags of the existing mount and keeps its contents, so an album made
    // beforehand is still there.
    return ::mount("tmpfs", dir_.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) == 0;
  }

 private:
  std::filesystem::path dir_;
  bool mounted_ = false;
};

TEST_F(SaveShareTest, AFullDiskLeavesNoPartialPicture) {
  MediaScene& m = ready();
  MountedPictures disk(m.paths.picturesDir, "size=64k");
  if (!disk.mounted()) GTEST_SKIP() << "cannot mount a small file system here";
  // The album is made while there is still room, so the later failure comes from writing the
  // picture and not from creating its folder.
  std::filesystem::create_directories(m.paths.picturesDir / "Tarvik");
  // Fill it up, leaving less room than one picture needs.
  {
    std::ofstream filler(m.paths.picturesDir / "filler", std::ios::binary);
    const std::string block(1024, 'x');
    // The stream turns false at the first write that fails, which ends the loop once the disk is
    // full. The enclosing block closes the file before it is resized.
    while (filler.write(block.data(), static_cast<std::streamsize>(block.size()))) {
    }
  }
  std::error_code ec;
  std::filesystem::resize_file(m.paths.picturesDir / "filler",
                               std::filesystem::file_size(m.paths.picturesDir / "filler") - 2048,
                               ec);
  tv::clearLoggedLines();
  EXPECT_EQ(saveAndConfirm(m).problem, tv::WriteProblem::diskFull);
  EXPECT_EQ(errorsLogged(), 1u);
  EXPECT_TRUE(namesIn(m.paths.picturesDir / "Tarvik").empty());
  EXPECT_TRUE(m.snapshot->GetImage());
}

TEST_F(SaveShareTest, AReadOnlyAlbumLeavesNoPartialPicture) {
  MediaScene& m = ready();
  MountedPictures disk(m.paths.picturesDir, "size=1m");
  if (!disk.mounted()) GTEST_SKIP() << "cannot mount a small file system here";
  // This has to come before the remount, since no folder can be created afterwards.
  std::filesystem::create_directories(m.paths.picturesDir / "Tarvik");
  if (!disk.remountReadOnly()) GTEST_SKIP() << "cannot remount read-only here";
  tv::clearLoggedLines();
  EXPECT_EQ(saveAndConfirm(m).problem, tv::WriteProblem::notWritable);
  EXPECT_EQ(errorsLogged(), 1u);
  EXPECT_TRUE(namesIn(m.paths.picturesDir / "Tarvik").empty());
}

}  // namespace
}  // namespace tarvik::testing
