/*
 * Packs a Draft into bytes and reads it back, refusing damaged input. A fixed header with sizes
 * and a checksum comes before a payload of pictures, masks, canvas layers and history steps; the
 * records refer to the first two lists by index, so those come first. DraftEncoder keeps packed
 * textures between calls, so only new ones cost compression. checkDraft tests the header and
 * checksum, and readDraft then hands the payload to Parser, which marks its source as failed at
 * the first bad value and gives up at the next check.
 */
#include "app/draft/draft_codec.h"

#include <cmath>
#include <new>

#include "canvas/save_step.h"
#include "platform/io/byte_stream.h"
#include "platform/io/deflate.h"

namespace tarvik {

namespace {

constexpr char kMagic[8] = {'T', 'V', 'K', 'D', 'R', 'A', 'F', 'T'};
constexpr int kLevel = 3;
// Bounds each side before the two are multiplied: 16384 by 16384 pixels of 4 bytes are 1 GiB.
constexpr int kMaxSide = 16384;
// Far more than any composition holds; counts beyond are damage.
constexpr uint32_t kMaxEntries = 1u << 20;
constexpr size_t kMaxLibraryPath = 1024;
// The smallest encoded sizes, to refuse counts the bytes left cannot hold.
constexpr size_t kRecordBytes = 4 + 4 + 9 * 4 + 1;
// The fixed part of a blob: width, height, format code, plane count and packed length, 14 bytes
// before any pixel data.
constexpr size_t kBlobBytes = 4 + 4 + 1 + 1 + 4;

// These values are stored in drafts, so changing one would make existing drafts read wrongly.
enum class PictureKind : uint8_t { library = 0, pixels = 1 };
enum RecordFlag : uint8_t { kActive = 1, kSelected = 2 };

// ---------------------------------------------------------------- pixels

// Planes of what the texture holds: 1 (alpha over white), 3 (opaque colours) or 4.
int planesOf(const tv::Texture2D& t, bool mask) {
  const tv::Color32* px = t.data();
  const size_t n = static_cast<size_t>(t.width()) * static_cast<size_t>(t.height());
  bool white = true, opaque = true;
  // The scan ends once both answers are no, since nothing further can change the result.
  for (size_t i = 0; i < n && (white || opaque); ++i) {
    white = white && px[i].r == 255 && px[i].g == 255 && px[i].b == 255;
    opaque = opaque && px[i].a == 255;
  }
  // A mask with a colour other than white takes all 4 planes, even when it is opaque; 3 planes are
  // for pictures.
  if (mask && white) return 1;
  if (!mask && opaque) return 3;
  return 4;
}

// Each plane in turn, each row as differences from the byte to its left.
std::vector<uint8_t> filteredPlanes(const tv::Texture2D& t, int planes) {
  const size_t w = static_cast<size_t>(t.width()), h = static_cast<size_t>(t.height());
  std::vector<uint8_t> out(w * h * static_cast<size_t>(planes));
  // Alpha is the fourth byte of a pixel, so a single plane starts at channel 3, and three or four
  // planes start at red.
  const int first = planes == 1 ? 3 : 0;
  const auto* px = reinterpret_cast<const uint8_t*>(t.data());
  uint8_t* o = out.data();
  for (int p = 0; p < planes; ++p) {
    const size_t channel = static_cast<size_t>(first + p);
    for (size_t y = 0; y < h; ++y) {
      const uint8_t* row = px + y * w * 4 + channel;
      // Each row starts from 0 again, so its first byte is stored whole. A row of 10, 12, 12, 9
      // becomes 10, 2, 0, 253, the last being 9 - 12 modulo 256. Even areas turn into runs of
      // zeros, which deflate packs well.
      uint8_t left = 0;
      for (size_t x = 0; x < w; ++x) {
        const uint8_t v = row[x * 4];
        *o++ = static_cast<uint8_t>(v - left);
        left = v;
      }
    }
  }
  return out;
}

// Reverses filteredPlanes(). It reads width x height x planes bytes without checking, so in must
// hold that many; Parser::blob() sizes its buffer to match.
void unfilterPlanes(std::span<const uint8_t> in, int planes, tv::Texture2D& t) {
  const size_t w = static_cast<size_t>(t.width()), h = static_cast<size_t>(t.height());
  auto* px = reinterpret_cast<uint8_t*>(t.data());
  // What the planes leave out: white colours under a mask's alpha, opaque alpha under colours.
  for (size_t i = 0; i < w * h; ++i) {
    px[i * 4 + 0] = px[i * 4 + 1] = px[i * 4 + 2] = 255;
    px[i * 4 + 3] = 255;
  }
  const int first = planes == 1 ? 3 : 0;
  const uint8_t* s = in.data();
  for (int p = 0; p < planes; ++p) {
    const size_t channel = static_cast<size_t>(first + p);
    for (size_t y = 0; y < h; ++y) {
      uint8_t* row = px + y * w * 4 + channel;
      uint8_t left = 0;
      for (size_t x = 0; x < w; ++x) {
        // The sum wraps as the difference did: 12 + 253 is 265, which as a byte is 9 again.
        left = static_cast<uint8_t>(left + *s++);
        row[x * 4] = left;
      }
    }
  }
  t.apply();
}

// The code is also the index into kFormats in Parser::blob(), so a new format needs the same place
// in both, and the limit on format there raised.
uint8_t formatCode(tv::TextureFormat f) {
  switch (f) {
    case tv::TextureFormat::RGBA32:
      return 0;
    case tv::TextureFormat::ARGB32:
      return 1;
    case tv::TextureFormat::RGB24:
      return 2;
  }
  return 0;
}

std::vector<uint8_t> encodeBlob(const tv::Texture2D& t, bool mask) {
  const int planes = planesOf(t, mask);
  const std::vector<uint8_t> filtered = filteredPlanes(t, planes);
  std::optional<std::vector<uint8_t>> packed = tv::deflateBytes(filtered, kLevel);
  // A failed compression is reported as lack of memory, which DraftEncoder::encode() catches and
  // turns into an empty result.
  if (!packed) throw std::bad_alloc();
  tv::ByteSink out;
  out.i32(t.width());
  out.i32(t.height());
  out.u8(formatCode(t.format()));
  out.u8(static_cast<uint8_t>(planes));
  out.u32(static_cast<uint32_t>(packed->size()));
  out.raw(*packed);
  return std::move(out.bytes());
}

// ---------------------------------------------------------------- writing

void writeVec(tv::ByteSink& out, tv::Vec3 v) {
  out.f32(v.x);
  out.f32(v.y);
  out.f32(v.z);
}

void writeRecord(tv::ByteSink& out, const DraftRecord& r) {
  out.u32(r.picture);
  out.u32(r.mask);
  writeVec(out, r.position);
  writeVec(out, r.scale);
  writeVec(out, r.rotation);
  out.u8(static_cast<uint8_t>((r.active ? kActive : 0) | (r.selected ? kSelected : 0)));
}

// The fields take 8 + 4 + 4 + 8 + 4 + 4 = 32 bytes, and kDraftHeaderBytes has to agree, because
// the payload is taken to start there. checkDraft() does not read the closing zero.
void writeHeader(tv::ByteSink& out, uint64_t payloadBytes, uint32_t crc) {
  out.raw({reinterpret_cast<const uint8_t*>(kMagic), sizeof kMagic});
  out.u32(kDraftFormat);
  out.u32(static_cast<uint32_t>(kDraftHeaderBytes));
  out.u64(payloadBytes);
  out.u32(crc);
  out.u32(0);
}

// ---------------------------------------------------------------- reading

class Parser {
 public:
  Parser(std::span<const uint8_t> payload, uint32_t format) : in_(payload), format_(format) {}

