#include "platform/io/font_files.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

TEST(FontFiles, AFamilyFontconfigDoesNotHaveIsTakenFromItsPackagesFile) {
  const tv::FontFile fallback{"/usr/share/fonts/none/Nothing.ttf", 2, "fonts-nothing"};
  const tv::FontFile found = tv::findFontFile("No Such Family Anywhere", false, fallback);
  EXPECT_EQ(found.path, fallback.path);
  EXPECT_EQ(found.index, 2);
  EXPECT_EQ(found.package, "fonts-nothing");
}

TEST(FontFiles, TheStacksFamiliesAreFoundInTheirWeights) {
  const tv::FontPaths fixed;
  const tv::FontPaths found = tv::findFontPaths();
  for (const tv::FontFile* f :
       {&found.text, &found.textBold, &found.fallback, &found.fallbackBold, &found.icons})
    EXPECT_TRUE(std::filesystem::is_regular_file(f->path)) << f->path;
  // Every face is told apart by weight: regular and bold are different files.
  EXPECT_NE(found.text.path, found.textBold.path);
  EXPECT_NE(found.fallback.path, found.fallbackBold.path);
  // Where the packages installed the files, fontconfig finds those very faces for text.
  if (std::filesystem::is_regular_file(fixed.text.path)) {
    EXPECT_EQ(found.text.path, fixed.text.path);
    EXPECT_EQ(found.text.index, fixed.text.index);
  }
  if (std::filesystem::is_regular_file(fixed.fallbackBold.path)) {
    EXPECT_EQ(found.fallbackBold.path, fixed.fallbackBold.path);
  }
  EXPECT_EQ(found.icons.package, "fonts-font-awesome");
}

}  // namespace
