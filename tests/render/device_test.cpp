/*
 * Draws small worlds with the headless render device and checks single pixels of the result.
 * Sprites go into the fixture's world, a frame is run, and the pixels come back as a texture or
 * through readPixels. Expected positions follow from a 100 x 100 screen at 10 pixels per unit with
 * the world's origin at (50, 50), so a 20 x 20 sprite at the origin covers 40 to 60 on both axes.
 * Other tests watch the device's counters to see when it draws a frame or copies a texture.
 */
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/render/pixman_textures.h"
#include "platform/scene/jobs.h"
#include "render_fixture.h"

using namespace tv;
using tvtest::solidTexture;

namespace {

struct Device : tvtest::RenderFixture {};

TEST_F(Device, NearerZDrawsOnTopAndEqualZFollowsHierarchyOrder) {
  // Four 20 x 20 squares over the centre, each offset so that its own corner shows.
  sprite("far", solidTexture(20, 20, kGreen), {-0.5f, -0.5f, 1});
  // Red, blue and yellow share z = 0, so only the hierarchy decides among them. Blue is centred at
  // (55, 55) and yellow at (60, 60), which leaves (56, 46) to blue, as yellow starts at y = 50.
  SpriteRenderer* parent = sprite("parent", solidTexture(20, 20, kRed), {0, 0, 0});
  // A child comes right after its parent in hierarchy order, before later roots.
  sprite("child", solidTexture(20, 20, kBlue), {0.5f, 0.5f, 0}, &parent->transform());
  sprite("later", solidTexture(20, 20, Color32{255, 255, 0, 255}), {1, 1, 0});
  const TexturePtr shot = frame();
  ASSERT_TRUE(shot);
  struct Case {
    int x, y;
    Color32 c;
  } cases[] = {
      {37, 37, kGreen},                     // only the far one reaches here
      {42, 42, kRed},                       // red over the far green
      {50, 50, Color32{255, 255, 0, 255}},  // the later root over the child over red
      {56, 46, kBlue},                      // the child over red, beside yellow
      {75, 75, kBlack},
  };
  for (const Case& k : cases) EXPECT_EQ(shot->getPixel32(k.x, k.y), k.c) << k.x << "," << k.y;
}

TEST_F(Device, FarSpriteMadeLaterStaysBehind) {
  // The nearer sprite is made first, so drawing in order of creation alone would put green on top.
  sprite("near", solidTexture(20, 20, kRed), {0, 0, -1});
  sprite("far", solidTexture(20, 20, kGreen), {0, 0, 2});
  EXPECT_EQ(frame()->getPixel32(50, 50), kRed);
}

// A 20 x 10 sprite: left half red, right half green.
TexturePtr halves() {
  auto t = std::make_shared<Texture2D>(20, 10);
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 20; ++x)
      t->setPixel32(x, y, x < 10 ? tvtest::RenderFixture::kRed : tvtest::RenderFixture::kGreen);
  // Without this the written pixels would not be sure to reach the screen, as drawing takes a
  // texture's changes only once they are applied.
  t->apply();
  return t;
}

TEST_F(Device, RotatedFlippedAndStretchedSpritesLandWhereTheMatrixPutsThem) {
  struct Case {
    const char* what;
    float rotation;
    Vec3 scale;
    Vec3 parentScale;
    Vec2 redAt, greenAt, blackAt;  // screen pixels
  } cases[] = {
      {"plain", 0, {1, 1, 1}, {1, 1, 1}, {45, 50}, {55, 50}, {50, 57}},
      {"turned 90 ccw", 90, {1, 1, 1}, {1, 1, 1}, {50, 45}, {50, 55}, {57, 50}},
      {"mirrored", 0, {-1, 1, 1}, {1, 1, 1}, {55, 50}, {45, 50}, {50, 57}},
      {"upside down", 180, {1, 1, 1}, {1, 1, 1}, {55, 50}, {45, 50}, {50, 57}},
      // Turned upright under a parent stretched along x: 20 wide, 20 high.
      {"turned under a stretched parent", 90, {1, 1, 1}, {2, 1, 1}, {50, 45}, {50, 55}, {62, 50}},
  };
  for (const Case& k : cases) {
    GameObject* parent = world.createObject("parent");
    parent->transform().setLocalScale(k.parentScale);
    SpriteRenderer* s = sprite("s", halves(), {0, 0, 0}, &parent->transform());
    s->transform().setLocalRotationZ(k.rotation);
    s->transform().setLocalScale(k.scale);
    const TexturePtr shot = frame();
    EXPECT_EQ(shot->getPixel32(static_cast<int>(k.redAt.x), static_cast<int>(k.redAt.y)), kRed)
        << k.what;
    EXPECT_EQ(shot->getPixel32(static_cast<int>(k.greenAt.x), static_cast<int>(k.greenAt.y)),
              kGreen)
        << k.what;
    EXPECT_EQ(shot->getPixel32(static_cast<int>(k.blackAt.x), static_cast<int>(k.blackAt.y)),
              kBlack)
        << k.what;
    if (k.parentScale.x == 2) {
      // Upright under the stretch: twice as wide as it was tall.
      EXPECT_EQ(shot->getPixel32(59, 45), kRed) << k.what;
      // Had the stretch acted before the turn, the picture would be 10 wide and 40 high, and its
      // red half would reach down past this point to y = 30.
      EXPECT_EQ(shot->getPixel32(50, 39), kBlack) << k.what;
    }
    // The picture has to go before the next case. The plain one, for example, would still cover
    // (57, 50), which must be black once the sprite is turned.
    world.destroy(parent);
    world.runFrame(1.0f / 60.0f);
  }
}