  // Reads in exactly the order in which DraftEncoder::encode() writes; a field added to one has to
  // be added to the other at the same place, under a new format number. The loops stop at the
  // first failure, so damage does not fill the lists with worthless entries.
  std::optional<Draft> draft() {
    Draft d;
    const uint8_t shape = in_.u8();
    d.tool = tool(in_.i32(), false);
    if (shape > static_cast<uint8_t>(BackgroundShape::box)) return refuse("the background's shape");
    d.backgroundShape = static_cast<BackgroundShape>(shape);

    const uint32_t pictures = count(1 + 2);
    for (uint32_t i = 0; i < pictures && !in_.failed(); ++i) d.pictures.push_back(picture());
    const uint32_t masks = count(kBlobBytes);
    for (uint32_t i = 0; i < masks && !in_.failed(); ++i) d.masks.push_back(blob(true));
    // Settled before any record is read, because record() checks its indexes against these two
    // lists.
    if (in_.failed()) return refuse("a picture or a mask");

    const uint32_t layers = count(kRecordBytes + 4);
    if (layers == 0) return refuse("the canvas: no background");
    for (uint32_t i = 0; i < layers && !in_.failed(); ++i) {
      DraftLayer l;
      l.record = record(d);
      l.tool = tool(in_.i32(), true);
      d.canvas.push_back(l);
    }
    d.index = in_.i32();
    const uint32_t steps = count(4 + kRecordBytes);
    // The cursor has to name an existing step: with 5 steps, 0 to 4 pass and 5 is refused.
    if (in_.failed() || steps == 0 || steps > static_cast<uint32_t>(SaveStep::kMaxSteps) ||
        d.index < 0 || d.index >= static_cast<int32_t>(steps))
      return refuse("the canvas or the history's length and cursor");
    for (uint32_t s = 0; s < steps && !in_.failed(); ++s) {
      const uint32_t n = count(kRecordBytes);
      if (n == 0) return refuse("a history step without its background");
      std::vector<DraftRecord> step;
      // The reservation is bounded, since count() has made sure that n records fit in the bytes
      // left.
      step.reserve(n);
      for (uint32_t k = 0; k < n && !in_.failed(); ++k) step.push_back(record(d));
      d.steps.push_back(std::move(step));
    }
    if (in_.failed()) return refuse("the records");
    // Bytes left over mean that the payload was not read as it was written, even if every value
    // looked right.
    if (in_.remaining() != 0) return refuse("the end of the payload");
    return d;
  }

