// The device side of the kit. The public functions of kit.h record the call,
// refuse everything after EndPlatform, and forward the device operations to
// the back end chosen at start: the SDL back end (also headless with SDL's
// dummy drivers) or the recording back end of the tests. Random numbers, data
// files and the log are shared code that needs no back end.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "kit/kit.h"

namespace kit {

// What the game set before StartPlatform.
struct ScreenSettings {
  std::string caption = "Tavrinek";
  bool windowed = false;  // the kit starts full screen unless told otherwise
  int width = 640;
  int height = 480;
  int colourBits = 32;
  int refreshRate = 60;
};

class Backend {
 public:
  virtual ~Backend() = default;

  // Start-up and frame.
  virtual QuestionAnswer AskQuestion(const char* text, const char* caption) = 0;
  virtual int Start(const ScreenSettings& settings) = 0;
  virtual void End() = 0;
  virtual int64_t Ticks() = 0;
  virtual void LocalDateTime(DateTime* out) = 0;
  virtual int ClearScreen() = 0;
  virtual int FlipScreen() = 0;
  virtual int PumpMessages() = 0;

  // Images.
  virtual int LoadImageFile(const char* path) = 0;
  virtual int GetImageSize(int handle, int* width, int* height) = 0;
  virtual int DrawImage(int x, int y, int handle, int transparent) = 0;
  virtual int DrawImageRotated(int cx, int cy, double scale, double angle, int handle,
                               int transparent, int flipX, int flipY) = 0;
  virtual int DrawImageCellRotated(int cx, int cy, int srcX, int srcY, int cellW, int cellH,
                                   double scale, double angle, int handle, int transparent,
                                   int flipX, int flipY) = 0;
  virtual int DrawImageStretched(int x1, int y1, int x2, int y2, int handle, int transparent) = 0;
  // mode 0..2, value already clamped to 0..255
  virtual int SetBlendMode(int mode, int value) = 0;
  // each already clamped to 0..255
  virtual int SetDrawBrightness(int red, int green, int blue) = 0;
  virtual int MakeScreenImage(int width, int height, int withAlpha) = 0;
  virtual int CaptureScreen(int x1, int y1, int x2, int y2, int handle) = 0;
  virtual int SaveScreenToPng(int x1, int y1, int x2, int y2, const char* path) = 0;
  virtual int DeleteImage(int handle) = 0;
  virtual int DeleteAllImages() = 0;

  // Text.
  virtual int RegisterMemoryFont(const void* data, size_t size, std::string* family) = 0;
  virtual int CreateFont(const char* family, int size, int fontType) = 0;
  virtual int DeleteFont(int handle) = 0;
  virtual int DeleteAllFonts() = 0;
  virtual int DrawText(int x, int y, const char* text, uint32_t colour, int font,
                       uint32_t edgeColour) = 0;
  virtual int GetTextWidth(const char* text, int length, int font) = 0;
  virtual int InputTextLine(int x, int y, int maxChars, char* buffer, int cancelAllowed) = 0;
  virtual int SetInputCursorBlink(int on) = 0;
  virtual int SetInputFont(int font) = 0;

  // Input.
  virtual int GetPadState(int selector) = 0;
  virtual int GetAnyInput() = 0;
  virtual int IsKeyDown(int keyCode) = 0;

  // Sound.
  virtual int LoadMusic(const char* path) = 0;
  virtual int GetSoundLength(int handle) = 0;
  virtual int LoadSoundEffect(const char* path, int buffers) = 0;
  virtual int PlaySoundHandle(int handle, int playType, int fromStart) = 0;
  virtual int IsSoundPlaying(int handle) = 0;
  virtual int StopSoundHandle(int handle) = 0;
  virtual int SetSoundLoopPoint(int milliseconds, int handle) = 0;
  virtual int SetSoundVolume(int volume, int handle) = 0;
  virtual int DeleteAllSounds() = 0;
};

// Replaces the back end (and resets the kit's started / ended state). With
// none installed, the first kit call installs the SDL back end.
void InstallBackend(std::unique_ptr<Backend> backend);
Backend& CurrentBackend();
std::unique_ptr<Backend> MakeSdlBackend();

// Settings for the SDL back end, read when it is made.
struct SdlOptions {
  // No pacing, no message box, hidden window: for tests and CI. Also chosen
  // when SDL_VIDEODRIVER is "dummy" or "offscreen".
  bool headless = false;
  // The answer to AskQuestion where no box is shown.
  QuestionAnswer defaultAnswer = QuestionAnswer::No;
};
void SetSdlOptions(const SdlOptions& options);
const SdlOptions& GetSdlOptions();

}  // namespace kit
