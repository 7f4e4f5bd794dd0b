// Draws a recorded offscreen frame into a new texture with the software path (pixman), on
// any thread: the masked sprites' pictures composited with their masks first, at the
// pictures' own resolution with the masks sampled bilinearly, so that soft erased edges stay
// soft however large the picture is drawn.
#pragma once

#include "platform/image/texture.h"
#include "platform/render/render_device.h"

namespace tv {

// The frame at scale times its size (each side rounded, at least a pixel), opaque, tagged
// format. nullptr (logged) when the frame is empty or the memory cannot be had.
TexturePtr drawOffscreen(const OffscreenFrame& frame, float scale = 1.0f,
                         TextureFormat format = TextureFormat::RGB24);

}  // namespace tv
