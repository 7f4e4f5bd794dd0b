// JPEG through libjpeg: decoded at the smallest of its scales (1/8 to 8/8) that still
// covers the wanted size, one scan line at a time, so that a large photo costs little more
// memory than its result. libjpeg reports errors by long jump: the functions that hold the
// jump target keep only trivially destructible locals.
#include <algorithm>
#include <csetjmp>
#include <cstddef>
#include <cstdio>
#include <memory>

// jpeglib.h needs size_t and FILE declared first.
#include <jpeglib.h>
// After jpeglib.h, which it needs.
#include <jerror.h>

#include "platform/io/image_decoders.h"

namespace tv {

namespace {

// A file with more scans than this is hostile, not a photo: progressive photos have about
// ten, and each scan costs a pass over the whole coefficient buffer.
constexpr int kMaxScans = 200;

// Hands libjpeg the file a piece at a time, straight from the bytes' own window.
struct Source {
  jpeg_source_mgr manager{};
  PictureBytes* file = nullptr;
  uint64_t next = 0;  // where the piece after the one being read starts
};

constexpr size_t kPieceBytes = 64 * 1024;
// What libjpeg is given once the file has ended: an end-of-image marker.
constexpr JOCTET kEnd[] = {0xff, JPEG_EOI};

Source& sourceOf(j_decompress_ptr d) {
  return *reinterpret_cast<Source*>(d->src);
}

void onInit(j_decompress_ptr) {}
void onTerm(j_decompress_ptr) {}

boolean onFill(j_decompress_ptr d) {
  Source& s = sourceOf(d);
  const std::span<const uint8_t> piece = s.file->from(s.next, kPieceBytes);
  if (piece.empty()) {
    // As libjpeg's own sources do: a warning, then an end marker, so what has been read shows.
    WARNMS(d, JWRN_JPEG_EOF);
    s.manager.next_input_byte = kEnd;
    s.manager.bytes_in_buffer = sizeof kEnd;
    return TRUE;
  }
  s.manager.next_input_byte = piece.data();
  s.manager.bytes_in_buffer = piece.size();
  s.next += piece.size();
  return TRUE;
}

void onSkip(j_decompress_ptr d, long count) {
  Source& s = sourceOf(d);
  if (count <= 0) return;
  const auto n = static_cast<size_t>(count);
  if (n <= s.manager.bytes_in_buffer) {
    s.manager.next_input_byte += n;
    s.manager.bytes_in_buffer -= n;
    return;
  }
  s.next += n - s.manager.bytes_in_buffer;
  s.manager.bytes_in_buffer = 0;
}

struct JpegState {
  JpegState() = default;
  JpegState(const JpegState&) = delete;
  JpegState& operator=(const JpegState&) = delete;
  // Safe on a half-made decompressor too: libjpeg checks what it has.
  ~JpegState() { jpeg_destroy_decompress(&info); }

