// The modal one-line text input: it freezes the picture drawn so far and runs
// its own event, draw and flip loop until Enter, Esc or a window close.
#include <cstring>

#include "kit/sdl/sdl_backend.h"

namespace kit {

namespace {

constexpr uint32_t kInputColour = 0xFFFFFF;
constexpr uint32_t kInputEdgeColour = 0x000000;
constexpr uint64_t kBlinkMs = 500;
constexpr int kCursorWidth = 2;

enum : int { kInputRunning = 1, kInputEnter = 0, kInputEsc = 2, kInputClosed = -1 };

}  // namespace

int SdlBackend::InputTextLine(int x, int y, int maxChars, char* buffer, int cancelAllowed) {
  if (!buffer || maxChars < 0 || !renderer_) return -1;
  buffer[0] = '\0';
  if (closed_) return kInputClosed;

  SDL_Texture* frozen = MakeTargetTexture(screenW_, screenH_);
  if (!frozen) return -1;
  CopyScreenInto(frozen, SDL_Rect{0, 0, screenW_, screenH_});

  // The input draws in plain white; the game's draw state is put back after.
  const int savedMode = blendMode_, savedValue = blendValue_;
  const uint8_t savedBright[3] = {bright_[0], bright_[1], bright_[2]};
  SetBlendMode(kBlendNone, 255);
  SetDrawBrightness(255, 255, 255);

  const bool textWasOn = SDL_IsTextInputActive();
  SDL_StartTextInput();
  typed_.clear();
  std::string line;
  const size_t limit = static_cast<size_t>(maxChars);
  const uint64_t started = SDL_GetTicks64();
  int result = kInputRunning;
  while (result == kInputRunning) {
    bool anyEvent = false;
    SDL_Event event;
    while (result == kInputRunning && SDL_PollEvent(&event)) {
      anyEvent = true;
      HandleEvent(event);
      for (char c : typed_) {
        if (c >= 0x20 && c <= 0x7E && line.size() < limit) line += c;
      }
      typed_.clear();
      if (closed_) {
        result = kInputClosed;
      } else if (event.type == SDL_KEYDOWN) {
        const SDL_Scancode key = event.key.keysym.scancode;
        if (key == SDL_SCANCODE_BACKSPACE && !line.empty()) line.pop_back();
        if (key == SDL_SCANCODE_RETURN || key == SDL_SCANCODE_KP_ENTER) result = kInputEnter;
        if (key == SDL_SCANCODE_ESCAPE && cancelAllowed) result = kInputEsc;
      }
    }
    // Headless with nothing left to read: nobody will type, so give up as
    // if cancelled rather than wait for ever.
    if (result == kInputRunning && headless_ && !anyEvent) result = kInputEsc;
    if (result != kInputRunning) break;

    CopyUnblended(frozen, nullptr, ScreenTarget(), nullptr);
    Font* font = fonts_.Find(inputFont_);
    int width = 0;
    if (font) {
      LayOutText(*font, line.c_str(), line.size(), true, x, y, kInputColour, kInputEdgeColour);
      width = LayOutText(*font, line.c_str(), line.size(), false, 0, 0, 0, 0);
    }
    const bool cursorOn = !cursorBlink_ || ((SDL_GetTicks64() - started) / kBlinkMs) % 2 == 0;
    if (cursorOn) {
      const SDL_Rect cursor{x + width, y, kCursorWidth, font ? TTF_FontHeight(font->body) : 16};
      SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
      SDL_SetRenderDrawColor(renderer_, 255, 255, 255, 255);
      SDL_RenderFillRect(renderer_, &cursor);
    }
    FlipScreen();
  }

  if (!textWasOn) SDL_StopTextInput();
  CopyUnblended(frozen, nullptr, ScreenTarget(), nullptr);
  SDL_DestroyTexture(frozen);
  blendMode_ = savedMode;
  blendValue_ = savedValue;
  std::memcpy(bright_, savedBright, sizeof bright_);
  if (result == kInputEnter) std::memcpy(buffer, line.c_str(), line.size() + 1);
  return result;
}

}  // namespace kit
