// The SDL back end's life cycle: start-up, the orderly end, the clock.
#include "kit/sdl/sdl_backend.h"

#include <SDL_image.h>
#include <unistd.h>

#include <ctime>
#include <string>

namespace kit {

namespace {

SdlBackend* g_current = nullptr;

// Whether the video driver SDL chose draws nowhere a person can see.
bool IsInvisibleDriver(const char* driver) {
  return driver && (SDL_strcasecmp(driver, "offscreen") == 0 || SDL_strcasecmp(driver, "dummy") == 0);
}

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(SDL_tolower(static_cast<unsigned char>(c)));
  return text;
}

// Whether SDL_VIDEODRIVER (a comma-separated list) names the driver.
bool DriverAskedFor(const char* driver) {
  const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  if (!asked || !driver) return false;
  return Lower("," + std::string(asked) + ",").find(Lower("," + std::string(driver) + ",")) !=
         std::string::npos;
}

int FailToStart(const std::string& why) {
  ReportError(("The game cannot start: " + why + ".").c_str());
  return -1;
}

}  // namespace

std::unique_ptr<Backend> MakeSdlBackend() { return std::make_unique<SdlBackend>(); }

SdlBackend* SdlBackend::Current() { return g_current; }

SdlBackend::SdlBackend() : headless_(GetSdlOptions().headless) {}

SdlBackend::~SdlBackend() { End(); }

int SdlBackend::Start(const ScreenSettings& settings) {
  if (sdlStarted_) return 0;
  StartRendererProbe();
  if (headless_) {
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    // The hidden window never has the focus, which would mute the pad.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  }
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER | SDL_INIT_EVENTS) != 0) {
    return FailToStart(std::string("no display can be opened (") + SDL_GetError() + ")");
  }
  sdlStarted_ = true;
  // Without a display SDL falls back to a driver that draws nowhere; the
  // game would then run unseen and never end. Those drivers serve only when
  // asked for by name (tests, recordings).
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!headless_ && IsInvisibleDriver(driver) && !DriverAskedFor(driver)) {
    End();
    return FailToStart(std::string("no display was found (SDL could open none and fell back to its \"") +
                       driver + "\" video driver, which shows nothing; start the game in a desktop "
                       "session, or check DISPLAY and WAYLAND_DISPLAY)");
  }
  startTicks_ = SDL_GetTicks64();
  if (const std::string failed = CreateWindowAndRenderer(settings); !failed.empty()) {
    const std::string error = SDL_GetError();
    End();
    return FailToStart(failed + " cannot be made (" + error + ")");
  }
  imageStarted_ = (IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG) & IMG_INIT_PNG) != 0;
  ttfStarted_ = TTF_Init() == 0;
  if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) == 0) OpenPad();
  OpenSound();
  g_current = this;
  return 0;
}

void SdlBackend::End() {
  // An end begun while this one runs has nothing to do. It happens when the
  // display is lost in the middle of it: Xlib ends the process, and the
  // exit handlers end the back end again, whose second destroying of the
  // window would wait for the lost display for ever, at full speed.
  if (ending_) return;
  ending_ = true;
  if (g_current == this) g_current = nullptr;
  // Sound first: the audio and feeder threads must stop touching the sounds
  // before their samples and files are freed.
  CloseSound();
  DestroyFonts();
  DestroyImages();
  ClosePad();
  if (backBuffer_) SDL_DestroyTexture(backBuffer_);
  backBuffer_ = nullptr;
  // The canvas's renderer draws into it, so it goes first.
  if (renderer_ && renderer_ != windowRenderer_) SDL_DestroyRenderer(renderer_);
  renderer_ = nullptr;
  if (canvas_) SDL_FreeSurface(canvas_);
  canvas_ = nullptr;
  if (canvasFrame_) SDL_DestroyTexture(canvasFrame_);
  canvasFrame_ = nullptr;
  if (windowRenderer_) SDL_DestroyRenderer(windowRenderer_);
  windowRenderer_ = nullptr;
  if (window_) SDL_DestroyWindow(window_);
  window_ = nullptr;
  if (presentLog_ >= 0) ::close(presentLog_);
  presentLog_ = -1;
  if (ttfStarted_) TTF_Quit();
  ttfStarted_ = false;
  if (imageStarted_) IMG_Quit();
  imageStarted_ = false;
  if (sdlStarted_) SDL_Quit();
  sdlStarted_ = false;
  keys_.fill(false);
  ending_ = false;
}

int64_t SdlBackend::Ticks() {
  return static_cast<int64_t>(SDL_GetTicks64() - startTicks_);
}

void SdlBackend::LocalDateTime(DateTime* out) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  out->year = local.tm_year + 1900;
  out->month = local.tm_mon + 1;
  out->day = local.tm_mday;
  out->hour = local.tm_hour;
  out->minute = local.tm_min;
  out->second = local.tm_sec;
}

}  // namespace kit
