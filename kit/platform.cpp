/*
 * Holds the kit's single platform state and routes the public screen, frame and clock calls to the
 * installed back end. The screen settings calls only store values. StartPlatform hands those
 * values to the back end once, then starts the file layer and seeds the random generator from the
 * tick count. After EndPlatform, Live returns null, so every device call returns -1. Every
 * function from SetWindowCaption onward, except GetTicks, logs itself through Trace before any
 * check, so failed calls are logged too.
 */
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "kit/backend.h"
#include "kit/call_log.h"
#include "kit/file_access.h"
#include "kit/platform_state.h"

namespace kit {

namespace {

struct PlatformState {
  std::unique_ptr<Backend> backend;
  ScreenSettings settings;
  bool started = false;
  bool ended = false;
  SdlOptions sdlOptions;
  bool sdlOptionsSet = false;
};

PlatformState& State() {
  static PlatformState state;
  return state;
}

bool EnvironmentIsHeadless() {
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  return driver && (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0);
}

}  // namespace

// Resets the start and end flags and the screen settings, so a newly installed back end starts
// clean even after an earlier EndPlatform.
void InstallBackend(std::unique_ptr<Backend> backend) {
  PlatformState& s = State();
  s.backend = std::move(backend);
  s.settings = ScreenSettings{};
  s.started = false;
  s.ended = false;
}

Backend& CurrentBackend() {
  PlatformState& s = State();
  // The SDL back end is created lazily on first use when nothing was installed. If no back end can
  // be made, the process aborts.
  if (!s.backend) s.backend = MakeSdlBackend();
  if (!s.backend) {
    std::fprintf(stderr, "The kit has no device back end.\n");
    std::abort();
  }
  return *s.backend;
}

void SetSdlOptions(const SdlOptions& options) {
  State().sdlOptions = options;
  State().sdlOptionsSet = true;
}

const SdlOptions& GetSdlOptions() {
  PlatformState& s = State();
  if (!s.sdlOptionsSet) {
    // Unless options were set explicitly, headless mode follows SDL_VIDEODRIVER: "dummy" or
    // "offscreen" turns it on.
    s.sdlOptions.headless = EnvironmentIsHeadless();
    s.sdlOptionsSet = true;
  }
  return s.sdlOptions;
}

namespace detail {
Backend* Live() { return State().ended ? nullptr : &CurrentBackend(); }
ScreenSettings& Settings() { return State().settings; }
}  // namespace detail

using detail::Live;
using detail::Trace;

int SetWindowCaption(const char* caption) {
  Trace("SetWindowCaption", {caption});
  detail::Settings().caption = caption ? caption : "";
  return 0;
}

int ChangeWindowMode(int windowed) {
  Trace("ChangeWindowMode", {windowed});
  detail::Settings().windowed = windowed != 0;
  return 0;
}

int SetScreenMode(int width, int height, int colourBits, int refreshRate) {
  Trace("SetScreenMode", {width, height, colourBits, refreshRate});
  ScreenSettings& s = detail::Settings();
  s.width = width;
  s.height = height;
  s.colourBits = colourBits;
  s.refreshRate = refreshRate;
  return 0;
}

int StartPlatform() {
  Trace("StartPlatform", {});
  PlatformState& s = State();
  if (s.ended) return -1;
  if (s.started) return 0;
  // A failed Start leaves started false, so a later call can try again.
  if (CurrentBackend().Start(s.settings) != 0) return -1;
  s.started = true;
  StartFileLayer();
  SeedPlatformRandom(static_cast<int>(CurrentBackend().Ticks()));
  return 0;
}

int EndPlatform() {
  Trace("EndPlatform", {});
  PlatformState& s = State();
  if (s.ended) return 0;
  s.ended = true;
  // The file layer is ended only if StartPlatform had started it.
  if (s.started) EndFileLayer();
  if (s.backend) s.backend->End();
  return 0;
}

int ReleaseMaskScreen() {
  Trace("ReleaseMaskScreen", {});
  return Live() ? 0 : -1;
}

int SetDrawTarget(int target) {
  Trace("SetDrawTarget", {target});
  if (!Live()) return -1;
  // Only the back buffer is accepted as a draw target.
  return target == kBackBuffer ? 0 : -1;
}

int ClearScreen() {
  Trace("ClearScreen", {});
  Backend* b = Live();
  return b ? b->ClearScreen() : -1;
}

int FlipScreen() {
  Trace("FlipScreen", {});
  Backend* b = Live();
  return b ? b->FlipScreen() : -1;
}

int PumpMessages() {
  Trace("PumpMessages", {});
  Backend* b = Live();
  return b ? b->PumpMessages() : -1;
}

int DeleteAllImages() {
  Trace("DeleteAllImages", {});
  Backend* b = Live();
  return b ? b->DeleteAllImages() : -1;
}

int DeleteAllSounds() {
  Trace("DeleteAllSounds", {});
  Backend* b = Live();
  return b ? b->DeleteAllSounds() : -1;
}

int DeleteAllFonts() {
  Trace("DeleteAllFonts", {});
  Backend* b = Live();
  return b ? b->DeleteAllFonts() : -1;
}

int GetLocalDateTime(DateTime* out) {
  Trace("GetLocalDateTime", {});
  if (!out) return -1;
  // Goes through CurrentBackend rather than Live, so the date still comes from the back end after
  // EndPlatform.
  CurrentBackend().LocalDateTime(out);
  return 0;
}

QuestionAnswer AskQuestion(const char* text, const char* caption) {
  Trace("AskQuestion", {text, caption});
  return CurrentBackend().AskQuestion(text, caption);
}

int64_t GetTicks() {
  Backend* b = Live();
  return b ? b->Ticks() : 0;
}

}  // namespace kit
