// The saved picture through the real scene: its size on every screen shape and for photos of
// every size, its sharpness, and the photo's file no longer needed once it was picked.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <utility>

#include "app/app_fixture.h"
#include "media/export_size.h"
#include "media/full_resolution.h"
#include "media/take_photo.h"
#include "platform/io/image_loader.h"
#include "platform/io/resources.h"
#include "platform/render/camera.h"

namespace tarvik::testing {
namespace {

// A photo w x h of checks cell pixels wide (black and white).
std::string checkedPhoto(AppFixture& app, const std::string& name, int w, int h, int cell) {
  auto t = std::make_shared<tv::Texture2D>(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const uint8_t v = ((x / cell + y / cell) % 2) ? 255 : 0;
      t->data()[static_cast<size_t>(y) * w + x] = {v, v, v, 255};
    }
  const fs::path file = app.pictures() / name;
  writePng(file, *t);
  return file.string();
}

// The photo picked as the background, the snapshot taken and saved; the file saved.
tv::TexturePtr saveComposition(AppFixture& app, const std::string& photo) {
  app.tap("buttonSelectImage");
  app.run("pick " + photo + "\nframes 2");
  app.tap("buttonSave");
  app.tap("buttonSaveDisk");
  app.tap("buttonOkPopup");
  const tv::Json album = app.state()["album"];
  if (album.size() != 1) {
    ADD_FAILURE() << "nothing saved";
    return nullptr;
  }
  return tv::loadImageFile(app.pictures() / "Tarvik" / album[0].get<std::string>());
}

struct SizeCase {
  int screenW, screenH;
  int photoW, photoH;
  // Expected long side: 0 for "from the photo's density", else exactly this.
  int longSide;
};

TEST(Export, TheSavedPictureHasTheFramingsShapeAndASizeOfItsOwn) {
  const SizeCase cases[] = {
      {1080, 1920, 384, 512, 1920},  // the phone's shape with a photo of the editing size
      {540, 960, 384, 512, 1920},    // the default window: no longer the window's size
      {1536, 2048, 384, 512, 1920},  // a tablet
      {1920, 1080, 384, 512, 1920},  // a landscape window
      {540, 960, 1536, 2048, 0},     // a sharper photo: as dense as the photo
      {1080, 1920, 1536, 2048, 0},    {1920, 1080, 1536, 2048, 0},
      {540, 960, 4500, 6000, 4096},  // a large photo: the cap
      {1920, 1080, 6000, 4500, 4096},
  };
  for (const SizeCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.screenW) + "x" + std::to_string(c.screenH) + " photo " +
                 std::to_string(c.photoW) + "x" + std::to_string(c.photoH));
    AppOptions o;
    o.width = c.screenW;
    o.height = c.screenH;
    AppFixture app(o);
    const tv::TexturePtr saved = saveComposition(app, app.photo("photo.png", c.photoW, c.photoH));
    ASSERT_TRUE(saved);
    const tv::Camera* framing = app.object("cameraCapture")->getComponent<tv::Camera>();
    const float aspect = framing->aspect();
    const int longSide = std::max(saved->width(), saved->height());
    const int shortSide = std::min(saved->width(), saved->height());
    // The framing's shape, its short side rounded.
    EXPECT_EQ(saved->width() >= saved->height(), aspect >= 1.0f);
    EXPECT_NEAR(static_cast<float>(shortSide), longSide * (aspect <= 1.0f ? aspect : 1.0f / aspect),
                0.5f);
    if (c.longSide) {
      EXPECT_EQ(longSide, c.longSide);
    } else {
      // As many pixels a unit as the photo has across the framing.
      const auto* bg = app.object("mainBG")->getComponent<tv::SpriteRenderer>();
      const float photoUnits = bg->worldBounds().size().x;
      const float framingLong = 2 * framing->orthographicSize() * std::max(aspect, 1.0f);
      EXPECT_NEAR(longSide, c.photoW / photoUnits * framingLong, 2.0f);
      EXPECT_GT(longSide, kMinLongSide);
      EXPECT_LT(longSide, kMaxLongSide);
    }
    if (c.screenW == 1080 && c.screenH == 1920 && c.photoW == 384) {
      EXPECT_EQ(saved->width(), 1080) << "the phone's picture is the phone's screen";
    }
  }
}