  jpeg_decompress_struct info{};
  jpeg_error_mgr errors{};
  jpeg_progress_mgr progress{};
  Source source{};
  std::jmp_buf jump{};
  char message[JMSG_LENGTH_MAX] = {};
  bool outOfMemory = false;
};

JpegState& stateOf(j_common_ptr c) {
  return *reinterpret_cast<JpegState*>(reinterpret_cast<char*>(c) - offsetof(JpegState, info));
}

[[noreturn]] void onError(j_common_ptr c) {
  JpegState& s = stateOf(c);
  (*c->err->format_message)(c, s.message);
  // Past max_memory_to_use libjpeg asks for a backing store, which this build has none of.
  s.outOfMemory =
      c->err->msg_code == JERR_OUT_OF_MEMORY || c->err->msg_code == JERR_NO_BACKING_STORE;
  std::longjmp(s.jump, 1);
}

// Warnings (corrupt data that libjpeg can step over) keep the picture; it shows what it can.
void onMessage(j_common_ptr, int) {}

void onProgress(j_common_ptr c) {
  const auto* d = reinterpret_cast<j_decompress_ptr>(c);
  if (d->input_scan_number <= kMaxScans) return;
  JpegState& s = stateOf(c);
  std::snprintf(s.message, sizeof s.message, "the JPEG file has more than %d scans", kMaxScans);
  std::longjmp(s.jump, 1);
}

bool isInk(J_COLOR_SPACE space) {
  return space == JCS_CMYK || space == JCS_YCCK;
}

// Reads the header and picks the scale; false with the message set on failure.
bool start(JpegState& s, PictureBytes& file, int wantW, int wantH) {
  s.info.err = jpeg_std_error(&s.errors);
  s.errors.error_exit = onError;
  s.errors.emit_message = onMessage;
  if (setjmp(s.jump)) return false;
  jpeg_create_decompress(&s.info);
  // Beyond this, libjpeg fails rather than allocating (progressive files keep every
  // coefficient of the picture).
  s.info.mem->max_memory_to_use = static_cast<long>(kDecodeMemoryBytes);
  s.progress.progress_monitor = onProgress;
  s.info.progress = &s.progress;
  s.source.file = &file;
  s.source.manager.init_source = onInit;
  s.source.manager.fill_input_buffer = onFill;
  s.source.manager.skip_input_data = onSkip;
  s.source.manager.resync_to_restart = jpeg_resync_to_restart;
  s.source.manager.term_source = onTerm;
  s.info.src = &s.source.manager;
  jpeg_read_header(&s.info, TRUE);
  // Ink pictures come as CMYK (libjpeg turns YCCK into CMYK); everything else as RGBA.
  s.info.out_color_space = isInk(s.info.jpeg_color_space) ? JCS_CMYK : JCS_EXT_RGBA;
  s.info.scale_denom = 8;
  for (unsigned n = 1; n <= 8; ++n) {
    s.info.scale_num = n;
    jpeg_calc_output_dimensions(&s.info);
    if (static_cast<int>(s.info.output_width) >= wantW &&
        static_cast<int>(s.info.output_height) >= wantH)
      break;
  }
  jpeg_start_decompress(&s.info);
  return true;
}

// CMYK as Adobe writes it (the usual kind, with its APP14 marker) stores 255 for no ink;
// without the marker, 0 is no ink.
void inkToRgba(const uint8_t* cmyk, uint8_t* rgba, size_t pixels, bool inverted) {
  for (size_t i = 0; i < pixels; ++i, cmyk += 4, rgba += 4) {
    const unsigned k = inverted ? cmyk[3] : 255u - cmyk[3];
    for (int c = 0; c < 3; ++c) {
      const unsigned v = inverted ? cmyk[c] : 255u - cmyk[c];
      rgba[c] = static_cast<uint8_t>((v * k + 127) / 255);
    }
    rgba[3] = 255;
  }
}

// Reads every scan line into rows; false with the message set on failure.
bool readLines(JpegState& s, uint8_t* line, uint8_t* rgba, DecodedRows& rows) {
  if (setjmp(s.jump)) return false;
  const bool ink = s.info.out_color_space == JCS_CMYK;
  const bool inverted = s.info.saw_Adobe_marker;
  JSAMPROW target = line;
  while (s.info.output_scanline < s.info.output_height) {
    if (jpeg_read_scanlines(&s.info, &target, 1) != 1) break;
    if (ink) {
      inkToRgba(line, rgba, s.info.output_width, inverted);
      rows.row(rgba);
    } else {
      rows.row(line);
    }
  }
  jpeg_finish_decompress(&s.info);
  return true;
}

}  // namespace

DecodeStatus decodeJpeg(PictureBytes& file, DecodedRows& rows) {
  const auto s = std::make_unique<JpegState>();
  auto failed = [&]() -> DecodeStatus {
    if (s->outOfMemory) return tooLargeToDecode("the JPEG needs too much memory to decode");
    return std::string("cannot decode the JPEG: ") + s->message;
  };
  if (!start(*s, file, rows.wantWidth(), rows.wantHeight())) return failed();
  const int w = static_cast<int>(s->info.output_width);
  const int h = static_cast<int>(s->info.output_height);
  if (!rows.begin(w, h)) return "the JPEG decodes to an unexpected size";
  const size_t pixels = static_cast<size_t>(w);
  std::vector<uint8_t> line(pixels * 4), rgba(s->info.out_color_space == JCS_CMYK ? pixels * 4 : 0);
  if (!readLines(*s, line.data(), rgba.data(), rows)) return failed();
  if (!rows.complete()) return "the JPEG file ends early";
  return {};
}

}  // namespace tv
