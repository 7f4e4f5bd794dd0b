// The draft file on its own: every piece of a composition through bytes and back, and every
// kind of damage refused for what it is.
#include "app/draft/draft_codec.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <random>

#include "platform/io/byte_stream.h"
#include "platform/io/deflate.h"
#include "platform/io/file_io.h"

namespace tarvik::testing {
namespace {

namespace fs = std::filesystem;

// Each colour channel follows another rule of x, y and the seed, so swapped channels, mixed-up
// rows or the wrong texture show as differing pixels. The sums wrap at 256. Without opaque the
// alpha is x + y, which in a 64 x 48 picture runs from 0 to 110.
tv::TexturePtr pattern(int w, int h, tv::TextureFormat f, uint8_t seed, bool opaque) {
  auto t = std::make_shared<tv::Texture2D>(w, h, f);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      t->setPixel32(x, y,
                    {static_cast<uint8_t>(seed + x * 7), static_cast<uint8_t>(y * 3 + seed),
                     static_cast<uint8_t>(x ^ y), opaque ? uint8_t{255} : uint8_t(x + y)});
  return t;
}

// Alpha over white, as the eraser leaves a mask.
tv::TexturePtr mask(int w, int h, int erasedFrom) {
  // Columns from erasedFrom on get an alpha of 200 - y, the others 0. With erasedFrom 100 on a 256
  // x 64 mask the alpha falls from 200 to 137 down the rows; with 300 on a width of 256 no column
  // is reached and the mask stays clear.
  auto t = std::make_shared<tv::Texture2D>(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      t->setPixel32(x, y, {255, 255, 255, x >= erasedFrom ? uint8_t(200 - y) : uint8_t{0}});
  return t;
}

DraftRecord record(uint32_t picture, uint32_t m, float x, bool active, bool selected) {
  DraftRecord r;
  r.picture = picture;
  r.mask = m;
  // Position, scale and rotation hold differing values, one scale negative, so fields written or
  // read in the wrong order cannot pass for each other.
  r.position = {x, -x / 2, selected ? -1.0f : 0.0f};
  r.scale = {-1.5f, 0.75f, 1};
  r.rotation = {0, 0, 33.5f};
  r.active = active;
  r.selected = selected;
  return r;
}

// A composition with one of everything: a library picture, a photo with its full-resolution
// copy, a camera picture without alpha, a clear and an erased mask and one with colours, a locked,
// a hidden and a selected layer, and three steps with the cursor on the middle one.
Draft sample() {
  Draft d;
  d.backgroundShape = BackgroundShape::box;
  d.tool = Tool::lockLayer;
  // A picture has either a library path or pixels of its own, and only the photo has a third
  // entry, the full copy. Records name pictures and masks by their place in these lists, so the
  // order here matters to the canvas and the steps below.
  d.pictures = {{"", pattern(64, 48, tv::TextureFormat::RGBA32, 9, false),
                 pattern(256, 192, tv::TextureFormat::RGBA32, 5, true)},
                {"Chau/2.png", nullptr, nullptr},
                {"", pattern(30, 20, tv::TextureFormat::RGB24, 3, true), nullptr}};
  d.masks = {mask(256, 192, 300), mask(256, 64, 100),
             pattern(16, 16, tv::TextureFormat::RGBA32, 1, false)};
  d.canvas = {{record(0, 0, 0, true, false), Tool::autoSelect},
              {record(1, 1, 1.25f, true, true), Tool::lockLayer},
              {record(2, 2, -2, false, false), Tool::autoSelect}};
  // The steps grow by one record each, so a reader that loses count of the records gets out of
  // place. The last record has kDraftNone for its mask, the one value that is allowed although it
  // is no place in the list of masks.
  d.steps = {{record(0, 0, 0, true, true)},
             {record(0, 0, 0, true, false), record(1, 0, 0.5f, true, true)},
             {record(0, 0, 0, true, false), record(1, 1, 1.25f, true, true),
              record(2, kDraftNone, -2, false, false)}};
  d.index = 1;
  return d;
}

// Floats are compared exactly, without a tolerance, since the file is expected to keep them bit
// for bit.
void expectSameRecord(const DraftRecord& a, const DraftRecord& b, const std::string& where) {
  EXPECT_EQ(a.picture, b.picture) << where;
  EXPECT_EQ(a.mask, b.mask) << where;
  EXPECT_TRUE(tv::exactlyEqual(a.position, b.position)) << where;
  EXPECT_TRUE(tv::exactlyEqual(a.scale, b.scale)) << where;
  EXPECT_TRUE(tv::exactlyEqual(a.rotation, b.rotation)) << where;
  EXPECT_EQ(a.active, b.active) << where;
  EXPECT_EQ(a.selected, b.selected) << where;
}

void expectSamePixels(const tv::TexturePtr& a, const tv::TexturePtr& b, const std::string& where) {
  // A null texture on either side ends this helper here, before it is dereferenced; the calling
  // test goes on with its next check.
  ASSERT_TRUE(a && b) << where;
  EXPECT_EQ(a->width(), b->width()) << where;
  EXPECT_EQ(a->height(), b->height()) << where;
  EXPECT_EQ(a->format(), b->format()) << where;
  EXPECT_EQ(a->getPixels32(), b->getPixels32()) << where;
}

// The payload changed at will, with a checksum that matches again: only the content can
// then tell that something is wrong.
std::vector<uint8_t> withPayload(std::vector<uint8_t> bytes) {
  // The checksum covers the bytes after the header only and lies in the header at byte 24, so
  // storing it does not change what it is taken over. The bytes given must be at least a whole
  // header long.
  const uint32_t crc = tv::crc32Of(std::span(bytes).subspan(kDraftHeaderBytes));
  tv::ByteSink header;
  header.u32(crc);
  std::copy(header.bytes().begin(), header.bytes().end(), bytes.begin() + 24);
  return bytes;
}

TEST(DraftCodec, EveryPieceComesBackAsItWas) {
  const Draft d = sample();
  DraftEncoder encoder;
  const std::optional<std::vector<uint8_t>> bytes = encoder.encode(d);
  ASSERT_TRUE(bytes);
  const DraftReading r = readDraft(*bytes);
  ASSERT_EQ(r.fault, DraftFault::none) << r.detail;
  // The fault and the draft are both asserted before the optional is dereferenced below.
  ASSERT_TRUE(r.draft);
  const Draft& back = *r.draft;
  EXPECT_EQ(back.backgroundShape, BackgroundShape::box);
  EXPECT_EQ(back.tool, Tool::lockLayer);
  ASSERT_EQ(back.pictures.size(), 3u);
  expectSamePixels(back.pictures[0].pixels, d.pictures[0].pixels, "photo");
  expectSamePixels(back.pictures[0].full, d.pictures[0].full, "the photo's full copy");
  EXPECT_EQ(back.pictures[1].library, "Chau/2.png");
  EXPECT_FALSE(back.pictures[1].pixels);
  expectSamePixels(back.pictures[2].pixels, d.pictures[2].pixels, "camera picture");
  EXPECT_FALSE(back.pictures[2].full);
  ASSERT_EQ(back.masks.size(), 3u);
  for (size_t i = 0; i < 3; ++i)
    expectSamePixels(back.masks[i], d.masks[i], "mask " + std::to_string(i));
  ASSERT_EQ(back.canvas.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    expectSameRecord(back.canvas[i].record, d.canvas[i].record, "layer " + std::to_string(i));
    EXPECT_EQ(back.canvas[i].tool, d.canvas[i].tool) << i;
  }
  ASSERT_EQ(back.steps.size(), 3u);
  for (size_t s = 0; s < 3; ++s) {
    // The sizes must agree before the loop, which runs over the original's records and indexes the
    // copy with the same k.
    ASSERT_EQ(back.steps[s].size(), d.steps[s].size());
    for (size_t k = 0; k < d.steps[s].size(); ++k)
      expectSameRecord(back.steps[s][k], d.steps[s][k],
                       "step " + std::to_string(s) + " record " + std::to_string(k));
  }
  EXPECT_EQ(back.index, 1);
}

TEST(DraftCodec, SharedPixelsAreStoredOnceAndSmall) {
  const Draft d = sample();
  DraftEncoder encoder;
  const std::vector<uint8_t> once = *encoder.encode(d);
  // The same draft again gives the same bytes, from the pixels already compressed.
  EXPECT_EQ(*encoder.encode(d), once);
  // Six are the photo, its full copy, the camera picture and the three masks; the library picture
  // has no pixels to pack. Encoding twice has added no second entries.
  EXPECT_EQ(encoder.cachedTextures(), 6u);
  // A hundred steps' worth of records pointing at the same mask add records, not pixels.
  Draft many = d;
  // Ten steps of three records are 30 records. A record takes 45 bytes, as the payload built by
  // hand further down shows (two 32-bit numbers, nine floats and a byte), so they need about 1350
  // of the 1920 bytes the bound allows. One more packed mask per record would go past it.
  many.steps.assign(10, d.steps[2]);
  many.index = 9;
  const std::vector<uint8_t> more = *encoder.encode(many);
  EXPECT_LT(more.size(), once.size() + 10 * 3 * 64);
  // Far below the raw pixels (256 x 256 x 4 of masks alone).
  EXPECT_LT(once.size(), 256u * 256u * 4u / 10u);
}

TEST(DraftCodec, ADraftOfTheFirstFormatStillReads) {
  // Written before drafts kept full-resolution copies: three steps over a photo.
  const auto bytes =
      tv::readFile(fs::path(TARVIK_SOURCE_DIR) / "tests" / "draft" / "data" / "format1.tvd");
  ASSERT_TRUE(bytes);
  // Byte 8 is the low byte of the format number. Should the data file ever be replaced by one of a
  // later format, the test stops here instead of passing without reading the old one.
  ASSERT_EQ((*bytes)[8], 1) << "the file's format";
  const DraftReading r = readDraft(*bytes);
  ASSERT_EQ(r.fault, DraftFault::none) << r.detail;
  EXPECT_EQ(r.draft->steps.size(), 3u);
  ASSERT_FALSE(r.draft->pictures.empty());
  EXPECT_TRUE(r.draft->pictures[0].pixels);
  for (const DraftPicture& p : r.draft->pictures) EXPECT_FALSE(p.full);
  // Written again, it is a draft of this format with the same content.
  const std::vector<uint8_t> again = *DraftEncoder().encode(*r.draft);
  EXPECT_EQ(again[8], kDraftFormat);
  const DraftReading back = readDraft(again);
  ASSERT_EQ(back.fault, DraftFault::none) << back.detail;
  // Fresh encoders have no packed pixels to reuse, so equal bytes mean that reading lost nothing
  // that the format stores.
  EXPECT_EQ(*DraftEncoder().encode(*back.draft), again);
}

TEST(DraftCodec, DamagedBytesAreRefusedForWhatTheyAre) {
  DraftEncoder encoder;
  const std::vector<uint8_t> good = *encoder.encode(sample());
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    DraftFault fault;
  };
  std::vector<Case> cases;
  cases.push_back({"empty", {}, DraftFault::truncated});
  // The header is 32 bytes: an 8-byte mark, format, header size, 8 bytes of payload size, checksum
  // and a last zero word. Twenty bytes end inside the payload size.
  cases.push_back({"half a header", {good.begin(), good.begin() + 20}, DraftFault::truncated});
  cases.push_back({"cut short", {good.begin(), good.end() - 1}, DraftFault::truncated});
  std::vector<uint8_t> longer = good;
  longer.push_back(0);
  cases.push_back({"longer than its header says", longer, DraftFault::larger});
  std::vector<uint8_t> other = good;
  other[0] = 'X';
  cases.push_back({"another kind of file", other, DraftFault::notADraft});
  // Forty bytes are more than a header, so the mark at the start has to refuse this one, not the
  // length.
  cases.push_back({"a text file", std::vector<uint8_t>(40, 'a'), DraftFault::notADraft});
  std::vector<uint8_t> newer = good;
  // The checksum does not cover the header, so it still matches here, and the format number alone
  // is what differs.
  newer[8] = static_cast<uint8_t>(kDraftFormat + 1);
  cases.push_back({"a newer version", newer, DraftFault::newerVersion});
  std::vector<uint8_t> noVersion = good;
  noVersion[8] = 0;
  cases.push_back({"version 0", noVersion, DraftFault::notADraft});
  std::vector<uint8_t> flipped = good;
  // The checksum is left as it was, so it is what gives this change away.
  flipped[good.size() / 2] ^= 0x40;
  cases.push_back({"a flipped bit", flipped, DraftFault::corrupt});
  std::vector<uint8_t> cut = good;
  cut.resize(good.size() - 5);
  const uint64_t shorter = cut.size() - kDraftHeaderBytes;
  // The payload size is stored at bytes 16 to 23, lowest byte first: a size of 0x1234 is written
  // as 0x34, 0x12 and six zeros. Without this the file would be refused as truncated before its
  // content is looked at.
  for (size_t i = 0; i < 8; ++i) cut[16 + i] = static_cast<uint8_t>(shorter >> (8 * i));
  cases.push_back(
      {"an end cut off, header and checksum made to match", withPayload(cut), DraftFault::corrupt});

  // Content no writer makes, each with a checksum that matches.
  const auto encoded = [&encoder](Draft d) { return *encoder.encode(d); };
  // Each case starts from a new sample, so that it has one fault only and no earlier change can be
  // the reason for the refusal.
  Draft d = sample();
  d.canvas[1].record.picture = 7;
  cases.push_back({"a picture that is not there", encoded(d), DraftFault::corrupt});
  d = sample();
  // Three masks have the places 0 to 2, so 3 is the first one past the list.
  d.steps[0][0].mask = 3;
  cases.push_back({"a mask that is not there", encoded(d), DraftFault::corrupt});
  d = sample();
  d.index = 3;
  cases.push_back({"a cursor past the steps", encoded(d), DraftFault::corrupt});
  d = sample();
  d.steps.assign(11, d.steps[0]);
  cases.push_back({"eleven steps", encoded(d), DraftFault::corrupt});
  d = sample();
  d.steps.clear();
  d.index = 0;
  cases.push_back({"no step", encoded(d), DraftFault::corrupt});
  d = sample();
  d.canvas.clear();
  cases.push_back({"no background", encoded(d), DraftFault::corrupt});
  d = sample();
  d.steps[1].clear();
  cases.push_back({"an empty step", encoded(d), DraftFault::corrupt});
  d = sample();
  d.canvas[2].record.position.x = std::numeric_limits<float>::quiet_NaN();
  cases.push_back({"a position that is not a number", encoded(d), DraftFault::corrupt});
  d = sample();
  d.steps[2][1].scale.y = std::numeric_limits<float>::infinity();
  cases.push_back({"an infinite scale", encoded(d), DraftFault::corrupt});
  d = sample();
  d.canvas[1].tool = Tool::erase;
  cases.push_back({"a layer with a tool no layer stores", encoded(d), DraftFault::corrupt});
  d = sample();
  d.tool = static_cast<Tool>(12);
  cases.push_back({"a tool that does not exist", encoded(d), DraftFault::corrupt});
  d = sample();
  d.backgroundShape = static_cast<BackgroundShape>(2);
  cases.push_back({"a pick shape that does not exist", encoded(d), DraftFault::corrupt});
  d = sample();
  // The length of 6 is needed: without it the string would end at the NUL and be the plain path
  // "Chau".
  d.pictures[1].library = std::string("Chau\0x", 6);
  cases.push_back({"a library path with a NUL", encoded(d), DraftFault::corrupt});

  for (const Case& c : cases) {
    const DraftReading r = readDraft(c.bytes);
    EXPECT_EQ(r.fault, c.fault) << c.what << ": " << r.detail;
    EXPECT_FALSE(r.draft) << c.what;
    EXPECT_FALSE(r.detail.empty()) << c.what;
    // checkDraft is only asked about faults that the header or the checksum shows. Of the corrupt
    // cases that is the flipped bit alone; the others carry a matching checksum and only show once
    // the content is read.
    if (c.fault != DraftFault::corrupt || c.bytes == flipped) {
      EXPECT_EQ(checkDraft(c.bytes).fault, c.fault) << c.what;
    }
  }
}

TEST(DraftCodec, PixelsThatDoNotUnpackToTheirSizeAreRefused) {
  // One picture whose stream holds fewer bytes than its size asks, and one that holds more.
  for (const int delta : {-1, +1}) {
    // An 8 x 8 picture of three bytes a pixel needs 192 bytes; the streams unpack to 191 and 193.
    const std::vector<uint8_t> plane(static_cast<size_t>(8 * 8 * 3 + delta), 7);
    const std::vector<uint8_t> packed = *tv::deflateBytes(plane, 6);
    // The payload is laid out by hand, because the encoder packs whole textures and so gives no
    // stream of the wrong length.
    tv::ByteSink p;
    p.u8(0);
    p.i32(static_cast<int32_t>(Tool::autoSelect));
    p.u32(1);  // pictures
    p.u8(1);
    p.i32(8);
    p.i32(8);
    p.u8(0);
    p.u8(3);
    p.u32(static_cast<uint32_t>(packed.size()));
    p.raw(packed);
    p.u32(0);  // masks
    p.u32(1);  // the canvas: the background only
    p.u32(0);
    p.u32(kDraftNone);
    // The nine floats are position, scale and rotation in turn; 3 to 5 are the scale, set to 1.
    for (int i = 0; i < 9; ++i) p.f32(i == 3 || i == 4 || i == 5 ? 1.0f : 0.0f);
    p.u8(1);
    p.i32(static_cast<int32_t>(Tool::autoSelect));
    p.i32(0);  // index
    p.u32(0);  // steps: none, refused anyway; the pixels are refused first
    tv::ByteSink file;
    file.raw({reinterpret_cast<const uint8_t*>("TVKDRAFT"), 8});
    file.u32(kDraftFormat);
    file.u32(static_cast<uint32_t>(kDraftHeaderBytes));
    file.u64(p.size());
    file.u32(tv::crc32Of(p.bytes()));
    file.u32(0);
    file.raw(p.bytes());
    const DraftReading r = readDraft(file.bytes());
    EXPECT_EQ(r.fault, DraftFault::corrupt) << delta;
    // A draft without steps is corrupt as well, so the fault alone would not prove that the pixels
    // were checked. The detail has to name the picture.
    EXPECT_NE(r.detail.find("picture"), std::string::npos) << r.detail;
  }
}

TEST(DraftCodec, AnyChangedByteIsReadSafely) {
  DraftEncoder encoder;
  const std::vector<uint8_t> good = *encoder.encode(sample());
  // The fixed seed gives the same 3000 damaged drafts on every run, so a failure can be repeated.
  std::mt19937 random(20240613);
  int refused = 0;
  for (int i = 0; i < 3000; ++i) {
    std::vector<uint8_t> bytes = good;
    const int changes = 1 + static_cast<int>(random() % 4);
    for (int c = 0; c < changes; ++c)
      bytes[kDraftHeaderBytes + random() % (bytes.size() - kDraftHeaderBytes)] =
          static_cast<uint8_t>(random());
    // Past the checksum, so that the content is what gets read.
    const DraftReading r = readDraft(withPayload(bytes));
    // Both outcomes are allowed: a changed byte inside a float, for one, can still give a valid
    // number.
    if (r.draft) {
      // Whatever reads is a draft the restore can take: every index in its list.
      for (const DraftLayer& l : r.draft->canvas)
        ASSERT_LT(l.record.picture, r.draft->pictures.size());
      ASSERT_LT(r.draft->index, static_cast<int32_t>(r.draft->steps.size()));
    } else {
      ++refused;
    }
  }
  // With no refusal at all the changes would not have reached the reader's checks, and the loop
  // would prove little.
  EXPECT_GT(refused, 0);
}

}  // namespace
}  // namespace tarvik::testing
