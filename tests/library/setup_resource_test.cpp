#include "library/setup_resource.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "library/item_image.h"
#include "platform/core/log.h"
#include "platform/io/file_io.h"
#include "platform/io/png_codec.h"
#include "platform/io/resources.h"
#include "platform/physics/colliders.h"
#include "platform/render/renderers.h"
#include "platform/scene/jobs.h"
#include "platform/scene/world.h"
#include "support/temp_folder.h"

using namespace tarvik;
namespace fs = std::filesystem;

namespace {

void writePng(const fs::path& file) {
  tv::Texture2D t(4, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) t.setPixel32(x, y, {200, 100, 50, 255});
  fs::create_directories(file.parent_path());
  ASSERT_TRUE(tv::writeFileAtomic(file, *tv::encodePng(t)));
}

void writeImages(const fs::path& folder, const std::vector<std::string>& names) {
  for (const auto& n : names) writePng(folder / (n + ".png"));
}

std::vector<std::string> numbered(int count) {
  std::vector<std::string> out;
  for (int i = 1; i <= count; ++i) out.push_back(std::to_string(i));
  return out;
}

// A library scene over a resource folder the test fills before build().
struct LibraryScene {
  tv::testing_support::TempFolder folder{"library"};
  fs::path root = folder.path();
  std::unique_ptr<tv::Resources> resources;
  tv::World world;
  SetupResource* setup = nullptr;
  tv::GameObject* strip = nullptr;
  tv::GameObject* grid = nullptr;

  tv::GameObject* makeTemplate(const std::string& name) {
    tv::GameObject* t = world.createObject(name);
    auto* r = t->addComponent<tv::SpriteRenderer>();
    t->addComponent<tv::BoxCollider2D>()->setSize({1.5f, 1.5f});
    t->addComponent<ItemImage>()->Renderer = r;
    t->setActive(false);
    return t;
  }

  void build() {
    resources = std::make_unique<tv::Resources>(root);
    world.provide<tv::Resources>(resources.get());
    tv::GameObject* hub = world.createObject("hub");
    setup = hub->addComponent<SetupResource>();
    tv::GameObject* stripContent = world.createObject("stripContent");
    strip = world.createObject("listItemImageObj", &stripContent->transform());
    tv::GameObject* gridContent = world.createObject("gridContent");
    grid = world.createObject("listItemImageLargeObj", &gridContent->transform());
    setup->listItemImageObj = strip;
    setup->listItemImageLargeObj = grid;
    setup->itemImageObjSource = makeTemplate("itemImage");
    setup->itemImageLargeObjSource = makeTemplate("itemImageLarge");
    setup->boxContent = stripContent->addComponent<tv::BoxCollider2D>();
    setup->boxContentLarge = gridContent->addComponent<tv::BoxCollider2D>();
  }

  std::vector<std::string> activeNames(const std::vector<tv::GameObject*>& pool) {
    std::vector<std::string> out;
    for (auto* go : pool)
      if (go->activeSelf()) out.push_back(go->getComponent<ItemImage>()->image->name());
    return out;
  }
};

struct LibraryTest : ::testing::Test, LibraryScene {};

}  // namespace

TEST_F(LibraryTest, SortsByNumberAndSkipsNamesThatAreNotNumbers) {
  writeImages(root / "Chau", {"2", "10", "1", "abc"});
  build();
  tv::clearLoggedLines();
  tv::setLogQuiet(true);
  setup->SetupImage(TypeTab::chau);
  setup->SetupImage(TypeTab::chau);
  tv::setLogQuiet(false);
  EXPECT_EQ(activeNames(setup->listItemImage), (std::vector<std::string>{"1", "2", "10"}));
  int reports = 0;
  for (const auto& l : tv::loggedLines()) reports += l.find("abc") != std::string::npos;
  EXPECT_EQ(reports, 1);
}