TEST_F(Device, TintMultipliesRendererAndMaterialColours) {
  SpriteRenderer* s = sprite("s", solidTexture(20, 20, Color32{255, 255, 255, 255}), {0, 0, 0});
  s->setColor({1, 0.5f, 1, 1});
  s->material().setColor({0.5f, 1, 1, 1});
  const Color32 c = frame()->getPixel32(50, 50);
  // The colours multiply per channel: red is 1 * 0.5 and green 0.5 * 1, each 127.5 of 255, so
  // either rounding is accepted.
  EXPECT_NEAR(c.r, 128, 1);
  EXPECT_NEAR(c.g, 128, 1);
  EXPECT_EQ(c.b, 255);
}

TEST_F(Device, CameraDrawsOnlyItsLayersInsideItsViewport) {
  SpriteRenderer* s = sprite("s", solidTexture(100, 100, kRed), {0, 0, 0});
  s->gameObject().setLayer(5);
  // The sprite covers the whole screen, so black on the left half can only come from the viewport,
  // which starts at x = 50.
  camera->setViewport({0.5f, 0, 0.5f, 1});
  camera->setCullingMask(1u << 5);
  TexturePtr shot = frame();
  EXPECT_EQ(shot->getPixel32(75, 50), kRed);
  EXPECT_EQ(shot->getPixel32(25, 50), kBlack);  // outside the viewport: the frame's black
  // The mask now holds every layer but the sprite's, so the same pixel inside the viewport loses
  // its red.
  camera->setCullingMask(~(1u << 5));
  shot = frame();
  EXPECT_EQ(shot->getPixel32(75, 50), kBlack);
}

TEST_F(Device, CameraWithoutClearColourDrawsOverTheCameraBeforeIt) {
  sprite("bg", solidTexture(100, 100, kBlue), {0, 0, 0});
  GameObject* go = world.createObject("overlay");
  go->transform().setLocalPosition({0, 0, -10});
  Camera* over = go->addComponent<Camera>();
  over->setDepth(1);
  // With no clear colour the second camera leaves what is already drawn. Otherwise the blue at
  // (20, 20), where it has nothing to draw, would be wiped.
  over->setClearColor(std::nullopt);
  over->setCullingMask(1u << 3);
  SpriteRenderer* ui = sprite("ui", solidTexture(10, 10, kGreen), {0, 0, 0});
  ui->gameObject().setLayer(3);
  // The masks split the sprites between the cameras, so the green square can only have been drawn
  // by the overlay.
  camera->setCullingMask(~(1u << 3));
  const TexturePtr shot = frame();
  EXPECT_EQ(shot->getPixel32(50, 50), kGreen);
  EXPECT_EQ(shot->getPixel32(20, 20), kBlue);
}

TEST_F(Device, HeadlessDrawsOnlyFramesThatNeedPixels) {
  sprite("s", solidTexture(10, 10, kRed), {0, 0, 0});
  world.runFrame(1.0f / 60.0f);
  world.runFrame(1.0f / 60.0f);
  EXPECT_EQ(device->framesDrawn(), 0u);
  // A request holds for one frame: the count goes up for the next frame and stays there for the
  // one after it.
  device->requestDraw();
  world.runFrame(1.0f / 60.0f);
  EXPECT_EQ(device->framesDrawn(), 1u);
  world.runFrame(1.0f / 60.0f);
  EXPECT_EQ(device->framesDrawn(), 1u);
}

