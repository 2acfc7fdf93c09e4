// Times the SDL back end's costly picture draws on the software renderer.
//
//   bench_draw
//
// Runs headless (dummy video driver, software renderer, 640x480) on pictures
// it makes itself and prints, in milliseconds per frame (the median of
// kFrames frames), each case twice: as SDL draws it without the kit's draw
// shortcuts ("plain") and as the kit draws it ("kit"):
//   offscreen_turned_1000   1,000 turned 32x32 draws wholly off the screen
//   ray_1600x32_turned_30   a 1600x32 glow turned 30 degrees through the
//                           screen's centre, alpha blended
//   burst_64x64_scale_20    a 64x64 glow at scale 20 centred on the screen,
//                           additive
//   burst_64x64_scale_12    the same at scale 12, the screen showing half of
//                           it, alpha blended
//   final_attack_frame      the heaviest frame of the hero's final attack: a
//                           full-screen flash, the burst at scale 20 and five
//                           rays turned through the centre, alpha blended
// and the draws of a common frame in play, without ("plain") and with ("kit")
// the cheap ways of upright unscaled draws:
//   clear_then_text         the screen cleared, then one letter drawn
//   field_two_copies        the 640x480 field picture (no alpha channel)
//                           drawn twice side by side, as it scrolls
//   ships_10_upright        a 48x48 picture with soft edges, 10 times
//   ships_10_turned         the same turned
//   text_3_lines            three short lines in the game's edged font
//   flash_640x480_alpha     a full-screen picture of one colour at half alpha
//   common_frame            all of the above, the clear included
// and the flip that presents the back buffer in the window:
//   flip
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "kit/backend.h"
#include "kit/embedded_font.h"
#include "kit/kit.h"
#include "kit/log.h"
#include "kit/sdl/sdl_test_hooks.h"

namespace fs = std::filesystem;

namespace {

constexpr int kFrames = 40;
constexpr double kPi = 3.14159265358979323846;

// A soft glow: opaque warm colour whose alpha falls off with `falloff`(x, y)
// in 0..1.
int MakeGlow(const fs::path& folder, const char* name, int w, int h,
             const std::function<double(double, double)>& falloff) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  for (int y = 0; y < h; ++y) {
    auto* row =
        reinterpret_cast<uint32_t*>(static_cast<char*>(surface->pixels) + y * surface->pitch);
    for (int x = 0; x < w; ++x) {
      const double t = std::clamp(falloff((x + 0.5) / w, (y + 0.5) / h), 0.0, 1.0);
      const auto a = static_cast<uint32_t>(255.0 * (1.0 - t));
      row[x] = a << 24 | 0xFFC060;
    }
  }
  const fs::path file = folder / name;
  IMG_SavePNG(surface, file.string().c_str());
  SDL_FreeSurface(surface);
  return kit::LoadImageFile(name);
}

// A picture without an alpha channel, in a busy pattern.
int MakeField(const fs::path& folder, const char* name, int w, int h) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24);
  for (int y = 0; y < h; ++y) {
    auto* row = static_cast<uint8_t*>(surface->pixels) + y * surface->pitch;
    for (int x = 0; x < w; ++x) {
      row[3 * x] = static_cast<uint8_t>(x * 7 + y);
      row[3 * x + 1] = static_cast<uint8_t>(y * 3);
      row[3 * x + 2] = static_cast<uint8_t>((x ^ y) & 0xFF);
    }
  }
  const fs::path file = folder / name;
  IMG_SavePNG(surface, file.string().c_str());
  SDL_FreeSurface(surface);
  return kit::LoadImageFile(name);
}

// The median time of one frame of `draw`, with the renderer's queue emptied
// inside the timing; the screen is cleared before each frame unless the
// draw clears it itself.
double MedianFrameMs(const std::function<void()>& draw, bool clearFirst = true) {
  std::vector<double> times;
  for (int i = 0; i < kFrames; ++i) {
    if (clearFirst) kit::ClearScreen();
    kit::test::FlushDraws();
    const auto start = std::chrono::steady_clock::now();
    draw();
    kit::test::FlushDraws();
    times.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
            .count());
  }
  std::nth_element(times.begin(), times.begin() + kFrames / 2, times.end());
  return times[kFrames / 2];
}

void Report(const char* name, const std::function<void()>& draw) {
  kit::test::SetDrawShortcuts(false, false);
  const double plain = MedianFrameMs(draw);
  kit::test::SetDrawShortcuts(true, true);
  const double shortcut = MedianFrameMs(draw);
  std::printf("%-24s plain %8.3f ms   kit %8.3f ms\n", name, plain, shortcut);
}

void ReportKit(const char* name, const std::function<void()>& draw) {
  std::printf("%-24s                    kit %8.3f ms\n", name, MedianFrameMs(draw));
}

// The same with and without the cheap ways of upright unscaled draws.
void ReportCopies(const char* name, const std::function<void()>& draw, bool clearFirst = true) {
  kit::test::SetCopyShortcuts(false);
  const double plain = MedianFrameMs(draw, clearFirst);
  kit::test::SetCopyShortcuts(true);
  const double shortcut = MedianFrameMs(draw, clearFirst);
  std::printf("%-24s plain %8.3f ms   kit %8.3f ms\n", name, plain, shortcut);
}

}  // namespace

