/*
 * Forwards each test call to the running SDL back end found through SdlBackend::Current, and
 * returns an empty vector, false or zero, or does nothing, when there is none. KeepScreenInTexture
 * alone goes to a static setting and works without a back end. The Push functions bypass the back
 * end and put events straight on SDL's queue, where PumpMessages or the modal input read them
 * through HandleEvent like real input.
 */
#include "kit/sdl/sdl_test_hooks.h"

#include <algorithm>

#include "kit/sdl/sdl_backend.h"

namespace kit::test {

std::vector<uint32_t> ReadBackBuffer() {
  SdlBackend* b = SdlBackend::Current();
  return b ? b->ReadBackBuffer() : std::vector<uint32_t>{};
}

std::vector<uint32_t> ReadImage(int handle, int* width, int* height) {
  SdlBackend* b = SdlBackend::Current();
  return b ? b->ReadImage(handle, width, height) : std::vector<uint32_t>{};
}

std::vector<int> EffectChannels(int handle) {
  SdlBackend* b = SdlBackend::Current();
  return b ? b->EffectChannels(handle) : std::vector<int>{};
}

bool SoundIsOpen() {
  SdlBackend* b = SdlBackend::Current();
  return b && b->SoundOpen();
}

void SetDrawShortcuts(bool skipOffscreen, bool largeDraws) {
  if (SdlBackend* b = SdlBackend::Current()) b->SetDrawShortcuts(skipOffscreen, largeDraws);
}

void KeepScreenInTexture(bool on) { SdlBackend::KeepScreenInTexture(on); }

void SetCopyShortcuts(bool on) {
  if (SdlBackend* b = SdlBackend::Current()) b->SetCopyShortcuts(on);
}

void SetTurnedPictureCache(bool on) {
  if (SdlBackend* b = SdlBackend::Current()) b->SetTurnedPictureCache(on);
}

size_t TurnedPictureCount() {
  SdlBackend* b = SdlBackend::Current();
  return b ? b->TurnedPictureCount() : 0;
}

std::vector<uint32_t> ReadWindow(int* width, int* height) {
  SdlBackend* b = SdlBackend::Current();
  return b ? b->ReadWindow(width, height) : std::vector<uint32_t>{};
}

void ResizeWindow(int width, int height) {
  if (SdlBackend* b = SdlBackend::Current()) b->ResizeWindow(width, height);
}

void FlushDraws() {
  if (SdlBackend* b = SdlBackend::Current()) b->FlushDraws();
}

void PushKey(int sdlScancode, bool down) {
  SDL_Event event{};
  event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  event.key.keysym.scancode = static_cast<SDL_Scancode>(sdlScancode);
  // HandleEvent reads only the scancode; sym is derived from it through the current keymap.
  event.key.keysym.sym = SDL_GetKeyFromScancode(event.key.keysym.scancode);
  SDL_PushEvent(&event);
}

void PushText(const std::string& text) {
  SDL_Event event{};
  event.type = SDL_TEXTINPUT;
  // One byte of the event's text buffer is kept for the terminator, which the zeroed event already
  // holds; with SDL's 32-byte buffer, a 40-byte string is cut to its first 31 bytes.
  const size_t n = std::min(text.size(), sizeof event.text.text - 1);
  std::copy_n(text.begin(), n, event.text.text);
  SDL_PushEvent(&event);
}

void PushQuit() {
  SDL_Event event{};
  event.type = SDL_QUIT;
  SDL_PushEvent(&event);
}

}  // namespace kit::test