// Reads the middle 10 x 10 pixels once, from a routine started in start(). The routine waits for
// the end of the frame, so the read comes after the frame's updates; done keeps whether the read
// succeeded.
struct EndOfFrameReader : Component {
  TexturePtr seen = std::make_shared<Texture2D>(10, 10, TextureFormat::ARGB32);
  bool done = false;
  Routine read() {
    co_await endOfFrame();
    done = world().service<RenderDevice>()->readPixels({45, 45, 10, 10}, *seen, 0, 0);
  }
  void start() override { startRoutine(read()); }
};

TEST_F(Device, RoutineWaitingForTheEndOfTheFrameReadsTheDrawnPixels) {
  sprite("s", halves(), {0, 0, 0});
  auto* reader = world.createObject("reader")->addComponent<EndOfFrameReader>();
  world.runFrame(1.0f / 60.0f);
  ASSERT_TRUE(reader->done);
  // Nobody asked for a draw, so the waiting routine's read is what makes this headless frame be
  // drawn, and just once.
  EXPECT_EQ(device->framesDrawn(), 1u);
  // The block starts at screen (45, 45), so its first texel is on the red left half and its last,
  // at (54, 54), on the green right half.
  EXPECT_EQ(reader->seen->getPixel32(0, 0), kRed);
  EXPECT_EQ(reader->seen->getPixel32(9, 9), kGreen);
}

TEST_F(Device, ReadPixelsPlacesRowsBottomUpAtTheOffsetAndClips) {
  // Top half of the screen blue, bottom half red.
  sprite("top", solidTexture(100, 50, kBlue), {0, 2.5f, 0});
  sprite("bottom", solidTexture(100, 50, kRed), {0, -2.5f, 0});
  world.runFrame(1.0f / 60.0f);
  // This format has no alpha, so texels that were not written read as opaque black, whereas the
  // untouched texel of the other texture below compares equal to an empty Color32.
  Texture2D dst(8, 8, TextureFormat::RGB24);
  // Rows 46..53 of the screen into dst from (2, 1); what does not fit is left out.
  ASSERT_TRUE(device->readPixels({-3, 46, 8, 8}, dst, 2, 1));
  EXPECT_EQ(dst.getPixel32(2, 1), kBlack);  // screen (-3, 46) is off screen: untouched
  EXPECT_EQ(dst.getPixel32(5, 1), kRed);    // screen (0, 46)
  EXPECT_EQ(dst.getPixel32(5, 4), kRed);    // screen (0, 49)
  EXPECT_EQ(dst.getPixel32(5, 5), kBlue);   // screen (0, 50)
  EXPECT_EQ(dst.getPixel32(1, 5), kBlack);  // left of the offset: untouched (opaque black)
  Texture2D small(2, 2);
  // With the offset (1, 1) only one texel of the 2 x 2 texture can be filled, and it gets the
  // lower left pixel of the area.
  EXPECT_TRUE(device->readPixels({0, 0, 100, 100}, small, 1, 1));
  EXPECT_EQ(small.getPixel32(1, 1), kRed);
  EXPECT_EQ(small.getPixel32(0, 0), (Color32{}));
}

TEST_F(Device, AReadAfterOthersOfOtherSizesShowsTheFrameAsItIsNow) {
  SpriteRenderer* bottom = sprite("bottom", solidTexture(100, 50, kRed), {0, -2.5f, 0});
  world.runFrame(1.0f / 60.0f);
  Texture2D whole(100, 100), corner(3, 2);
  ASSERT_TRUE(device->readPixels({0, 0, 100, 100}, whole, 0, 0));
  ASSERT_TRUE(device->readPixels({97, 98, 3, 2}, corner, 0, 0));
  EXPECT_EQ(whole.getPixel32(0, 0), kRed);
  EXPECT_EQ(whole.getPixel32(99, 99), kBlack);
  // Texel (2, 1) of the corner is screen pixel (99, 99), above the red half, which ends at y = 50.
  EXPECT_EQ(corner.getPixel32(2, 1), kBlack);
  // The bottom half goes blue and a top half comes: every read shows them, none an earlier one.
  bottom->setSprite(Sprite::fromTexture(solidTexture(100, 50, kBlue), 10.0f));
  sprite("top", solidTexture(100, 50, kGreen), {0, 2.5f, 0});
  world.runFrame(1.0f / 60.0f);
  // The small read now comes before the large one, the reverse of the first round, so pixels kept
  // from either earlier read would show up as the old colours.
  ASSERT_TRUE(device->readPixels({97, 98, 3, 2}, corner, 0, 0));
  EXPECT_EQ(corner.getPixel32(0, 0), kGreen);
  ASSERT_TRUE(device->readPixels({0, 0, 100, 100}, whole, 0, 0));
  EXPECT_EQ(whole.getPixel32(0, 0), kBlue);
  EXPECT_EQ(whole.getPixel32(99, 49), kBlue);
  EXPECT_EQ(whole.getPixel32(0, 50), kGreen);
  EXPECT_EQ(whole.getPixel32(99, 99), kGreen);
}