  const std::string& problem() const { return problem_; }

 private:
  static bool finite(float v) { return std::isfinite(v); }

  std::optional<Draft> refuse(const char* what) {
    // The first problem found is the one kept.
    if (problem_.empty()) problem_ = std::string("damaged ") + what;
    in_.fail();
    return std::nullopt;
  }

  tv::Vec3 vec() {
    tv::Vec3 v;
    v.x = in_.f32();
    v.y = in_.f32();
    v.z = in_.f32();
    // One NaN or infinity would spread through every transform computed from it.
    if (!finite(v.x) || !finite(v.y) || !finite(v.z)) in_.fail();
    return v;
  }

  // A count whose entries, at least minBytes each, fit in what is left.
  uint32_t count(size_t minBytes) {
    const uint32_t n = in_.u32();
    // With 100 bytes left and entries of at least 45, a count of 2 passes and 3 is refused,
    // needing 135. The cap on n is tested first, which also keeps the product small.
    if (n > kMaxEntries || static_cast<size_t>(n) * minBytes > in_.remaining()) {
      in_.fail();
      return 0;
    }
    return n;
  }

  // The canvas tool may be any value from 0 to autoSelect, but a layer's only autoSelect or
  // lockLayer. A bad value fails the source, and autoSelect is returned just to fill the place.
  Tool tool(int32_t v, bool layer) {
    const Tool t = static_cast<Tool>(v);
    const bool valid = layer ? (t == Tool::autoSelect || t == Tool::lockLayer)
                             : (v >= 0 && v <= static_cast<int32_t>(Tool::autoSelect));
    if (!valid) in_.fail();
    return valid ? t : Tool::autoSelect;
  }

  DraftPicture picture() {
    DraftPicture p;
    const uint8_t kind = in_.u8();
    if (kind == static_cast<uint8_t>(PictureKind::library)) {
      p.library = in_.text();
      if (p.library.empty() || p.library.size() > kMaxLibraryPath ||
          p.library.find('\0') != std::string::npos)
        in_.fail();
    } else if (kind == static_cast<uint8_t>(PictureKind::pixels)) {
      p.pixels = blob(false);
      // The first format kept no full-resolution copies.
      if (format_ >= 2) {
        // The flag has to be 0 or 1; a second blob follows only after 1.
        const uint8_t full = in_.u8();
        if (full > 1) in_.fail();
        if (full == 1 && !in_.failed()) p.full = blob(false);
      }
    } else {
      in_.fail();
    }
    return p;
  }

