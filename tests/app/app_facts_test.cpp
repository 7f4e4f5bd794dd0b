/*
 * Checks the names, main camera and advert the app declares about itself, and that the files it
 * names exist in the build's resources, so that a renamed picture fails here.
 */
#include "app/app_facts.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace tarvik {
namespace {

TEST(AppFacts, TheAppNamesItselfItsAdvertAndItsMainCamera) {
  const tv::AppInfo app = appFacts();
  EXPECT_EQ(app.productName, "Tarvik");
  EXPECT_EQ(app.command, "tarvik");
  EXPECT_EQ(app.mainCamera, "cameraMain");
  EXPECT_EQ(app.advert.title, "Halvorn");
  EXPECT_FALSE(app.advert.tagline.empty());
  // The pictures it names are among the build's resources.
  const std::filesystem::path resources = std::filesystem::path(TARVIK_BINARY_DIR) / "resources";
  EXPECT_TRUE(std::filesystem::is_regular_file(resources / app.advert.art)) << app.advert.art;
  EXPECT_TRUE(std::filesystem::is_regular_file(resources / app.windowIcon)) << app.windowIcon;
  // An entry may be a folder as well as a file, so existence is enough.
  for (const std::string& entry : app.resourceEntries)
    EXPECT_TRUE(std::filesystem::exists(resources / entry)) << entry;
}

}  // namespace
}  // namespace tarvik
