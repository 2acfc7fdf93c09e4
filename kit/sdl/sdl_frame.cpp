// The window, the persistent screen and the frame: every draw goes into a
// 640x480 picture that keeps its content across flips (a render-target
// texture, or on SDL's software renderer a surface the kit owns, the canvas);
// a flip copies it letterboxed into the window and paces the loop to 60
// frames a second. Which renderer draws is found out in a child process
// where no graphics card may be there. The clear waits for the first draw,
// so that opaque pictures that cover the screen (the backgrounds) save it.
#include <errno.h>
#include <fcntl.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>

#include "kit/sdl/sdl_backend.h"
#include "kit/sdl/software_gl.h"

namespace kit {

namespace {

constexpr int kFramesPerSecond = 60;
constexpr int kFastFlipsBeforeLimiter = 30;

// Vsync paces the loop only where the display refreshes at 60 Hz.
bool DisplayIsSixtyHertz(SDL_Window* window) {
  SDL_DisplayMode mode;
  const int display = SDL_GetWindowDisplayIndex(window);
  if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return false;
  return mode.refresh_rate >= 59 && mode.refresh_rate <= 61;
}

bool g_screenInTexture = false;

// How long the start waits for the child that looks at the accelerated
// renderer (it runs while the full-screen question is shown).
constexpr int kRendererProbeMs = 5000;

// Whether SDL_RENDER_DRIVER names a renderer.
bool RendererAskedFor() {
  const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  return asked && *asked;
}

// The frame clock, CLOCK_MONOTONIC in nanoseconds.
int64_t MonotonicNs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return int64_t{now.tv_sec} * 1000000000 + now.tv_nsec;
}

}  // namespace

void SdlBackend::KeepScreenInTexture(bool on) { g_screenInTexture = on; }

void SdlBackend::StartRendererProbe() {
  if (headless_ || sdlStarted_ || rendererProbe_.Started() || RendererAskedFor()) return;
  rendererProbe_.Start(ProbeAcceleratedRenderer);
}