TEST_F(Device, ChangedPixelsShowOnlyAfterApply) {
  TexturePtr tex = solidTexture(20, 20, kRed);
  sprite("s", tex, {0, 0, 0});
  EXPECT_EQ(frame()->getPixel32(50, 50), kRed);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x) tex->setPixel32(x, y, kGreen);
  // The texture already holds green, but the device goes on drawing the copy it made earlier until
  // apply() marks the change.
  EXPECT_EQ(frame()->getPixel32(50, 50), kRed);
  tex->apply();
  EXPECT_EQ(frame()->getPixel32(50, 50), kGreen);
}

TEST_F(Device, UploadsAreDroppedWithTheirTextures) {
  SpriteRenderer* s = sprite("s", solidTexture(20, 20, kRed), {0, 0, 0});
  frame();
  EXPECT_EQ(device->uploadedTextures(), 1u);
  s->setSprite(Sprite::fromTexture(solidTexture(20, 20, kGreen), 10));
  EXPECT_EQ(frame()->getPixel32(50, 50), kGreen);
  // The test holds no pointer to the red texture, so giving the sprite a new one drops the old
  // copy: the count stays at 1 instead of growing to 2.
  EXPECT_EQ(device->uploadedTextures(), 1u);
  // Let go with none in its place: gone within the frames the copies are looked through in.
  world.destroy(&s->gameObject());
  // Copies are looked through only every kLookEvery frames, so up to kLookEvery + 1 frames are
  // drawn to cover a whole period. The loop ends early once the copy is gone.
  for (int i = 0; i <= PixmanTextures::kLookEvery && device->uploadedTextures() > 0; ++i) frame();
  EXPECT_EQ(device->uploadedTextures(), 0u);
}

// Pictures prepared ahead are copied on the background job: the frame that first shows them
// makes no copy of its own, and shows them as it would have. A picture written after it was
// prepared is not shown from the stale copy.
TEST_F(Device, PicturesPreparedAheadAreNotCopiedAgainInTheFrameThatShowsThem) {
  Jobs jobs(Jobs::Mode::background);
  world.provide<Jobs>(&jobs);
  TexturePtr red = solidTexture(20, 20, kRed), blue = solidTexture(20, 20, kBlue);
  TexturePtr written = solidTexture(20, 20, kRed);
  device->prepareAhead(world, {red, blue, written});
  while (!jobs.idle()) jobs.endFrame();
  // The jobs are idle by now, so the copy made ahead holds the red pixels, and writing green makes
  // it stale.
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x) written->setPixel32(x, y, kGreen);
  written->apply();
  sprite("red", red, {-3, 0, 0});
  sprite("blue", blue, {0, 0, 0});
  // uploadCount() keeps adding up the copies made, unlike uploadedTextures(), which falls when
  // copies are dropped, so a difference of 0 means the frame made none.
  const uint64_t before = device->uploadCount();
  TexturePtr shot = frame();
  EXPECT_EQ(shot->getPixel32(20, 50), kRed);
  EXPECT_EQ(shot->getPixel32(50, 50), kBlue);
  EXPECT_EQ(device->uploadCount(), before) << "both copies came from the job";
  sprite("written", written, {3, 0, 0});
  shot = frame();
  EXPECT_EQ(shot->getPixel32(80, 50), kGreen);
  EXPECT_EQ(device->uploadCount(), before + 1) << "the stale copy is not taken";
}

TEST_F(Device, RendererWithoutSpriteDrawsMainTexOverAUnitQuad) {
  GameObject* go = world.createObject("surface");
  go->transform().setLocalScale({4, 2, 1});
  auto* r = go->addComponent<SpriteRenderer>();
  // The texture is 3 x 3 pixels on purpose: the quad is one unit whatever the texture's size, so
  // the scale alone gives 40 x 20 pixels, x from 30 to 70 and y from 40 to 60.
  r->material().setTexture(kMainTex, solidTexture(3, 3, kBlue));
  const TexturePtr shot = frame();
  EXPECT_EQ(shot->getPixel32(31, 50), kBlue);
  EXPECT_EQ(shot->getPixel32(50, 59), kBlue);
  EXPECT_EQ(shot->getPixel32(50, 61), kBlack);
}

