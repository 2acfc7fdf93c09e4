// The test back end: no SDL at all. Every kit call lands in the call log
// (kit/call_log.h) with its exact arguments; images have the sizes a test
// registers, fonts measure a fixed advance per byte, sounds keep a playing
// flag, and input, the clock, the date, the full-screen answer, text-input
// answers and window close come from a script keyed by the number of flips.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "kit/backend.h"
#include "kit/call_log.h"
#include "kit/handle_table.h"

namespace kit::test {

class RecordingBackend : public Backend {
 public:
  // Script -------------------------------------------------------------
  // Image files whose path ends in this name load with this size; others
  // load with the default size (16 x 16), or fail with -1 when the default
  // is set to (-1, -1).
  void RegisterImage(const std::string& fileName, int width, int height);
  void SetDefaultImageSize(int width, int height);
  // Sound files load unless their name is registered as missing.
  void RegisterMissingSound(const std::string& fileName);
  // Pad bits returned from the given flip count on (until the next entry).
  void SetPadFrom(int flip, int bits);
  // Pad bits for exactly one frame (the frame after `flip` flips).
  void SetPadAt(int flip, int bits);
  // Keys (kit key codes such as kKeyF12) held during one frame.
  void SetKeyAt(int flip, int keyCode);
  // PumpMessages returns -1 from the given flip count on.
  void CloseAt(int flip);
  void SetQuestionAnswer(QuestionAnswer answer);
  void FailStart(bool fail);
  void SetDateTime(const DateTime& dateTime);
  // Milliseconds that pass per flip (default 16).
  void SetTicksPerFlip(int64_t ms);
  // The next InputTextLine: the typed text, then Enter (0), Esc (2) or a
  // closed window (-1). Without a queued answer it returns 2 at once.
  void QueueTextInput(const std::string& text, int result);
  // Advance per byte of text for every font (default 10); line height =
  // the font size.
  void SetTextAdvance(int pixels);

  // State --------------------------------------------------------------
  int Flips() const { return flips_; }
  bool Started() const { return started_; }
  bool Ended() const { return ended_; }
  int BlendMode() const { return blendMode_; }
  int BlendValue() const { return blendValue_; }
  // {r, g, b}
  std::vector<int> Brightness() const { return {bright_[0], bright_[1], bright_[2]}; }
  // The path an image or sound handle was loaded from ("" when not one).
  std::string PathOf(int handle) const;
  int LoopPointOf(int soundHandle) const;
  int VolumeOf(int soundHandle) const;
  int PlayCountOf(int soundHandle) const;
  // The font sizes created, in order.
  const std::vector<int>& FontSizes() const { return fontSizes_; }
  const std::string& FontFamilyOf(int font) const;

  // Backend ------------------------------------------------------------
  QuestionAnswer AskQuestion(const char* text, const char* caption) override;
  int Start(const ScreenSettings& settings) override;
  void End() override;
  int64_t Ticks() override;
  void LocalDateTime(DateTime* out) override;
  int ClearScreen() override;
  int FlipScreen() override;
  int PumpMessages() override;
  int LoadImageFile(const char* path) override;
  int GetImageSize(int handle, int* width, int* height) override;
  int DrawImage(int x, int y, int handle, int transparent) override;
  int DrawImageRotated(int cx, int cy, double scale, double angle, int handle, int transparent,
                       int flipX, int flipY) override;
  int DrawImageCellRotated(int cx, int cy, int srcX, int srcY, int cellW, int cellH, double scale,
                           double angle, int handle, int transparent, int flipX,
                           int flipY) override;
  int DrawImageStretched(int x1, int y1, int x2, int y2, int handle, int transparent) override;
  int SetBlendMode(int mode, int value) override;
  int SetDrawBrightness(int red, int green, int blue) override;
  int MakeScreenImage(int width, int height, int withAlpha) override;
  int CaptureScreen(int x1, int y1, int x2, int y2, int handle) override;
  int SaveScreenToPng(int x1, int y1, int x2, int y2, const char* path) override;
  int DeleteImage(int handle) override;
  int DeleteAllImages() override;
  int RegisterMemoryFont(const void* data, size_t size, std::string* family) override;
  int CreateFont(const char* family, int size, int fontType) override;
  int DeleteFont(int handle) override;
  int DeleteAllFonts() override;
  int DrawText(int x, int y, const char* text, uint32_t colour, int font,
               uint32_t edgeColour) override;
  int GetTextWidth(const char* text, int length, int font) override;
  int InputTextLine(int x, int y, int maxChars, char* buffer, int cancelAllowed) override;
  int SetInputCursorBlink(int on) override;
  int SetInputFont(int font) override;
  int GetPadState(int selector) override;
  int GetAnyInput() override;
  int IsKeyDown(int keyCode) override;
  int LoadMusic(const char* path) override;
  int GetSoundLength(int handle) override;
  int LoadSoundEffect(const char* path, int buffers) override;
  int PlaySoundHandle(int handle, int playType, int fromStart) override;
  int IsSoundPlaying(int handle) override;
  int StopSoundHandle(int handle) override;
  int SetSoundLoopPoint(int milliseconds, int handle) override;
  int SetSoundVolume(int volume, int handle) override;
  int DeleteAllSounds() override;

 private:
  struct Image {
    std::string path;
    int width = 0;
    int height = 0;
  };
  struct Sound {
    std::string path;
    bool music = false;
    bool playing = false;
    int loopPoint = 0;
    int volume = 255;
    int plays = 0;
  };
  struct Font {
    std::string family;
    int size = 0;
  };
  struct TextAnswer {
    std::string text;
    int result = 0;
  };

  HandleTable<Image> images_{HandleKind::Image};
  HandleTable<Sound> sounds_{HandleKind::Sound};
  HandleTable<Font> fonts_{HandleKind::Font};
  std::map<std::string, std::pair<int, int>> imageSizes_;
  int defaultWidth_ = 16;
  int defaultHeight_ = 16;
  std::vector<std::string> missingSounds_;
  std::map<int, int> padFrom_;
  std::map<int, int> padAt_;
  std::multimap<int, int> keysAt_;
  int closeAt_ = -1;
  bool closed_ = false;
  QuestionAnswer answer_ = QuestionAnswer::No;
  bool failStart_ = false;
  bool started_ = false;
  bool ended_ = false;
  DateTime dateTime_{2026, 1, 2, 3, 4, 5};
  int64_t ticksPerFlip_ = 16;
  std::vector<TextAnswer> textAnswers_;
  int textAdvance_ = 10;
  int flips_ = 0;
  int blendMode_ = 0;
  int blendValue_ = 255;
  int bright_[3] = {255, 255, 255};
  std::vector<int> fontSizes_;
  std::string registeredFamily_;
};

// Installs a fresh recording back end and a fresh call log that records
// every kit call; returns the back end. Stays installed until the next call
// or until another back end is installed.
RecordingBackend& UseRecordingBackend();
CallLog& RecordedCalls();

}  // namespace kit::test