  tv::TexturePtr blob(bool mask) {
    const int32_t w = in_.i32(), h = in_.i32();
    const uint8_t format = in_.u8(), planes = in_.u8();
    const std::span<const uint8_t> packed = in_.raw(in_.u32());
    // Everything is checked before memory is taken. A mask has to be RGBA32, format 0, and RGB24,
    // format 2, has to come with 3 planes, having no alpha to restore.
    if (in_.failed() || w < 1 || h < 1 || w > kMaxSide || h > kMaxSide || format > 2 ||
        (planes != 1 && planes != 3 && planes != 4) || (mask && format != 0) ||
        (format == 2 && planes != 3)) {
      in_.fail();
      return nullptr;
    }
    const size_t raw = static_cast<size_t>(w) * static_cast<size_t>(h) * planes;
    const size_t pixels = static_cast<size_t>(w) * static_cast<size_t>(h) * 4;
    // The limit covers all blobs of the draft together, so many small ones cannot pass where one
    // large one would not. Each pixel counts as 4 bytes whatever its planes: a 1000 by 1000 mask
    // adds 4,000,000 though it unpacks to 1,000,000.
    if (unpacked_ + pixels > kDraftMaxPixelBytes) {
      in_.fail();
      return nullptr;
    }
    unpacked_ += pixels;
    std::vector<uint8_t> filtered(raw);
    if (!tv::inflateExactly(packed, filtered)) {
      in_.fail();
      return nullptr;
    }
    static constexpr tv::TextureFormat kFormats[] = {
        tv::TextureFormat::RGBA32, tv::TextureFormat::ARGB32, tv::TextureFormat::RGB24};
    auto t = std::make_shared<tv::Texture2D>(w, h, kFormats[format], false);
    unfilterPlanes(filtered, planes, *t);
    return t;
  }

  DraftRecord record(const Draft& d) {
    DraftRecord r;
    r.picture = in_.u32();
    r.mask = in_.u32();
    r.position = vec();
    r.scale = vec();
    r.rotation = vec();
    const uint8_t flags = in_.u8();
    r.active = flags & kActive;
    r.selected = flags & kSelected;
    // Every record needs a picture that exists, while kDraftNone is allowed for the mask. Flags
    // above 3 have bits that no writer here sets.
    if (r.picture >= d.pictures.size() || (r.mask != kDraftNone && r.mask >= d.masks.size()) ||
        flags > (kActive | kSelected))
      in_.fail();
    return r;
  }

