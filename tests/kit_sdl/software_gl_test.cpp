// OpenGL renderer strings of rasterisers that run on the processor against
// those of graphics cards (and of virtual machines' cards, which must keep
// their OpenGL); and the look at the accelerated renderer, made in a child
// process, on a display that has none.
#include <gtest/gtest.h>

#include <cstdlib>

#include "kit/sdl/child_answer.h"
#include "kit/sdl/software_gl.h"

namespace kit::testing {
namespace {

TEST(SoftwareGlTest, TellsProcessorRasterisersFromGraphicsCards) {
  const struct {
    const char* name;
    bool software;
  } cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
      {"softpipe", true},
      {"Software Rasterizer", true},
      {"swrast", true},
      {"Google SwiftShader", true},
      {"LLVMPIPE", true},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
      {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", false},
      {"NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", false},
      {"SVGA3D; build: RELEASE;  LLVM;", false},
      {"virgl (NVIDIA GeForce RTX 3070)", false},
      {"", false},
      {nullptr, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsSoftwareGlName(c.name), c.software) << (c.name ? c.name : "null");
  }
}

// SDL's dummy video driver has only the software renderer. (The game looks
// only where no renderer is asked for by name.)
TEST(SoftwareGlTest, AChildFindsNoAcceleratedRendererOnTheDummyDriver) {
  ChildAnswer child;
  ASSERT_TRUE(child.Start([] {
    unsetenv("SDL_RENDER_DRIVER");
    return ProbeAcceleratedRenderer();
  }));
  EXPECT_EQ(child.Wait(20000), kNoAccelerated);
}

}  // namespace
}  // namespace kit::testing