// The part of the picture that is not the paper around the composition (x0, y0, x1, y1).
std::array<int, 4> compositionBox(const tv::Texture2D& t) {
  std::array<int, 4> box{t.width(), t.height(), 0, 0};
  for (int y = 0; y < t.height(); ++y)
    for (int x = 0; x < t.width(); ++x) {
      const tv::Color32 c = t.getPixel32(x, y);
      if (std::abs(c.r - 245) + std::abs(c.g - 242) + std::abs(c.b - 235) < 12) continue;
      box = {std::min(box[0], x), std::min(box[1], y), std::max(box[2], x + 1),
             std::max(box[3], y + 1)};
    }
  return box;
}

// The same composition saved from windows of every shape is the same picture: a portrait
// photo is not put between wide margins in a landscape window, nor a landscape one in a
// portrait window.
TEST(Export, TheSavedPictureIsTheSameInAWindowOfAnyShape) {
  const std::pair<int, int> windows[] = {{1080, 1920}, {540, 960}, {1536, 2048}, {2560, 1080}};
  for (const auto& [photoW, photoH] : {std::pair{600, 900}, std::pair{900, 600}}) {
    std::optional<std::array<int, 4>> first;
    int firstW = 0, firstH = 0;
    for (const auto& [w, h] : windows) {
      SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h) + " photo " +
                   std::to_string(photoW) + "x" + std::to_string(photoH));
      AppOptions o;
      o.width = w;
      o.height = h;
      AppFixture app(o);
      const tv::TexturePtr saved = saveComposition(app, app.photo("photo.png", photoW, photoH));
      ASSERT_TRUE(saved);
      const std::array<int, 4> box = compositionBox(*saved);
      if (!first) {
        first = box;
        firstW = saved->width();
        firstH = saved->height();
        // The photo fills the picture across; paper only above and below it.
        EXPECT_EQ(box[0], 0);
        EXPECT_EQ(box[2], saved->width());
        EXPECT_GT(box[1], 0);
        continue;
      }
      EXPECT_EQ(saved->width(), firstW);
      EXPECT_EQ(saved->height(), firstH);
      for (int i = 0; i < 4; ++i) EXPECT_NEAR(box[i], (*first)[i], 3) << "edge " << i;
    }
  }
}

TEST(Export, FineDetailOfThePhotoReachesTheSavedFile) {
  AppOptions o;
  o.width = 540;
  o.height = 960;
  AppFixture app(o);
  // 4-pixel checks on a 1200 x 1600 photo: the editing copy (384 x 512) blurs them to grey;
  // the saved picture, as dense as the photo, keeps them black and white.
  const std::string photo = checkedPhoto(app, "checks.png", 1200, 1600, 4);
  const tv::TexturePtr saved = saveComposition(app, photo);
  ASSERT_TRUE(saved);
  // The share of pixels that are neither black nor white, in the middle of a picture.
  auto grey = [](const tv::Texture2D& t) {
    const int cx = t.width() / 2, cy = t.height() / 2;
    int mixed = 0, all = 0;
    for (int y = cy - 32; y < cy + 32; ++y)
      for (int x = cx - 32; x < cx + 32; ++x, ++all) {
        const int v = t.getPixel32(x, y).r;
        mixed += v > 40 && v < 215;
      }
    return static_cast<float>(mixed) / static_cast<float>(all);
  };
  // The editing copy is what the canvas shows; in it the checks are mostly grey.
  const auto* bg = app.object("mainBG")->getComponent<tv::SpriteRenderer>();
  const tv::Texture2D& editing = *bg->sprite()->texture();
  EXPECT_EQ(std::max(editing.width(), editing.height()), 512);
  EXPECT_GT(grey(editing), 0.5f);
  EXPECT_LT(grey(*saved), 0.3f) << "the checks keep their contrast in the saved file";
}

