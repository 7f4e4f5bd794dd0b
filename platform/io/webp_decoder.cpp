// WebP through libwebp. A lossy still is scaled while it decodes, a few rows at a time;
// lossless pictures are decoded whole by libwebp whatever the scale, and an animation's
// first frame is composed on a canvas of the animation's size, so both must fit the
// memory bound.
#include <webp/decode.h>
#include <webp/demux.h>

#include <memory>

#include "platform/io/image_decoders.h"

namespace tv {

namespace {

// libwebp's format value for lossy; 2 is lossless and 0 undefined or mixed. Stills of any format
// but lossy get the whole-picture memory check.
constexpr int kLossy = 1;

// Frees the decoder on every return from decodeFirstFrame, early failures included.
struct DeleteAnim {
  void operator()(WebPAnimDecoder* d) const { WebPAnimDecoderDelete(d); }
};

// The frame comes out at canvas size, unlike a still, which is scaled to the size rows wants.
DecodeStatus decodeFirstFrame(std::span<const uint8_t> file, const WebPBitstreamFeatures& f,
                              DecodedRows& rows) {
  // Two canvases: the frame being composed and the one before it.
  if (static_cast<size_t>(f.width) * static_cast<size_t>(f.height) * 8 > kDecodeMemoryBytes)
    return tooLargeToDecode("the WebP animation is too large to decode");
  WebPAnimDecoderOptions options;
  if (!WebPAnimDecoderOptionsInit(&options)) return "libwebp could not start";
  options.color_mode = MODE_RGBA;
  options.use_threads = 0;
  // This borrows the file's bytes, which must stay in place as long as anim lives.
  const WebPData data{file.data(), file.size()};
  const std::unique_ptr<WebPAnimDecoder, DeleteAnim> anim(WebPAnimDecoderNew(&data, &options));
  if (!anim) return "cannot decode the WebP animation";
  WebPAnimInfo info{};
  if (!WebPAnimDecoderGetInfo(anim.get(), &info)) return "cannot decode the WebP animation";
  // The decoder owns the canvas and frees it with itself, so the rows are handed over while anim
  // is still alive.
  uint8_t* canvas = nullptr;
  int timestamp = 0;
  if (!WebPAnimDecoderGetNext(anim.get(), &canvas, &timestamp) || !canvas)
    return "cannot decode the first frame of the WebP animation";
  const int w = static_cast<int>(info.canvas_width), h = static_cast<int>(info.canvas_height);
  if (!rows.begin(w, h)) return "the WebP decodes to an unexpected size";
  for (int y = 0; y < h; ++y)
    rows.row(canvas + static_cast<size_t>(y) * static_cast<size_t>(w) * 4);
  return {};
}

}  // namespace

DecodeStatus decodeWebp(PictureBytes& bytes, DecodedRows& rows) {
  if (bytes.size() > kDecodeMemoryBytes)
    return tooLargeToDecode("the WebP file is too large to decode");
  const auto whole = bytes.whole();
  if (!whole) return "the WebP file cannot be read";
  const std::span<const uint8_t> file = *whole;
  WebPDecoderConfig config;
  // Initialising clears config, so it must come before WebPGetFeatures fills config.input.
  if (!WebPInitDecoderConfig(&config)) return "libwebp could not start";
  if (WebPGetFeatures(file.data(), file.size(), &config.input) != VP8_STATUS_OK)
    return "cannot decode the WebP: its header is corrupt";
  const WebPBitstreamFeatures& f = config.input;
  if (f.has_animation) return decodeFirstFrame(file, f, rows);
  if (f.format != kLossy &&
      static_cast<size_t>(f.width) * static_cast<size_t>(f.height) * 4 > kDecodeMemoryBytes)
    return tooLargeToDecode("the lossless WebP is too large to decode");

  const int w = rows.wantWidth(), h = rows.wantHeight();
  // Four bytes a pixel: a wanted size of 400 x 300 gives a stride of 1600 and a buffer of 480000
  // bytes.
  const size_t stride = static_cast<size_t>(w) * 4;
  std::vector<uint8_t> pixels(stride * static_cast<size_t>(h));
  config.options.use_threads = 0;
  if (w != f.width || h != f.height) {
    config.options.use_scaling = 1;
    config.options.scaled_width = w;
    config.options.scaled_height = h;
  }
  config.output.colorspace = MODE_RGBA;
  // libwebp writes straight into pixels and neither allocates nor frees that memory, so pixels
  // must not be resized before the decode ends.
  config.output.is_external_memory = 1;
  config.output.u.RGBA.rgba = pixels.data();
  config.output.u.RGBA.stride = static_cast<int>(stride);
  config.output.u.RGBA.size = pixels.size();
  const VP8StatusCode status = WebPDecode(file.data(), file.size(), &config);
  // Runs before the status check so that both outcomes release what libwebp holds; pixels, being
  // external, is left alone.
  WebPFreeDecBuffer(&config.output);
  if (status != VP8_STATUS_OK)
    return "cannot decode the WebP (libwebp status " + std::to_string(status) + ")";
  // begin waits for a successful decode, so a corrupt still delivers no rows.
  if (!rows.begin(w, h)) return "the WebP decodes to an unexpected size";
  for (int y = 0; y < h; ++y) rows.row(pixels.data() + static_cast<size_t>(y) * stride);
  return {};
}

}  // namespace tv
