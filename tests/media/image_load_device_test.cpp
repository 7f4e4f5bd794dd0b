/*
 * Drives the gallery import from the pick request to its result: a new background, a texture given
 * to a handler, or a return to the start screen. A test starts a request on the loader, answers it
 * through the fake gallery, and then looks at the sprite, the menu states, the undo steps and the
 * log. Decoding runs as a background job, so a result shows up only after the jobs' end of frame.
 * Further tests destroy the loader or reload the scene while a request is open, and the last one
 * covers the permission helper alone.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "media/request_permission_android.h"
#include "media_scene.h"

namespace tarvik::testing {
namespace {

// The standard CRC of PNG chunks, so a header can be rewritten consistently.
uint32_t pngChunkCrc(const uint8_t* p, size_t n) {
  uint32_t c = 0xffffffffu;
  for (size_t i = 0; i < n; ++i) {
    c ^= p[i];
    // Subtracting the low bit from zero gives all ones or all zeros, so the polynomial is mixed in
    // only when the bit shifted out was set.
    for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xedb88320u & (0u - (c & 1u)));
  }
  return c ^ 0xffffffffu;
}

// Overwrites four bytes in place, highest first, so b must already reach at + 4. For example, 9000
// is 0x2328 and is stored as 00 00 23 28.
void putBe32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  b[at] = static_cast<uint8_t>(v >> 24);
  b[at + 1] = static_cast<uint8_t>(v >> 16);
  b[at + 2] = static_cast<uint8_t>(v >> 8);
  b[at + 3] = static_cast<uint8_t>(v);
}

void writeBytes(const std::filesystem::path& f, const std::vector<uint8_t>& bytes) {
  // The temporary stream closes at the end of this statement, so the file is complete when the
  // function returns. Binary mode keeps the bytes unchanged on platforms that translate line ends.
  std::ofstream(f, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

class GalleryImportTest : public MediaSceneTest {};

TEST_F(GalleryImportTest, StartAsksTheGalleryForItsPermissionOnce) {
  MediaScene& m = make();
  EXPECT_EQ(m.gallery->permissionRequests(), 1);
}

TEST_F(GalleryImportTest, PickerOpensWithTheTitleFilterAndBound) {
  MediaScene& m = make();
  m.loader->LoadImageBG();
  ASSERT_EQ(m.gallery->pickRequests().size(), 1u);
  EXPECT_EQ(m.gallery->pickRequests()[0].title, "Select Image");
  EXPECT_EQ(m.gallery->pickRequests()[0].mime, "image/*");
  EXPECT_EQ(m.gallery->pickRequests()[0].maxSize, 512);
}

// 512 pixels wide on 1080 x 1920 with a main camera of size 5: the Part's scale example.
TEST_F(GalleryImportTest, PickedPhotoBecomesTheSelectedBackgroundWithOneStep) {
  MediaScene& m = make();
  const std::filesystem::path photo = m.dir / "photo.png";
  writePicture(photo, 1024, 700, {10, 20, 30, 255});
  // Leftovers of an earlier picture: turned, erased, locked.
  m.mainBG->transform().setRotationZ(30);
  Image* layer = m.mainBG->getComponent<Image>();
  layer->SetMaskDefault();
  // One opaque mask pixel is enough to tell a cleared mask from a kept one, since the check below
  // wants alpha 0 everywhere.
  layer->mask()->setPixel32(3, 3, {0, 0, 0, 255});
  layer->tool = Tool::lockLayer;
  const size_t before = m.steps();

  m.loader->LoadImageBG();
  m.pick(photo.string());

  // The view is 10 units high, and 1.8 of them are left out: 8.2 x 100 / 512 x 0.5625 = 0.9009. At
  // 100 pixels per unit the picture is then 5.12 x 0.9009 = 4.6125 units wide. The scale is
  // compared exactly below, so regrouping these factors can round differently and fail the test.
  const float s = (10.0f - 1.8f) * 100.0f / 512.0f * 1080.0f / 1920.0f;
  EXPECT_NEAR(s, 0.9009f, 1e-4f);
  ASSERT_TRUE(m.mainBG->sprite());
  EXPECT_EQ(m.mainBG->sprite()->texture()->width(), 512);
  // The 1024 x 700 file is halved to meet the 512 bound on its longest side, which keeps its
  // proportions.
  EXPECT_EQ(m.mainBG->sprite()->texture()->height(), 350);
  EXPECT_TRUE(tv::exactlyEqual(m.mainBG->transform().localScale(), {s, s, s}));
  EXPECT_NEAR(MediaScene::drawnWidth(*m.mainBG), 4.6125f, 1e-4f);
  EXPECT_TRUE(tv::exactlyEqual(m.mainBG->transform().localPosition(), {0, 1.1f, 1}));
  EXPECT_EQ(m.mainBG->transform().rotationZ(), 0.0f);
  EXPECT_EQ(m.control->ItemControl(), &m.mainBG->gameObject());
  EXPECT_EQ(layer->tool, Tool::autoSelect);
  ASSERT_TRUE(layer->mask());
  // An assertion that stops at the first bad pixel avoids one failure message for every pixel of
  // the mask.
  for (const tv::Color32& px : layer->mask()->getPixels32()) ASSERT_EQ(px.a, 0);
  EXPECT_EQ(m.steps(), before + 1);
  EXPECT_EQ(m.states, std::vector<MenuState>{MenuState::handleImage});
  EXPECT_TRUE(m.mainBG->gameObject().activeSelf());
}

// The picked file is decoded on the background worker, not in the frame that gets the
// answer: the background changes when the job is followed up; a loader gone meanwhile takes
// nothing.
TEST_F(GalleryImportTest, APickedPhotoIsDecodedAwayFromTheFrameAndShownWhenItArrives) {
  MediaScene& m = make();
  const std::filesystem::path photo = m.dir / "big.png";
  writePicture(photo, 2048, 1400, {10, 20, 30, 255});
  const tv::SpritePtr before = m.mainBG->sprite();
  m.loader->LoadImageBG();
  // The stages are run by hand here, so the test can look between the answer and the follow-up of
  // the decode.
  m.gallery->answer(photo.string());
  m.gallery->beginFrame();
  m.world.runFrame(1.0f / 60.0f);
  EXPECT_EQ(m.mainBG->sprite(), before) << "nothing shown before the decode is followed up";
  EXPECT_FALSE(m.jobs.idle());
  m.jobs.endFrame();
  ASSERT_TRUE(m.mainBG->sprite());
  EXPECT_EQ(m.mainBG->sprite()->texture()->width(), 512);
  EXPECT_EQ(m.states, std::vector<MenuState>{MenuState::handleImage});

  const size_t steps = m.steps();
  m.loader->LoadImageBG();
  m.gallery->answer(photo.string());
  m.gallery->beginFrame();
  // The loader goes after the answer was delivered but before the decode is followed up, so the
  // follow-up must notice that its owner no longer exists.
  m.world.destroy(m.loader);
  m.world.runFrame(1.0f / 60.0f);
  m.jobs.endFrame();
  EXPECT_EQ(m.steps(), steps);
  // The single state is the one left by the first pick.
  EXPECT_EQ(m.states.size(), 1u);
}

TEST_F(GalleryImportTest, TheNewPictureGetsAColliderOfItsOwnOutline) {
  MediaScene& m = make();
  const std::filesystem::path photo = m.dir / "wide.png";
  writePicture(photo, 512, 128, {200, 10, 10, 255});
  m.loader->LoadImageBG();
  m.pick(photo.string());
  m.frame();  // the old collider goes at the end of the frame
  const auto colliders = m.mainBG->gameObject().getComponents<tv::Collider2D>();
  // Exactly one collider may remain: a second would mean the old outline still takes touches
  // beside the new one.
  ASSERT_EQ(colliders.size(), 1u);
  const tv::Bounds b = colliders[0]->bounds();
  EXPECT_NEAR(b.size().x, MediaScene::drawnWidth(*m.mainBG), 0.02f);
  EXPECT_NEAR(b.size().y, m.mainBG->worldBounds().size().y, 0.02f);
}

TEST_F(GalleryImportTest, CancellingThePickerChangesNothing) {
  MediaScene& m = make();
  const tv::SpritePtr before = m.mainBG->sprite();
  const size_t steps = m.steps();
  m.loader->LoadImageBG();
  m.pick("");
  // Cancelling differs from picking an unusable file: no menu state is set and the background
  // object stays active.
  EXPECT_EQ(m.mainBG->sprite(), before);
  EXPECT_EQ(m.steps(), steps);
  EXPECT_TRUE(m.states.empty());
  EXPECT_TRUE(m.mainBG->gameObject().activeSelf());
}

// Files a user may pick that are no usable picture: each leaves the start screen up.
TEST_F(GalleryImportTest, UnusablePicksLeaveTheStartScreen) {
  struct Case {
    const char* name;
    std::function<void(const std::filesystem::path&)> write;
  };
  const std::vector<Case> cases = {
      {"not a picture", [](const auto& f) { std::ofstream(f) << "just some text, not pixels\n"; }},
      {"truncated",
       [](const auto& f) {
         auto png = *tv::encodePng(*solidPicture(300, 300, {1, 2, 3, 255}));
         // Half the bytes keep the PNG signature, so the file is recognised as a PNG and fails for
         // its missing end.
         png.resize(png.size() / 2);
         writeBytes(f, png);
       }},
      {"too large",
       [](const auto& f) {
         // A whole, valid file whose header claims 9000 x 9000 pixels.
         auto png = *tv::encodePng(*solidPicture(4, 4, {1, 2, 3, 255}));
         // Width and height sit at bytes 16 and 20, after the 8-byte signature and the header
         // chunk's length and type. The chunk's CRC at byte 29 covers type and data, 4 + 13 = 17
         // bytes from byte 12. It has to be rewritten too, or a decoder could refuse the file as
         // corrupt before its size matters.
         putBe32(png, 16, 9000);
         putBe32(png, 20, 9000);
         putBe32(png, 29, pngChunkCrc(png.data() + 12, 17));
         writeBytes(f, png);
       }},
      {"missing", [](const auto&) {}},
      {"empty", [](const auto& f) { std::ofstream{f}; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MediaScene& m = make();
    const std::filesystem::path file = m.dir / "pick.png";
    c.write(file);
    const size_t steps = m.steps();
    // Cleared for each case, so an error logged by an earlier pick cannot satisfy the count below.
    tv::clearLoggedLines();
    m.loader->LoadImageBG();
    m.pick(file.string());
    m.frame();
    // The comparison is with the whole list, so the failed pick must set this state once and never
    // pass through handleImage.
    EXPECT_EQ(m.states, std::vector<MenuState>{MenuState::chooseImage});
    EXPECT_FALSE(m.mainBG->gameObject().activeSelf());
    EXPECT_EQ(m.steps(), steps);
    EXPECT_GE(errorsLogged(), 1u);
  }
}

TEST_F(GalleryImportTest, LoadImageHandsTheTextureOrNoneToItsHandler) {
  MediaScene& m = make();
  const std::filesystem::path photo = m.dir / "layer.png";
  writePicture(photo, 2000, 1000, {5, 6, 7, 255});
  std::ofstream(m.dir / "bad.png") << "nope";

  std::vector<tv::TexturePtr> got;
  auto handler = [&](const tv::TexturePtr& t) { got.push_back(t); };
  m.loader->LoadImage(handler);
  m.pick(photo.string());
  m.loader->LoadImage(handler);
  m.pick("");
  m.loader->LoadImage(handler);
  m.pick((m.dir / "bad.png").string());

  // One call per request, in order, even when there is no picture: a caller waiting for its
  // handler is not left hanging.
  ASSERT_EQ(got.size(), 3u);
  ASSERT_TRUE(got[0]);
  EXPECT_EQ(got[0]->width(), 512);  // the longest side at the bound
  EXPECT_EQ(got[0]->height(), 256);
  // Cancelling and an undecodable file look the same to the handler, as both give a null texture.
  EXPECT_FALSE(got[1]);
  EXPECT_FALSE(got[2]);
  // The import path never touches the background or the history.
  EXPECT_TRUE(m.states.empty());
}

TEST_F(GalleryImportTest, AnAnswerAfterTheSceneWasReloadedReachesNoOldComponent) {
  MediaScene& m = make();
  const std::filesystem::path photo = m.dir / "late.png";
  writePicture(photo, 64, 64, {9, 9, 9, 255});
  int calls = 0;
  m.loader->LoadImage([&](const tv::TexturePtr&) { ++calls; });
  // The reload comes while the pick is still open, so the answer arrives when the component that
  // asked has been replaced.
  m.reload();
  m.pick(photo.string());
  EXPECT_EQ(calls, 0);
}

TEST(RequestPermissionAndroidTest, RunsTheAllowedStepAtOnceAndNeverRefuses) {
  int allowed = 0, denied = 0;
  RequestPermissionAndroid::RequestPermission(
      tv::Permission::camera, [&] { ++allowed; }, [&] { ++denied; });
  // The allowed step is left empty here: the request has to cope with that and still not fall back
  // to the denied step.
  RequestPermissionAndroid::RequestPermission(tv::Permission::readPictures, {}, [&] { ++denied; });
  // No frame is run before this check, so the step must have been called inside the request
  // itself.
  EXPECT_EQ(allowed, 1);
  EXPECT_EQ(denied, 0);
}

}  // namespace
}  // namespace tarvik::testing