TEST_F(Device, LinesDrawAsQuadsOfTheirWidth) {
  auto* l = world.createObject("line")->addComponent<LineRenderer>();
  // Six units long and one wide gives x from 20 to 80 and y from 45 to 55, and nothing is drawn
  // past the end points.
  l->setPositions({-3, 0, 0}, {3, 0, 0});
  l->setStartWidth(1);
  l->setEndWidth(1);
  l->setColor({0, 1, 0, 1});
  const TexturePtr shot = frame();
  EXPECT_EQ(shot->getPixel32(25, 54), kGreen);
  EXPECT_EQ(shot->getPixel32(75, 46), kGreen);
  EXPECT_EQ(shot->getPixel32(50, 57), kBlack);
  EXPECT_EQ(shot->getPixel32(85, 50), kBlack);
}

TEST_F(Device, MaskedMaterialHidesWhereTheMaskIsOpaque) {
  SpriteRenderer* s = sprite("s", solidTexture(20, 20, kRed), {0, 0, 0});
  auto mat = std::make_shared<Material>(Shader::spriteMasked, "Layer");
  // The masked material goes in first, so that the mask set through material() reaches the
  // material that is drawn with.
  s->setSharedMaterial(mat);
  auto mask = std::make_shared<Texture2D>(4, 4);
  s->material().setTexture(kMaskTex, mask);
  // Nothing has been written to the mask yet, so it hides nothing.
  EXPECT_EQ(frame()->getPixel32(45, 45), kRed);
  // The 4 x 4 mask is stretched over the 20 x 20 pixels of the sprite, so its two left columns
  // hide x from 40 to 50.
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 2; ++x) mask->setPixel32(x, y, Color32{0, 0, 0, 255});
  mask->apply();
  const TexturePtr shot = frame();
  EXPECT_EQ(shot->getPixel32(41, 50), kBlack);
  EXPECT_EQ(shot->getPixel32(58, 50), kRed);
}

}  // namespace

namespace {

// Reads the centre pixel in every GUI pass and overwrites seen, so after several frames it holds
// what the last one showed.
struct GuiPassReader : tv::Component {
  tv::Texture2D seen{1, 1};
  void onGUI() override {
    world().service<tv::RenderDevice>()->readPixels({50, 50, 1, 1}, seen, 0, 0);
  }
};

TEST_F(Device, FrameDrawnBetweenFramesIsNotReusedByTheNextOne) {
  tv::SpriteRenderer* s =
      sprite("s", tvtest::solidTexture(20, 20, tv::Color32{255, 255, 255, 255}), {0, 0, 0});
  world.runFrame(1.0f / 60.0f);
  // This draws the white square outside any frame. If that picture were taken for the next frame's
  // own, the reader would see white instead of the new green.
  device->drawNow(world);
  s->setColor({0, 1, 0, 1});
  auto* reader = world.createObject("reader")->addComponent<GuiPassReader>();
  world.runFrame(1.0f / 60.0f);  // starts the reader
  world.runFrame(1.0f / 60.0f);
  EXPECT_EQ(reader->seen.getPixel32(0, 0), kGreen);
}

}  // namespace

namespace {

TEST_F(Device, HeadlessScreenFollowsTheWorldsScreenSize) {
  sprite("s", tvtest::solidTexture(20, 20, kRed), {0, 0, 0});
  world.setScreenSize(60, 120);
  // The device was made before the size changed, so the frame must take its size from the world as
  // it is now.
  const tv::TexturePtr shot = frame();
  ASSERT_TRUE(shot);
  EXPECT_EQ(shot->width(), 60);
  EXPECT_EQ(shot->height(), 120);
  // 120 pixels high over 10 units: 12 pixels per unit, the 2-unit square is 24 wide.
  EXPECT_EQ(shot->getPixel32(30 - 11, 60), kRed);
  EXPECT_EQ(shot->getPixel32(30 - 13, 60), kBlack);
}

TEST(DeviceCreation, EmptyScreenIsRefused) {
  // The refusal is expected, so its log output is muted. The setting is global and has to be put
  // back for later tests, which happens even on a failure, as EXPECT_EQ does not leave the test.
  tv::setLogQuiet(true);
  EXPECT_EQ(tv::RenderDevice::createHeadless(0, 100), nullptr);
  tv::setLogQuiet(false);
}

}  // namespace