TEST(Library, StripPlacesItemsAndGrowsItsContentBox) {
  struct Case {
    int images;
    float width, offset;
  } cases[] = {{0, 6.8f, 0}, {4, 6.8f, 0}, {5, 8.5f, 0.85f}, {12, 6.8f + 1.7f * 8, 1.7f * 4}};
  for (const auto& c : cases) {
    LibraryScene scene;
    auto& root = scene.root;
    auto& setup = scene.setup;
    writeImages(root / "Chi", numbered(c.images));
    scene.build();
    setup->SetupImage(TypeTab::chi);
    EXPECT_FLOAT_EQ(setup->boxContent->size().x, c.width) << c.images;
    EXPECT_FLOAT_EQ(setup->boxContent->size().y, 1.7f);
    EXPECT_FLOAT_EQ(setup->boxContent->offset().x, c.offset);
    for (int i = 0; i < c.images; ++i) {
      tv::GameObject* item = setup->listItemImage[static_cast<size_t>(i)];
      EXPECT_EQ(item->transform().parent(), &scene.strip->transform());
      EXPECT_FLOAT_EQ(item->transform().localPosition().x, 1.7f * static_cast<float>(i));
    }
  }
}

TEST_F(LibraryTest, AllJoinsTheCategoriesAndShowsNoPacks) {
  writeImages(root / "Chau", {"1", "2"});
  writeImages(root / "Chi", {"1"});
  writeImages(root / "PhuKien", {"3"});
  writeImages(root / "Chau-Mua/1", {"1", "2"});
  build();
  setup->SetupImage(TypeTab::all);
  setup->SetupLargeImage(TypeTab::all);
  EXPECT_EQ(setup->listItemImage.size(), 4u);
  EXPECT_EQ(setup->listItemLargeImage.size(), 4u);
  // Chau 1, Chau 2, Chi 1, PhuKien 3: own images start on row 0 with no packs.
  EXPECT_FLOAT_EQ(setup->listItemLargeImage[3]->transform().localPosition().x, 1.7f * 3);
  EXPECT_FLOAT_EQ(setup->listItemLargeImage[3]->transform().localPosition().y, 0);
}

TEST(Library, GridPutsPacksFirstAndOwnImagesOnTheNextWholeRow) {
  struct Case {
    int packImages;  // all in pack 1
    int ownStartRow;
  } cases[] = {{5, 2}, {8, 2}, {4, 1}, {0, 0}};
  for (const auto& c : cases) {
    LibraryScene scene;
    auto& root = scene.root;
    auto& setup = scene.setup;
    writeImages(root / "PhuKien", numbered(3));
    if (c.packImages) writeImages(root / "PhuKien-Mua/1", numbered(c.packImages));
    scene.build();
    setup->SetupLargeImage(TypeTab::phukien);
    ASSERT_EQ(setup->listItemLargeImage.size(), static_cast<size_t>(3 + c.packImages));
    // Pool: own images first, then packs.
    tv::GameObject* firstOwn = setup->listItemLargeImage[0];
    EXPECT_FLOAT_EQ(firstOwn->transform().localPosition().y, -1.7f * c.ownStartRow) << c.packImages;
    if (c.packImages >= 5) {
      tv::GameObject* fifthPack = setup->listItemLargeImage[3 + 4];
      EXPECT_FLOAT_EQ(fifthPack->transform().localPosition().x, 0);
      EXPECT_FLOAT_EQ(fifthPack->transform().localPosition().y, -1.7f);
    }
  }
}

TEST_F(LibraryTest, GridContentBoxFollowsTheRowFormula) {
  // Three packs of 12 and 12 own images: m = 4, t = 58, f = 1.7 x 9.
  writeImages(root / "Chau", numbered(12));
  for (int j = 1; j <= 3; ++j) writeImages(root / ("Chau-Mua/" + std::to_string(j)), numbered(12));
  build();
  setup->SetupLargeImage(TypeTab::chau);
  const float f = 1.7f * 9;
  EXPECT_FLOAT_EQ(setup->boxContentLarge->size().x, 6.8f);
  EXPECT_FLOAT_EQ(setup->boxContentLarge->size().y, f + 10.2f);
  EXPECT_FLOAT_EQ(setup->boxContentLarge->offset().y, -f / 2);
  // Packs in folder order: pack 2's first image is entry 12, row 3.
  tv::GameObject* pack2first = setup->listItemLargeImage[12 + 12];
  EXPECT_FLOAT_EQ(pack2first->transform().localPosition().y, -1.7f * 3);
}