int main() {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  setenv("SDL_RENDER_DRIVER", "software", 1);
  kit::test::SetLogFileEnabled(false);
  kit::SdlOptions options;
  options.headless = true;
  kit::SetSdlOptions(options);

  const fs::path folder = fs::temp_directory_path() / ("bench_draw_" + std::to_string(getpid()));
  fs::create_directories(folder);
  const fs::path home = fs::current_path();
  fs::current_path(folder);
  kit::InstallBackend(kit::MakeSdlBackend());
  kit::SetScreenMode(640, 480, 32, 60);
  if (kit::StartPlatform() != 0) {
    std::fprintf(stderr, "bench_draw: the SDL back end did not start\n");
    return 1;
  }

  const auto round = [](double x, double y) { return 2.0 * std::hypot(x - 0.5, y - 0.5); };
  const int flake = MakeGlow(folder, "flake.png", 32, 32, round);
  const int ray = MakeGlow(folder, "ray.png", 1600, 32, [](double x, double y) {
    return std::max(std::abs(2.0 * y - 1.0), std::abs(2.0 * x - 1.0) > 0.9 ? 0.9 : 0.0);
  });
  const int burst = MakeGlow(folder, "burst.png", 64, 64, round);
  const int flash = MakeGlow(folder, "flash.png", 640, 480, [](double, double) { return 0.0; });
  const int field = MakeField(folder, "field.png", 640, 480);
  const int ship = MakeGlow(folder, "ship.png", 48, 48, [](double x, double y) {
    return std::max(0.0, 4.0 * std::hypot(x - 0.5, y - 0.5) - 1.0);
  });
  kit::RegisterMemoryFont(kit::EmbeddedFontData(), kit::EmbeddedFontSize());
  const int font = kit::CreateFontToHandle(kit::RegisteredFontFamily(), 16, -1,
                                           kit::kFontTypeAntialiasedEdge, -1, -1, 0);
  if (flake <= 0 || ray <= 0 || burst <= 0 || flash <= 0 || field <= 0 || ship <= 0 ||
      font <= 0) {
    std::fprintf(stderr, "bench_draw: the pictures did not load\n");
    return 1;
  }

  Report("offscreen_turned_1000", [&] {
    kit::SetBlendMode(kit::kBlendAlpha, 255);
    for (int i = 0; i < 1000; ++i) {
      // Around the screen, each at least a flake's width away from it.
      const int side = i % 4;
      const int along = (i * 37) % 640;
      const int x = side == 0 ? -60 : side == 1 ? 700 : along;
      const int y = side == 2 ? -60 : side == 3 ? 540 : (i * 53) % 480;
      kit::DrawImageRotated(x, y, 1.0 + (i % 5) * 0.1, i * 0.01, flake, 1, 0);
    }
  });
  Report("ray_1600x32_turned_30", [&] {
    kit::SetBlendMode(kit::kBlendAlpha, 255);
    kit::DrawImageRotated(320, 240, 1.0, kPi / 6.0, ray, 1, 0);
  });
  Report("burst_64x64_scale_20", [&] {
    kit::SetBlendMode(kit::kBlendAdd, 255);
    kit::DrawImageRotated(320, 240, 20.0, 0.0, burst, 1, 0);
  });
  Report("burst_64x64_scale_12", [&] {
    kit::SetBlendMode(kit::kBlendAlpha, 200);
    kit::DrawImageRotated(320, 240, 12.0, 0.0, burst, 1, 0);
  });
  Report("final_attack_frame", [&] {
    kit::SetBlendMode(kit::kBlendAlpha, 255);
    kit::DrawImageRotated(320, 240, 1.0, 0.0, flash, 1, 0);
    kit::DrawImageRotated(320, 240, 20.0, 0.0, burst, 1, 0);
    for (int i = 0; i < 5; ++i) kit::DrawImageRotated(320, 240, 1.0, 0.4 + i * 0.55, ray, 1, 0);
  });

  const auto fieldCopies = [&] {
    kit::SetBlendMode(kit::kBlendNone, 255);
    kit::DrawImageRotated(320 - 123, 240, 1.0, 0.0, field, 1, 0);
    kit::DrawImageRotated(960 - 123, 240, 1.0, 0.0, field, 1, 0);
  };
  const auto shipsTurned = [&](bool turned) {
    kit::SetBlendMode(kit::kBlendNone, 255);
    for (int i = 0; i < 10; ++i) {
      kit::DrawImageRotated(40 + i * 59, 100 + (i * 71) % 300, 1.0, turned ? 0.2 + i * 0.3 : 0.0,
                            ship, 1, i % 2);
    }
  };
  const auto ships = [&] {
    shipsTurned(false);
    shipsTurned(true);
  };
  const auto texts = [&] {
    kit::SetBlendMode(kit::kBlendNone, 255);
    kit::DrawTextWithFont(10, 10, "HISCORE 0:12:34", 0x000000, font, 0xFFFFFF);
    kit::DrawTextWithFont(25, 30, "SCORE 0:01:02", 0x000000, font, 0xFFFFFF);
    kit::DrawTextWithFont(320, 10, "英霊帰還まで", 0x000000, font, 0xFFFFFF);
  };
  ReportCopies("clear_then_text", [&] {
    kit::ClearScreen();
    kit::DrawTextWithFont(10, 10, "A", 0x000000, font, 0xFFFFFF);
  }, false);
  ReportCopies("field_two_copies", fieldCopies);
  ReportCopies("ships_10_upright", [&] { shipsTurned(false); });
  ReportCopies("ships_10_turned", [&] { shipsTurned(true); });
  ReportCopies("text_3_lines", texts);
  ReportCopies("flash_640x480_alpha", [&] {
    kit::SetBlendMode(kit::kBlendAlpha, 128);
    kit::DrawImageRotated(320, 240, 1.0, 0.0, flash, 1, 0);
  });
  ReportCopies(
      "common_frame",
      [&] {
        kit::ClearScreen();
        fieldCopies();
        ships();
        texts();
      },
      false);

  ReportKit("flip", [] { kit::FlipScreen(); });
  kit::EndPlatform();
  fs::current_path(home);
  fs::remove_all(folder);
  return 0;
}