std::string SdlBackend::CreateWindowAndRenderer(const ScreenSettings& settings) {
  screenW_ = settings.width > 0 ? settings.width : 640;
  screenH_ = settings.height > 0 ? settings.height : 480;
  Uint32 flags = 0;
  if (headless_) {
    flags |= SDL_WINDOW_HIDDEN;
  } else if (!settings.windowed) {
    flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  }
  const auto makeWindow = [&] {
    return SDL_CreateWindow(settings.caption.c_str(), SDL_WINDOWPOS_CENTERED,
                            SDL_WINDOWPOS_CENTERED, screenW_, screenH_, flags);
  };
  window_ = makeWindow();
  if (!window_) return "the window";

  if (!headless_) {
    // Where SDL's software renderer draws the window, its surface goes to
    // the display as it is (shared memory on X11) rather than through an
    // OpenGL texture, which costs a software OpenGL more than the frame's
    // drawing. An explicit SDL_FRAMEBUFFER_ACCELERATION still wins.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // OpenGL that draws on the processor (no graphics card) costs several
    // times what SDL's software renderer and the kit's blitters do for the
    // same frame: unless a renderer was asked for by name, the software one
    // draws instead. The child process has found out which it is, so that
    // such an OpenGL (its library, threads and memory stay once loaded) is
    // never opened here; a child that did not answer leaves the software
    // renderer too, which works everywhere.
    const bool probed = rendererProbe_.Started();
    const std::optional<int> probe = rendererProbe_.Wait(kRendererProbeMs);
    if (!probed || probe == kGraphicsCard) {
      windowRenderer_ = SDL_CreateRenderer(window_, -1,
                                           SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC |
                                               SDL_RENDERER_TARGETTEXTURE);
    }
    // Without a probe (a child could not be started), the renderer is looked
    // at here, and dropped for a window made anew without OpenGL.
    if (windowRenderer_ && !RendererAskedFor() && DrawsWithSoftwareGl(windowRenderer_)) {
      SDL_DestroyRenderer(windowRenderer_);
      windowRenderer_ = nullptr;
      SDL_DestroyWindow(window_);
      window_ = makeWindow();
      if (!window_) return "the window";
    }
  }
  if (!windowRenderer_) {
    windowRenderer_ =
        SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
  }
  if (!windowRenderer_) return "the renderer";

  SDL_RendererInfo info;
  const bool known = SDL_GetRendererInfo(windowRenderer_, &info) == 0;
  trustVsync_ = known && (info.flags & SDL_RENDERER_PRESENTVSYNC) && DisplayIsSixtyHertz(window_);
  softwareRenderer_ = known && (info.flags & SDL_RENDERER_SOFTWARE);

  if (softwareRenderer_ && !g_screenInTexture) {
    if (!CreateCanvas()) return "the screen buffer";
  } else {
    renderer_ = windowRenderer_;
    backBuffer_ = MakeTargetTexture(screenW_, screenH_);
    if (!backBuffer_) return "the screen buffer";
  }
  SDL_SetRenderTarget(renderer_, ScreenTarget());
  ClearScreen();
  nextFrame_ = lastFlip_ = MonotonicNs();
  // For measurements of the frame rate: TAVRINEK_PRESENT_LOG names a file
  // that takes the time of every present.
  if (const char* log = std::getenv("TAVRINEK_PRESENT_LOG"); log && *log && !headless_) {
    presentLog_ = ::open(log, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  }
  return "";
}

void SdlBackend::NotePresent() {
  if (presentLog_ < 0) return;
  // CLOCK_MONOTONIC in nanoseconds, 8 bytes in the machine's order.
  const int64_t ns = MonotonicNs();
  if (::write(presentLog_, &ns, sizeof ns) != static_cast<ssize_t>(sizeof ns)) {
    ::close(presentLog_);
    presentLog_ = -1;
  }
}

bool SdlBackend::CreateCanvas() {
  canvas_ = SDL_CreateRGBSurfaceWithFormat(0, screenW_, screenH_, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!canvas_) return false;
  // Opaque black, as a new back buffer texture starts.
  SDL_FillRect(canvas_, nullptr, 0xFF000000u);
  renderer_ = SDL_CreateSoftwareRenderer(canvas_);
  canvasFrame_ = SDL_CreateTexture(windowRenderer_, SDL_PIXELFORMAT_ARGB8888,
                                   SDL_TEXTUREACCESS_STREAMING, screenW_, screenH_);
  return renderer_ && canvasFrame_;
}

int SdlBackend::ClearScreen() {
  if (!renderer_) return -1;
  uncleared_ = SDL_Rect{0, 0, screenW_, screenH_};
  if (!copyShortcuts_) SettleClear();
  return 0;
}

void SdlBackend::SettleClear() {
  if (uncleared_.w <= 0 || uncleared_.h <= 0) return;
  SDL_Texture* target = SDL_GetRenderTarget(renderer_);
  if (target != ScreenTarget()) SDL_SetRenderTarget(renderer_, ScreenTarget());
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  if (uncleared_.w == screenW_ && uncleared_.h == screenH_) {
    SDL_RenderClear(renderer_);
  } else {
    SDL_RenderFillRect(renderer_, &uncleared_);
  }
  if (target != ScreenTarget()) SDL_SetRenderTarget(renderer_, target);
  uncleared_ = SDL_Rect{0, 0, 0, 0};
}

void SdlBackend::ClearAround(const SDL_Rect& drawn) {
  SDL_Rect& rest = uncleared_;
  if (!SDL_HasIntersection(&rest, &drawn)) return;
  const int left = rest.x, top = rest.y, right = rest.x + rest.w, bottom = rest.y + rest.h;
  const int drawnRight = drawn.x + drawn.w, drawnBottom = drawn.y + drawn.h;
  const bool across = drawn.x <= left && drawnRight >= right;
  const bool down = drawn.y <= top && drawnBottom >= bottom;
  // What is left must stay one rectangle: the draw takes a whole side.
  if (down && drawn.x <= left) {
    rest.x = std::min(drawnRight, right);
  } else if (down && drawnRight >= right) {
    rest.w = drawn.x - left;
    return;
  } else if (across && drawn.y <= top) {
    rest.y = std::min(drawnBottom, bottom);
  } else if (across && drawnBottom >= bottom) {
    rest.h = drawn.y - top;
    return;
  } else {
    SettleClear();
    return;
  }
  rest.w = right - rest.x;
  rest.h = bottom - rest.y;
}

SDL_Rect SdlBackend::LetterboxRect() const {
  int outW = screenW_, outH = screenH_;
  SDL_GetRendererOutputSize(windowRenderer_, &outW, &outH);
  return LetterboxIn(outW, outH);
}

SDL_Rect SdlBackend::LetterboxIn(int outW, int outH) const {
  // The largest rectangle of the screen's aspect that fits, centred.
  int w = outW, h = outW * screenH_ / screenW_;
  if (h > outH) {
    h = outH;
    w = outH * screenW_ / screenH_;
  }
  return SDL_Rect{(outW - w) / 2, (outH - h) / 2, w, h};
}

int SdlBackend::FlipScreen() {
  if (!renderer_) return -1;
  SettleClear();
  turnedPictures_.NextFrame();
  SDL_Texture* frame = backBuffer_;
  if (canvas_) {
    SDL_RenderFlush(renderer_);
    if (ShowCanvasInWindowSurface()) {
      NotePresent();
      SDL_SetRenderTarget(renderer_, ScreenTarget());
      PaceFrame();
      return 0;
    }
    SDL_UpdateTexture(canvasFrame_, nullptr, canvas_->pixels, canvas_->pitch);
    frame = canvasFrame_;
  }
  SDL_SetRenderTarget(windowRenderer_, nullptr);
  const SDL_Rect box = LetterboxRect();
  int outW = 0, outH = 0;
  SDL_GetRendererOutputSize(windowRenderer_, &outW, &outH);
  // Where the picture fills the window the copy overwrites every pixel, and
  // the software renderer needs no clear; other renderers want one every
  // frame.
  if (!softwareRenderer_ || box.w != outW || box.h != outH) {
    SDL_SetRenderDrawColor(windowRenderer_, 0, 0, 0, 255);
    SDL_RenderClear(windowRenderer_);
  }
  // The pixels as they are, filtered only where the window scales them.
  SDL_SetTextureBlendMode(frame, SDL_BLENDMODE_NONE);
  SDL_SetTextureColorMod(frame, 255, 255, 255);
  SDL_SetTextureAlphaMod(frame, 255);
  SDL_SetTextureScaleMode(frame, SDL_ScaleModeLinear);
  SDL_RenderCopy(windowRenderer_, frame, nullptr, &box);
  SDL_RenderPresent(windowRenderer_);
  NotePresent();
  SDL_SetRenderTarget(renderer_, ScreenTarget());
  PaceFrame();
  return 0;
}

bool SdlBackend::ShowCanvasInWindowSurface() {
  // The software window renderer draws into the window's own surface. Where
  // that surface keeps red, green and blue where the canvas does, the
  // canvas's rows go straight into it, enlarged where the window is larger
  // (full screen): one copy instead of two through a texture, and no
  // per-pixel masking of alpha that the window does not show. Another layout
  // (or rows that do not start on four bytes) goes through the window
  // renderer.
  SDL_Surface* shown = SDL_GetWindowSurface(window_);
  if (!shown) return false;
  const SDL_PixelFormat& f = *shown->format;
  if (f.BytesPerPixel != 4 || f.Rmask != 0x00FF0000u || f.Gmask != 0x0000FF00u ||
      f.Bmask != 0x000000FFu) {
    return false;
  }
  if (SDL_MUSTLOCK(shown) && SDL_LockSurface(shown) != 0) return false;
  // The bars around the picture are drawn once for each surface the window
  // is given: the picture never covers them.
  const ShownSurface now{shown, shown->pixels, shown->w, shown->h};
  if (!(now == barsDrawnOn_)) {
    SDL_FillRect(shown, nullptr, SDL_MapRGB(shown->format, 0, 0, 0));
    barsDrawnOn_ = now;
  }
  const SDL_Rect box = LetterboxIn(shown->w, shown->h);
  auto* to = static_cast<uint8_t*>(shown->pixels) + static_cast<ptrdiff_t>(box.y) * shown->pitch +
             static_cast<ptrdiff_t>(box.x) * 4;
  const PixelRows frame{static_cast<uint8_t*>(canvas_->pixels), canvas_->pitch, screenW_, screenH_};
  const bool enlarged = enlarger_.Enlarge(frame, PixelRows{to, shown->pitch, box.w, box.h});
  if (SDL_MUSTLOCK(shown)) SDL_UnlockSurface(shown);
  return enlarged && SDL_UpdateWindowSurface(window_) == 0;
}

void SdlBackend::PaceFrame() {
  if (headless_) return;
  constexpr int64_t kStep = 1000000000 / kFramesPerSecond;
  const int64_t now = MonotonicNs();
  if (trustVsync_) {
    // A present that does not wait (a hidden or minimised window on some
    // systems) would let the loop run flat out: after a run of such frames
    // the kit paces by itself from then on.
    fastFlips_ = now - lastFlip_ < kStep / 2 ? fastFlips_ + 1 : 0;
    lastFlip_ = now;
    if (fastFlips_ < kFastFlipsBeforeLimiter) return;
    trustVsync_ = false;
    nextFrame_ = now;
  }
  nextFrame_ += kStep;
  if (now >= nextFrame_) {
    // Late (or the first frame after a pause): start counting again from now
    // rather than rushing to catch up.
    if (now - nextFrame_ > kStep) nextFrame_ = now;
    return;
  }
  // Asleep until the frame is due: the kernel wakes the thread within a
  // fraction of a millisecond of an absolute deadline, and a wake-up a
  // little late does not move the next one.
  const timespec due{static_cast<time_t>(nextFrame_ / 1000000000),
                     static_cast<long>(nextFrame_ % 1000000000)};
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &due, nullptr) == EINTR) {
  }
}

std::vector<uint32_t> SdlBackend::ReadWindow(int* width, int* height) {
  if (!softwareRenderer_ || !window_) return {};
  SDL_Surface* shown = SDL_GetWindowSurface(window_);
  if (!shown || shown->format->BytesPerPixel != 4) return {};
  std::vector<uint32_t> pixels;
  pixels.reserve(static_cast<size_t>(shown->w) * shown->h);
  if (SDL_MUSTLOCK(shown) && SDL_LockSurface(shown) != 0) return {};
  for (int y = 0; y < shown->h; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(shown->pixels) +
                                                        static_cast<size_t>(y) * shown->pitch);
    for (int x = 0; x < shown->w; ++x) {
      Uint8 r = 0, g = 0, b = 0;
      SDL_GetRGB(row[x], shown->format, &r, &g, &b);
      pixels.push_back(static_cast<uint32_t>(r) << 16 | static_cast<uint32_t>(g) << 8 | b);
    }
  }
  if (SDL_MUSTLOCK(shown)) SDL_UnlockSurface(shown);
  if (width) *width = shown->w;
  if (height) *height = shown->h;
  return pixels;
}

}  // namespace kit
