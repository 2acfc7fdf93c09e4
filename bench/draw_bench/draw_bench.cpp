// Times the SDL back end's costly picture draws on the software renderer.
//
//   bench_draw
//
// Runs headless (dummy video driver, software renderer, 640x480) on pictures
// it makes itself and prints, in milliseconds per frame (the median of
// kFrames frames), each case twice: as SDL draws it, every shortcut of the
// kit off ("plain": no draws skipped, no cheap ways, nothing kept turned or
// scaled), and as the kit draws it ("kit"), and the ratio kit / plain.
// Where the game changes a picture's scale or angle every frame, so does
// each frame here:
//   offscreen_turned_1000   1,000 turned 32x32 draws wholly off the screen,
//                           spinning as snow flakes do
//   ray_1600x32_turned_30   a 1600x32 glow through the screen's centre,
//                           alpha blended, turned 30 degrees and 5 more
//                           each frame
//   burst_64x64_scale_20    a 64x64 glow centred on the screen, additive,
//                           growing from scale 19 to 20 (a new whole-pixel
//                           size each frame)
//   burst_64x64_scale_12    the same from 11 to 12, the screen showing
//                           half of it, alpha blended
//   final_attack_frame      the heaviest frames of the hero's final attack:
//                           a full-screen flash, the burst growing to scale
//                           20 and five rays turned through the centre,
//                           spinning, alpha blended
// and the draws of a common frame in play:
//   clear_then_text         the screen cleared, then one letter drawn
//   field_two_copies        the 640x480 field picture (no alpha channel)
//                           drawn twice side by side, as it scrolls
//   ships_10_upright        a 48x48 picture with soft edges, 10 times
//   ships_10_turned         the same turned
//   text_3_lines            three short lines in the game's edged font
//   flash_640x480_alpha     a full-screen picture of one colour at half alpha
//   common_frame            all of the above, the clear included
// and, as the kit alone makes it, the flip that presents the back buffer in
// the window:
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

// A frame's draws, told which of the kFrames frames it is.
using Frame = std::function<void(int frame)>;

// The median time of one frame of `draw`, with the renderer's queue emptied
// inside the timing; the screen is cleared before each frame unless the
// draw clears it itself.
double MedianFrameMs(const Frame& draw, bool clearFirst = true) {
  std::vector<double> times;
  for (int i = 0; i < kFrames; ++i) {
    if (clearFirst) kit::ClearScreen();
    kit::test::FlushDraws();
    const auto start = std::chrono::steady_clock::now();
    draw(i);
    kit::test::FlushDraws();
    times.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
            .count());
  }
  std::nth_element(times.begin(), times.begin() + kFrames / 2, times.end());
  return times[kFrames / 2];
}

// Every shortcut of the kit off (SDL's own draws) or on.
void SetShortcuts(bool on) {
  kit::test::SetDrawShortcuts(on, on);
  kit::test::SetCopyShortcuts(on);
  kit::test::SetTurnedPictureCache(on);
}

void Report(const char* name, const Frame& draw, bool clearFirst = true) {
  SetShortcuts(false);
  const double plain = MedianFrameMs(draw, clearFirst);
  SetShortcuts(true);
  const double kit = MedianFrameMs(draw, clearFirst);
  std::printf("%-24s plain %8.3f ms   kit %8.3f ms   kit/plain %5.2f\n", name, plain, kit,
              kit / plain);
}

void ReportKit(const char* name, const Frame& draw) {
  std::printf("%-24s                    kit %8.3f ms\n", name, MedianFrameMs(draw));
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

  // The burst grows by 0.025 a frame, 1.6 pixels at its size: a new
  // whole-pixel size every frame, as in the game (where it grows faster).
  const auto growing = [](double from, int frame) { return from + 0.025 * frame; };
  // The rays spin by 5 degrees a frame.
  const double spin = 5.0 * kPi / 180.0;
  Report("offscreen_turned_1000", [&](int frame) {
    kit::SetBlendMode(kit::kBlendAlpha, 255);
    for (int i = 0; i < 1000; ++i) {
      // Around the screen, each at least a flake's width away from it.
      const int side = i % 4;
      const int along = (i * 37) % 640;
      const int x = side == 0 ? -60 : side == 1 ? 700 : along;
      const int y = side == 2 ? -60 : side == 3 ? 540 : (i * 53) % 480;
      kit::DrawImageRotated(x, y, 1.0 + (i % 5) * 0.1, i * 0.01 + frame * 0.05, flake, 1, 0);
    }
  });
  Report("ray_1600x32_turned_30", [&](int frame) {
    kit::SetBlendMode(kit::kBlendAlpha, 255);
    kit::DrawImageRotated(320, 240, 1.0, kPi / 6.0 + frame * spin, ray, 1, 0);
  });
  Report("burst_64x64_scale_20", [&](int frame) {
    kit::SetBlendMode(kit::kBlendAdd, 255);
    kit::DrawImageRotated(320, 240, growing(19.0, frame), 0.0, burst, 1, 0);
  });
  Report("burst_64x64_scale_12", [&](int frame) {
    kit::SetBlendMode(kit::kBlendAlpha, 200);
    kit::DrawImageRotated(320, 240, growing(11.0, frame), 0.0, burst, 1, 0);
  });
  Report("final_attack_frame", [&](int frame) {
    kit::SetBlendMode(kit::kBlendAlpha, 255);
    kit::DrawImageRotated(320, 240, 1.0, 0.0, flash, 1, 0);
    kit::DrawImageRotated(320, 240, growing(19.0, frame), 0.0, burst, 1, 0);
    for (int i = 0; i < 5; ++i) {
      kit::DrawImageRotated(320, 240, 1.0, 0.4 + i * 0.55 + frame * spin, ray, 1, 0);
    }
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
  Report(
      "clear_then_text",
      [&](int) {
        kit::ClearScreen();
        kit::DrawTextWithFont(10, 10, "A", 0x000000, font, 0xFFFFFF);
      },
      false);
  Report("field_two_copies", [&](int) { fieldCopies(); });
  Report("ships_10_upright", [&](int) { shipsTurned(false); });
  Report("ships_10_turned", [&](int) { shipsTurned(true); });
  Report("text_3_lines", [&](int) { texts(); });
  Report("flash_640x480_alpha", [&](int) {
    kit::SetBlendMode(kit::kBlendAlpha, 128);
    kit::DrawImageRotated(320, 240, 1.0, 0.0, flash, 1, 0);
  });
  Report(
      "common_frame",
      [&](int) {
        kit::ClearScreen();
        fieldCopies();
        ships();
        texts();
      },
      false);

  ReportKit("flip", [](int) { kit::FlipScreen(); });
  kit::EndPlatform();
  fs::current_path(home);
  fs::remove_all(folder);
  return 0;
}