  tv::ByteSource in_;
  uint32_t format_;
  size_t unpacked_ = 0;
  std::string problem_;
};

}  // namespace

const std::vector<uint8_t>& DraftEncoder::blobOf(const tv::TexturePtr& texture, bool mask) {
  // The cached blob is not rebuilt when the same texture's pixels change, so textures in a draft
  // must stay unaltered. The two owner_before tests below are both false only when the pointers
  // share one owner, which holds even after the cached one has expired.
  Cached& c = cache_[texture.get()];
  // A texture at the address of a freed one is another texture.
  if (c.texture.owner_before(texture) || texture.owner_before(c.texture) || c.blob.empty()) {
    c.texture = texture;
    c.blob = encodeBlob(*texture, mask);
  }
  return c.blob;
}

std::optional<std::vector<uint8_t>> DraftEncoder::encode(const Draft& d) {
  // Entries of freed textures go first, so the cache does not grow with every mask ever drawn.
  std::erase_if(cache_, [](const auto& kv) { return kv.second.texture.expired(); });
  try {
    tv::ByteSink out;
    // Holds the header's place; the length and checksum are known only when the payload is
    // complete, and the real header is then copied over it.
    writeHeader(out, 0, 0);
    out.u8(static_cast<uint8_t>(d.backgroundShape));
    out.i32(static_cast<int32_t>(d.tool));
    out.u32(static_cast<uint32_t>(d.pictures.size()));
    for (const DraftPicture& p : d.pictures) {
      if (!p.library.empty()) {
        out.u8(static_cast<uint8_t>(PictureKind::library));
        out.text(p.library);
      } else {
        out.u8(static_cast<uint8_t>(PictureKind::pixels));
        out.raw(blobOf(p.pixels, false));
        out.u8(p.full ? 1 : 0);
        if (p.full) out.raw(blobOf(p.full, false));
      }
    }
    out.u32(static_cast<uint32_t>(d.masks.size()));
    for (const tv::TexturePtr& m : d.masks) out.raw(blobOf(m, true));
    out.u32(static_cast<uint32_t>(d.canvas.size()));
    for (const DraftLayer& l : d.canvas) {
      writeRecord(out, l.record);
      out.i32(static_cast<int32_t>(l.tool));
    }
    out.i32(d.index);
    out.u32(static_cast<uint32_t>(d.steps.size()));
    for (const std::vector<DraftRecord>& step : d.steps) {
      out.u32(static_cast<uint32_t>(step.size()));
      for (const DraftRecord& r : step) writeRecord(out, r);
    }
    std::vector<uint8_t>& bytes = out.bytes();
    // Taken after the last write, since a growing buffer could move and leave the span pointing at
    // freed memory.
    const std::span<const uint8_t> payload(bytes.data() + kDraftHeaderBytes,
                                           bytes.size() - kDraftHeaderBytes);
    tv::ByteSink header;
    writeHeader(header, payload.size(), tv::crc32Of(payload));
    std::copy(header.bytes().begin(), header.bytes().end(), bytes.begin());
    return std::move(bytes);
  } catch (const std::bad_alloc&) {
    return std::nullopt;
  }
}

DraftReading checkDraft(std::span<const uint8_t> bytes) {
  DraftReading r;
  auto fault = [&r](DraftFault f, std::string detail) {
    r.fault = f;
    r.detail = std::move(detail);
    return r;
  };
  if (bytes.size() < kDraftHeaderBytes) {
    // A short buffer is foreign only if it has all of the magic's 8 bytes and they differ; with
    // fewer it counts as cut short.
    if (bytes.size() >= sizeof kMagic &&
        !std::equal(std::begin(kMagic), std::end(kMagic), bytes.begin()))
      return fault(DraftFault::notADraft, "not a draft");
    return fault(DraftFault::truncated,
                 "cut short: " + std::to_string(bytes.size()) + " bytes, less than its header");
  }
  tv::ByteSource in(bytes);
  const std::span<const uint8_t> magic = in.raw(sizeof kMagic);
  const uint32_t format = in.u32(), headerBytes = in.u32();
  const uint64_t payloadBytes = in.u64();
  const uint32_t crc = in.u32();
  if (!std::equal(magic.begin(), magic.end(), std::begin(kMagic)))
    return fault(DraftFault::notADraft, "not a draft");
  // Tested before the header's size, so that a newer format with a longer header is still reported
  // as newer.
  if (format > kDraftFormat)
    return fault(DraftFault::newerVersion, "written by a newer version (format " +
                                               std::to_string(format) + ", this one reads " +
                                               std::to_string(kDraftFormat) + ")");
  if (format == 0 || headerBytes != kDraftHeaderBytes)
    return fault(DraftFault::notADraft, "a header no version writes");
  const uint64_t have = bytes.size() - kDraftHeaderBytes;
  // The length is compared before the checksum, so a partly written draft is reported as cut short
  // and not merely as corrupt.
  if (have < payloadBytes)
    return fault(DraftFault::truncated, "cut short: " + std::to_string(have) + " of " +
                                            std::to_string(payloadBytes) + " bytes");
  if (have > payloadBytes)
    return fault(DraftFault::larger,
                 std::to_string(have - payloadBytes) + " bytes more than its header says");
  if (tv::crc32Of(bytes.subspan(kDraftHeaderBytes)) != crc)
    return fault(DraftFault::corrupt, "its checksum does not match");
  return r;
}

namespace {

// The format of a draft whose header checkDraft accepted.
uint32_t formatOf(std::span<const uint8_t> bytes) {
  tv::ByteSource in(bytes);
  in.raw(sizeof kMagic);
  return in.u32();
}

}  // namespace

DraftReading readDraft(std::span<const uint8_t> bytes) {
  DraftReading r = checkDraft(bytes);
  if (r.fault != DraftFault::none) return r;
  try {
    Parser parser(bytes.subspan(kDraftHeaderBytes), formatOf(bytes));
    r.draft = parser.draft();
    if (!r.draft) {
      // A payload can match its checksum and still hold values that Parser refuses; both cases are
      // reported as corrupt.
      r.fault = DraftFault::corrupt;
      r.detail = parser.problem().empty() ? "damaged content" : parser.problem();
    }
  } catch (const std::bad_alloc&) {
    // Running out of memory while unpacking becomes a fault like the others, with no half-read
    // draft left in the result.
    r.draft.reset();
    r.fault = DraftFault::corrupt;
    r.detail = "too large to read";
  }
  return r;
}

}  // namespace tarvik