TEST_F(LibraryTest, SmallestGridBoxAndPoolReuseAcrossTabs) {
  writeImages(root / "Chau", numbered(9));
  writeImages(root / "Chi", numbered(2));
  build();
  setup->SetupLargeImage(TypeTab::chi);
  EXPECT_FLOAT_EQ(setup->boxContentLarge->size().y, 10.2f);
  EXPECT_FLOAT_EQ(setup->boxContentLarge->offset().y, 0);
  setup->SetupImage(TypeTab::chau);
  ASSERT_EQ(setup->listItemImage.size(), 9u);
  std::vector<tv::GameObject*> pool = setup->listItemImage;
  setup->SetupImage(TypeTab::chi);
  EXPECT_EQ(activeNames(setup->listItemImage).size(), 2u);
  EXPECT_FALSE(setup->listItemImage[2]->activeSelf());
  setup->SetupImage(TypeTab::chau);
  EXPECT_EQ(setup->listItemImage, pool);  // no new copies of the template
  EXPECT_EQ(activeNames(setup->listItemImage).size(), 9u);
}

TEST_F(LibraryTest, MissingFoldersAndUnreadableImagesGiveNoItems) {
  fs::create_directories(root / "Chi");
  std::ofstream(root / "Chi" / "1.png") << "not a picture";
  writeImages(root / "Chi", {"2"});
  build();
  tv::clearLoggedLines();
  tv::setLogQuiet(true);
  setup->SelectTab(TypeTab::phukien);  // no folder at all
  EXPECT_TRUE(activeNames(setup->listItemImage).empty());
  setup->SelectTab(TypeTab::chi);
  setup->SelectTab(TypeTab::chi);
  tv::setLogQuiet(false);
  EXPECT_EQ(activeNames(setup->listItemImage), (std::vector<std::string>{"2"}));
  int reports = 0;
  for (const auto& l : tv::loggedLines()) reports += l.find("1.png") != std::string::npos;
  EXPECT_EQ(reports, 1);  // the unreadable image is reported once, not at every refill
}

TEST_F(LibraryTest, RefillReturnsTheScrolledContentToItsStart) {
  writeImages(root / "Chau", numbered(6));
  build();
  strip->transform().parent()->setLocalPosition({-3, 0, 0});
  setup->SetupImage(TypeTab::chau);
  EXPECT_TRUE(strip->transform().parent()->localPosition() == tv::Vec3(0, 0, 0));
}

// A wide screen's grid: its columns as the layout asks, the packs' rows first, the content box
// as wide as the columns and never shorter than the viewport. Arranged again for fewer
// columns, the same items move without a refill.
TEST_F(LibraryTest, GridTakesTheLayoutsColumnsAndRearrangesWithoutARefill) {
  writeImages(root / "Chi", numbered(9));
  writeImages(root / "Chi-Mua/1", numbered(7));
  build();
  setup->gridColumns = 6;
  setup->minGridHeight = 12.0f;
  setup->SetupLargeImage(TypeTab::chi);
  ASSERT_EQ(setup->listItemLargeImage.size(), 16u);
  auto at = [&](size_t slot) {
    return setup->listItemLargeImage[slot]->transform().localPosition();
  };
  // Seven packs take two rows of six; own image 7 (slot 6) is on row 3, column 0.
  EXPECT_FLOAT_EQ(at(9 + 6).x, 0);
  EXPECT_FLOAT_EQ(at(9 + 6).y, -1.7f);
  EXPECT_FLOAT_EQ(at(6).x, 0);
  EXPECT_FLOAT_EQ(at(6).y, -1.7f * 3);
  EXPECT_FLOAT_EQ(setup->boxContentLarge->size().x, 6 * 1.7f);
  EXPECT_FLOAT_EQ(setup->boxContentLarge->size().y, 12.0f);
  EXPECT_FLOAT_EQ(setup->boxContentLarge->offset().y, 0);

  setup->gridColumns = 2;
  setup->ArrangeGrid();
  EXPECT_EQ(setup->listItemLargeImage.size(), 16u);
  // Four pack rows; own image 7 is on row 4 + 3.
  EXPECT_FLOAT_EQ(at(6).y, -1.7f * 7);
  // Nine rows of own images and packs: 15.3 units, the top edge kept.
  EXPECT_FLOAT_EQ(setup->boxContentLarge->size().y, 1.7f * 9);
  EXPECT_FLOAT_EQ(setup->boxContentLarge->offset().y, 6.0f - 1.7f * 9 / 2);
}