TEST(Export, AFullSizeSaveOfThirtyLayersIsWrittenWholeAndSaidSo) {
  AppFixture app;
  app.tap("buttonSelectImage");
  app.run("pick " + app.photo("large.png", 4096, 3072) + "\nframes 2");
  auto* resources = app.world().service<tv::Resources>();
  std::vector<tv::TexturePtr> pictures;
  for (const char* folder : {"Chau", "Chi", "PhuKien"})
    for (const tv::TexturePtr& t : resources->loadFolder(folder)) pictures.push_back(t);
  ASSERT_FALSE(pictures.empty());
  for (int i = 0; i < 30; ++i) {
    tv::GameObject* layer = app.manager().CreateNewLayer(pictures[i % pictures.size()]);
    ASSERT_TRUE(layer);
    layer->transform().setPosition(
        {0.15f * (i % 6) - 0.4f, 0.2f * (i / 6) - 0.5f, layer->transform().position().z});
  }
  app.run("frames 1");
  app.tap("buttonSave");
  app.tap("buttonSaveDisk");
  app.tap("buttonOkPopup");
  const tv::Json state = app.state();
  ASSERT_EQ(state["album"].size(), 1u);
  const std::string name = state["album"][0].get<std::string>();
  EXPECT_EQ(state["toast"], "Saved to Tarvik\n" + name);
  EXPECT_EQ(state["previewShown"], true);
  // One whole file and nothing else in the album: no temporary left behind.
  int files = 0;
  for (const auto& e : fs::directory_iterator(app.pictures() / "Tarvik")) {
    ++files;
    EXPECT_EQ(e.path().filename().string(), name);
  }
  EXPECT_EQ(files, 1);
  const tv::ImageLoad saved = tv::decodeImageFile(app.pictures() / "Tarvik" / name, 0);
  ASSERT_TRUE(saved.texture) << "the file decodes whole";
  EXPECT_EQ(std::max(saved.texture->width(), saved.texture->height()), kMaxLongSide);
}

TEST(Export, APhotoDeletedAfterThePickIsStillSavedSharp) {
  AppFixture app;
  const std::string photo = app.photo("gone.png", 1536, 2048);
  app.tap("buttonSelectImage");
  app.run("pick " + photo + "\nframes 2");
  fs::remove(photo);
  app.tap("buttonSave");
  app.tap("buttonSaveDisk");
  app.tap("buttonOkPopup");
  ASSERT_EQ(app.state()["album"].size(), 1u);
  const TakePhoto& snapshot = *app.hub<TakePhoto>();
  EXPECT_GT(snapshot.lastExportSize().height, kMinLongSide);
  EXPECT_EQ(app.hub<FullResolution>()->size(), 1u);
}

TEST(Export, ACameraPhotoIsSavedFromTheCamerasOwnFrame) {
  const fs::path film =
      fs::temp_directory_path() / ("tarvik_film_" + std::to_string(::getpid()) + ".png");
  writePng(film, *solidPicture(1920, 1080, {90, 120, 200, 255}));
  AppOptions o;
  o.width = 540;
  o.height = 960;
  o.cameraSource = film.string();
  AppFixture app(o);
  app.tap("buttonTakePhoto");
  app.frames(2);
  app.tap("buttonTake");
  app.tap("buttonSelectPhoto");
  fs::remove(film);
  const auto* bg = app.object("mainBG")->getComponent<tv::SpriteRenderer>();
  const tv::TexturePtr& editing = bg->sprite()->texture();
  EXPECT_EQ(editing->width(), 540);  // the screen as the photo
  const tv::TexturePtr full = app.hub<FullResolution>()->copyOf(editing);
  ASSERT_TRUE(full);
  // The centre of the frame that the live view showed: the screen's shape, 1080 high.
  EXPECT_EQ(full->height(), 1080);
  EXPECT_NEAR(full->width(), 1080.0f * 540 / 960, 1.0f);
}

}  // namespace
}  // namespace tarvik::testing
