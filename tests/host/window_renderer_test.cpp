// Which OpenGL renderers rasterise on the CPU, so that a window draws in software instead.
#include "platform/host/window_renderer.h"

#include <gtest/gtest.h>

namespace tv {
namespace {

TEST(WindowRenderer, CpuRasterisersAreToldFromGpusByTheirRendererString) {
  const struct {
    const char* renderer;
    bool cpu;
  } cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
      {"softpipe", true},
      {"Mesa DRI swrast", true},
      {"Software Rasterizer", true},
      {"zink (lavapipe)", true},
      {"LLVMPIPE (LLVM 11.0.1, 128 bits)", true},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
      {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", false},
      {"NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(softwareRasteriser(c.renderer), c.cpu) << c.renderer;
}

}  // namespace
}  // namespace tv