// A side panel's strip: columns down from the list's first item, the content box from that
// item's row down, at least the panel's length, and half a pitch wider than the columns on
// each side.
TEST_F(LibraryTest, AStripOfColumnsRunsDownward) {
  writeImages(root / "Chau", numbered(5));
  build();
  setup->stripColumns = 2;
  setup->minStripLength = 4.0f;
  setup->SetupImage(TypeTab::chau);
  const tv::Vec3 fifth = setup->listItemImage[4]->transform().localPosition();
  EXPECT_FLOAT_EQ(fifth.x, 0);
  EXPECT_FLOAT_EQ(fifth.y, -1.7f * 2);
  EXPECT_FLOAT_EQ(setup->boxContent->size().x, 1.7f * 3);
  EXPECT_FLOAT_EQ(setup->boxContent->offset().x, 0.85f);
  EXPECT_FLOAT_EQ(setup->boxContent->size().y, 1.7f * 3);
  // The list's first item sits at the origin: the box's top is half a pitch above it.
  EXPECT_FLOAT_EQ(setup->boxContent->offset().y, 0.85f - 1.7f * 3 / 2);
  setup->stripColumns = 0;
  setup->ArrangeStrip();
  EXPECT_FLOAT_EQ(setup->listItemImage[4]->transform().localPosition().x, 1.7f * 4);
  EXPECT_FLOAT_EQ(setup->boxContent->size().x, 6.8f + 1.7f);
}

// With background jobs the pictures are decoded on the worker: the strip and the grid show
// nothing until a folder's job is followed up, then fill in tab order; each folder is decoded
// once however often it is asked for, and the pictures held are the ones the cache keeps.
TEST_F(LibraryTest, PicturesDecodeInTheBackgroundAndFillTheStripAndTheGridAsTheyArrive) {
  writeImages(root / "Chau", numbered(3));
  writeImages(root / "Chi", {"1", "2"});
  writeImages(root / "Chi-Mua/1", numbered(4));
  tv::Jobs jobs(tv::Jobs::Mode::settledEachFrame);
  world.provide<tv::Jobs>(&jobs);
  build();
  setup->SetupImage(TypeTab::all);
  setup->SetupImage(TypeTab::all);
  EXPECT_TRUE(activeNames(setup->listItemImage).empty()) << "nothing decoded in the frame";
  EXPECT_TRUE(resources->decodedInFolder("Chau").empty());
  jobs.endFrame();
  EXPECT_EQ(activeNames(setup->listItemImage), (std::vector<std::string>{"1", "2", "3", "1", "2"}));
  EXPECT_EQ(setup->listItemImage[0]->getComponent<ItemImage>()->image,
            resources->loadTexture("Chau/1"));

  setup->SelectTab(TypeTab::chi);
  EXPECT_EQ(activeNames(setup->listItemLargeImage), (std::vector<std::string>{"1", "2"}))
      << "the own pictures, already decoded; the pack still on its way";
  jobs.endFrame();
  EXPECT_EQ(activeNames(setup->listItemLargeImage),
            (std::vector<std::string>{"1", "2", "1", "2", "3", "4"}));
  EXPECT_TRUE(jobs.idle());
}

// Pictures that arrive while a list is scrolled fill in behind it: the strip and the grid stay
// where they were scrolled to. Choosing a tab still starts its lists from the top.
TEST_F(LibraryTest, PicturesThatArriveLeaveTheStripAndTheGridWhereTheyWereScrolled) {
  writeImages(root / "Chau", numbered(6));
  writeImages(root / "Chi", numbered(6));
  writeImages(root / "Chi-Mua/1", numbered(4));
  tv::Jobs jobs(tv::Jobs::Mode::settledEachFrame);
  world.provide<tv::Jobs>(&jobs);
  build();
  tv::Transform& stripContent = *setup->listItemImageObj->transform().parent();
  tv::Transform& gridContent = *setup->listItemImageLargeObj->transform().parent();
  setup->SelectTab(TypeTab::chi);
  jobs.endFrame();
  setup->SelectTab(TypeTab::all);
  ASSERT_EQ(activeNames(setup->listItemImage).size(), 6u) << "the trees, the pots on their way";
  stripContent.setLocalPosition({-3.4f, 0, 0});
  gridContent.setLocalPosition({0, 2.0f, 0});
  jobs.endFrame();
  EXPECT_EQ(activeNames(setup->listItemImage).size(), 12u);
  EXPECT_EQ(stripContent.localPosition(), (tv::Vec3{-3.4f, 0, 0}));
  EXPECT_EQ(gridContent.localPosition(), (tv::Vec3{0, 2.0f, 0}));

  setup->SelectTab(TypeTab::chi);
  EXPECT_EQ(stripContent.localPosition(), tv::Vec3::zero());
  EXPECT_EQ(gridContent.localPosition(), tv::Vec3::zero());
}
