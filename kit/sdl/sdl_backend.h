// The SDL back end of the kit: window and frame, images, text, input, sound
// and the full-screen question over SDL2, SDL2_image, SDL2_ttf and
// SDL2_mixer. It also runs headless (SDL's dummy drivers, the software
// renderer, no pacing, no message box). One class; each concern lives in a
// file of its own (sdl_frame.cpp, sdl_images.cpp, sdl_text.cpp,
// sdl_text_input.cpp, sdl_input.cpp, sdl_sound.cpp, sdl_message_box.cpp).
#pragma once

#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "kit/backend.h"
#include "kit/handle_table.h"
#include "kit/sdl/child_answer.h"
#include "kit/sdl/draw/draw_area.h"
#include "kit/sdl/draw/frame_enlarger.h"
#include "kit/sdl/sound/music_player.h"
#include "kit/sdl/draw/kept_picture.h"
#include "kit/sdl/draw/turned_picture_cache.h"

namespace kit {

class SdlBackend : public Backend {
 public:
  SdlBackend();
  ~SdlBackend() override;
  SdlBackend(const SdlBackend&) = delete;
  SdlBackend& operator=(const SdlBackend&) = delete;

  // Start-up and frame.
  QuestionAnswer AskQuestion(const char* text, const char* caption) override;
  int Start(const ScreenSettings& settings) override;
  void End() override;
  int64_t Ticks() override;
  void LocalDateTime(DateTime* out) override;
  int ClearScreen() override;
  int FlipScreen() override;
  int PumpMessages() override;

  // Images.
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

  // Text.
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

  // Input.
  int GetPadState(int selector) override;
  int GetAnyInput() override;
  int IsKeyDown(int keyCode) override;

  // Sound.
  int LoadMusic(const char* path) override;
  int GetSoundLength(int handle) override;
  int LoadSoundEffect(const char* path, int buffers) override;
  int PlaySoundHandle(int handle, int playType, int fromStart) override;
  int IsSoundPlaying(int handle) override;
  int StopSoundHandle(int handle) override;
  int SetSoundLoopPoint(int milliseconds, int handle) override;
  int SetSoundVolume(int volume, int handle) override;
  int DeleteAllSounds() override;

  // For the pixel and sound tests (kit/sdl/sdl_test_hooks.h).
  std::vector<uint32_t> ReadBackBuffer();
  std::vector<uint32_t> ReadImage(int handle, int* width, int* height);
  // The channels of an effect's plays, oldest first.
  std::vector<int> EffectChannels(int handle);
  bool SoundOpen() const { return audioOpen_; }
  void FlushDraws() {
    if (!renderer_) return;
    SettleClear();
    SDL_RenderFlush(renderer_);
  }
  // Whether draws wholly off the screen are skipped, and whether large
  // turned or scaled draws take the cheap ways (both on by default).
  void SetDrawShortcuts(bool skipOffscreen, bool largeDraws) {
    skipOffscreen_ = skipOffscreen;
    shortcutLargeDraws_ = largeDraws;
  }
  // Whether upright unscaled draws take the cheap ways (on by default):
  // pictures known to be opaque are copied unblended, pictures of one colour
  // are filled, mirrored ones are copied from a mirrored copy, blended ones
  // are blitted directly onto the canvas, and the clear is left out where
  // opaque pictures cover the screen.
  void SetCopyShortcuts(bool on);
  // Whether turned draws repeated on the software renderer are drawn from
  // kept turned pictures (on by default), and how many are kept.
  void SetTurnedPictureCache(bool on) { turnedPictures_.SetEnabled(on); }
  size_t TurnedPictureCount() const { return turnedPictures_.Entries(); }
  // What the window shows (0xRRGGBB, row by row, from the window's surface
  // on the software renderer; empty elsewhere), and a new window size.
  std::vector<uint32_t> ReadWindow(int* width, int* height);
  void ResizeWindow(int width, int height) { SDL_SetWindowSize(window_, width, height); }

  // The started back end, or nullptr (for the test hooks).
  static SdlBackend* Current();
  // For the tests: whether back ends started from now on keep the screen in
  // a render-target texture, as on a graphics card, even on SDL's software
  // renderer (which otherwise draws on the canvas).
  static void KeepScreenInTexture(bool on);

 private:
  struct Image {
    SDL_Texture* texture = nullptr;
    // The picture mirrored across, down and both ways, made at the first
    // mirrored upright draw of a loaded picture.
    std::array<SDL_Texture*, 3> mirrored{};
    // When the kit draws on the canvas: a loaded picture's pixels and those
    // of its mirrored copies, which blended upright draws blit directly (a
    // screen image's, where its last capture filled it).
    KeptPicture pixels;
    std::array<KeptPicture, 3> mirroredPixels;
    // On the canvas: the picture as an unblended draw of it in a tint leaves
    // it (a darkened background drawn every frame), the draw state it was
    // made for, and that of the last such draw.
    KeptPicture tintedPixels;
    uint64_t tintedBy = 0;
    uint64_t lastTint = 0;
    int width = 0;
    int height = 0;
    // Loaded from a file, so its pixels never change; a screen image's
    // change with every capture, and it keeps no mirrored copies.
    bool loaded = false;
    bool opaque = false;   // every pixel's alpha is 255
    bool uniform = false;  // opaque, and every pixel is `colour`
    uint32_t colour = 0;   // ARGB
    ~Image();
  };
  struct Glyph {
    SDL_Texture* body = nullptr;
    SDL_Texture* edge = nullptr;
    // Their pixels, kept when the kit draws on the canvas.
    KeptPicture bodyPixels, edgePixels;
    int bodyW = 0, bodyH = 0, edgeW = 0, edgeH = 0;
    int offsetX = 0;  // ink that starts left of the pen (negative bearing)
    int advance = 0;
  };
  struct Font {
    TTF_Font* body = nullptr;
    TTF_Font* edge = nullptr;  // the same face with a one-pixel outline, or null
    int size = 0;
    std::map<char32_t, Glyph> glyphs;
    ~Font();
  };
  struct MemoryFont {
    const void* data = nullptr;
    size_t size = 0;
    std::string family;
  };
  struct EffectPlay {
    int channel = -1;
  };
  struct Sound {
    // An effect's decoded samples, and a chunk over them for the mixer's
    // channels. Both stay empty when sound is off: such a sound plays
    // silently.
    std::vector<int16_t> samples;
    Mix_Chunk* chunk = nullptr;
    int lengthMs = 0;
    // A music piece, decoded while it plays (none when sound is off), and
    // its path for the caution when its file fails while it plays.
    std::shared_ptr<MusicStream> music;
    std::string path;
    int buffers = 3;
    std::deque<EffectPlay> plays;  // oldest first
    int volume = 255;
    Sound() = default;
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;
    ~Sound();  // frees the chunk
  };

  // Frame (sdl_frame.cpp).
  // Starts the child process that finds whether SDL's accelerated renderer
  // draws with OpenGL on the processor, so that this process never loads
  // such an OpenGL, unless a renderer is asked for by name (or headless).
  void StartRendererProbe();
  // "" when made; else what could not be made ("the window", "the renderer",
  // "the screen buffer"), with SDL's error text still set.
  std::string CreateWindowAndRenderer(const ScreenSettings& settings);
  // On the software renderer: the canvas, its renderer and the texture that
  // shows it in the window. False when one cannot be made.
  bool CreateCanvas();
  // The drawing renderer's target that is the screen: the back buffer
  // texture, or nullptr (the renderer's own surface) on the canvas.
  SDL_Texture* ScreenTarget() const { return backBuffer_; }
  // Copies `part` of the screen as it is into the top-left corner of the
  // target texture `to`.
  int CopyScreenInto(SDL_Texture* to, const SDL_Rect& part);
  // Whether draws go onto the canvas now (it is there and is the target).
  bool DrawingOnCanvas() const;
  // On the canvas, blits `cell` of `pixels` (the kept pixels of `texture`)
  // at (x, y), unscaled, in the texture's draw state, as the software
  // renderer would copy the texture; *result is the blit's result. False,
  // drawing nothing, off the canvas, or for a blend mode other than alpha or
  // add unless unblended and untinted.
  bool BlitKeptPixels(SDL_Texture* texture, const KeptPicture& pixels, const SDL_Rect& cell, int x,
                      int y, int* result);
  void PaceFrame();
  // Writes the time of a present to the present log, where one is open.
  void NotePresent();
  // The rectangle of the window that shows the screen: the largest of the
  // screen's aspect that fits, centred, in the window renderer's output or
  // in outW x outH.
  SDL_Rect LetterboxRect() const;
  SDL_Rect LetterboxIn(int outW, int outH) const;
  // On the software renderer, copies the canvas into the window's surface,
  // enlarged and letterboxed where the window is larger, and shows it, where
  // that surface keeps the canvas's colours in their places; false, showing
  // nothing, where it does not.
  bool ShowCanvasInWindowSurface();
  // The clear is carried out only when something else is drawn or the
  // screen is read: until then opaque upright draws that cover a whole side
  // of the part still to clear take that part from it.
  void SettleClear();
  // Before an opaque draw that overwrites every pixel of `drawn`.
  void ClearAround(const SDL_Rect& drawn);

  // Images (sdl_images.cpp).
  // Whether the blend mode draws a picture with its own alpha unchanged.
  bool FullAlpha() const;
  void ApplyDrawState(SDL_Texture* texture, uint32_t colour = 0xFFFFFF, bool opaque = false) const;
  // True when the area lies wholly off the screen and such draws are skipped.
  bool Offscreen(const DrawArea& area) const;
  int CopyCentred(Image& image, const SDL_Rect* src, int cx, int cy, int w, int h,
                  double scale, double angle, int flipX, int flipY, int transparent);
  // An upright unscaled draw of `src` (or the whole picture) onto `dst`.
  int CopyUpright(Image& image, const SDL_Rect* src, const SDL_Rect& dst, SDL_RendererFlip flip,
                  int transparent);
  // Whether large turned or scaled draws take the cheap ways: only on the
  // software renderer, which turns and scales a whole picture before it
  // clips; a graphics card does neither, and its own sampling of a turned
  // picture is better kept than drawn as triangles.
  bool LargeDrawShortcuts() const { return shortcutLargeDraws_ && softwareRenderer_; }
  // The loaded picture's pixels as a draw of it in the texture's state (a
  // tint) leaves them, made by the same blit once the state repeats (a tint
  // that changes from draw to draw, a fade, makes none); nullptr until then
  // or when they cannot be made.
  const KeptPicture* TintedPixels(Image& image);
  // After a capture of `part` of the screen into a screen image: its kept
  // pixels, where the capture fills it on the canvas, and nothing made from
  // its earlier pixels.
  void KeepCapturedPixels(Image& image, const SDL_Rect& part);
  // The same draw of a picture of one colour, as a filled rectangle.
  int FillUniform(const Image& image, const SDL_Rect& dst);
  // An unblended copy of `cell` of `texture` onto `dst` in the back buffer,
  // the same pixels as one SDL_RenderCopy, made so that the rows are written
  // through the cache (see the definition).
  int CopyUnblendedRows(SDL_Texture* texture, const SDL_Rect& cell, const SDL_Rect& dst);
  // The picture mirrored by `flip`, or nullptr when it cannot be made.
  SDL_Texture* Mirrored(Image& image, SDL_RendererFlip flip);
  // The pixels of `texture`, made from `made` (which this takes), as a
  // surface to blit from: `made` itself where the texture holds its pixels
  // as they are, else the texture read back; nullptr when they cannot be
  // had.
  SDL_Surface* KeptPixels(SDL_Surface* made, SDL_Texture* texture);
  // The picture's pixels (ARGB, row by row), read back from its texture.
  std::vector<uint32_t> PixelsOf(SDL_Texture* texture, int width, int height);
  // An unturned scaled draw of `src` over `whole`, of which only the source
  // pixels that can reach the screen are handed to SDL.
  int CopyVisiblePart(const Image& image, const SDL_Rect* src, const SDL_FRect& whole,
                      SDL_RendererFlip flip);
  // A turned draw as textured triangles between the given corners (of
  // the picture as stored: top-left, top-right, bottom-right, bottom-left),
  // with the draw state already applied to the texture.
  int DrawTurnedAsTriangles(const Image& image, const SDL_Rect* src,
                            const std::array<Corner, 4>& corners, int flipX, int flipY);
  SDL_Texture* MakeTargetTexture(int width, int height);
  // Copies pixels as they are (no blending, tint or filtering) into a target
  // texture, or onto the screen for ScreenTarget(); the screen is the render
  // target again afterwards.
  int CopyUnblended(SDL_Texture* from, const SDL_Rect* src, SDL_Texture* to, const SDL_Rect* dst,
                    SDL_ScaleMode scale = SDL_ScaleModeNearest);
  void DestroyImages();

  // Text (sdl_text.cpp).
  const Glyph* GlyphOf(Font& font, char32_t codePoint);
  // Copies a glyph texture to `dst`: blitted from its kept pixels on the
  // canvas.
  void DrawGlyph(SDL_Texture* texture, const KeptPicture& pixels, const SDL_Rect& dst);
  // Lays out text glyph by glyph; draws when draw is set. Returns the width.
  int LayOutText(Font& font, const char* text, size_t length, bool draw, int x, int y,
                 uint32_t colour, uint32_t edgeColour);
  void DestroyFonts();

  // Input (sdl_input.cpp).
  void HandleEvent(const SDL_Event& event);
  void OpenPad();
  void ClosePad();
  int KeyboardBits() const;
  int PadBits() const;

  // Sound (sdl_sound.cpp).
  void OpenSound();
  void CloseSound();
  // Reads a sound file into a new sound, decoded within maxSeconds when sound
  // is on, its header only when it is off; nullptr when it is refused.
  std::unique_ptr<Sound> LoadSound(const char* path, int maxSeconds);
  // Opens a music piece to be decoded while it plays; nullptr when refused.
  std::unique_ptr<Sound> LoadStreamedMusic(const char* path);
  void FreeSound(Sound& sound);
  // A music piece's caution, once, when its file failed while it played.
  void TellMusicTrouble(Sound& sound);
  static void MixMusicHook(void* self, Uint8* stream, int length);

  bool headless_ = false;
  bool sdlStarted_ = false;
  bool ending_ = false;  // End() runs
  bool imageStarted_ = false;
  bool ttfStarted_ = false;
  bool audioOpen_ = false;
  uint64_t startTicks_ = 0;

  ChildAnswer rendererProbe_;
  SDL_Window* window_ = nullptr;
  // The window's renderer presents the frame. Every draw goes through
  // renderer_: the window's renderer itself into the back buffer texture,
  // except on SDL's software renderer, where the kit keeps the screen in a
  // surface of its own (the canvas, whose pixels it can reach) and draws
  // into it with a software renderer made for it; at the flip the canvas
  // goes into canvasFrame_, a texture of the window's renderer.
  SDL_Renderer* windowRenderer_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* backBuffer_ = nullptr;
  SDL_Surface* canvas_ = nullptr;
  SDL_Texture* canvasFrame_ = nullptr;
  int screenW_ = 640;
  int screenH_ = 480;
  bool trustVsync_ = false;
  bool softwareRenderer_ = false;
  // The limiter, in nanoseconds of CLOCK_MONOTONIC: when the next frame is
  // due, and when the last flip was.
  int64_t nextFrame_ = 0;
  int64_t lastFlip_ = 0;
  int fastFlips_ = 0;  // flips in a row that vsync did not hold back
  int presentLog_ = -1;  // file descriptor of the present log, or -1
  // The window surface that the black bars around the picture were last
  // drawn on; a new or resized surface has them drawn again.
  struct ShownSurface {
    const void* surface = nullptr;
    const void* pixels = nullptr;
    int w = 0, h = 0;
    bool operator==(const ShownSurface&) const = default;
  };
  ShownSurface barsDrawnOn_;
  FrameEnlarger enlarger_;

  int blendMode_ = 0;
  int blendValue_ = 255;
  uint8_t bright_[3] = {255, 255, 255};
  // Scratch for the triangles of a turned draw, kept between draws.
  std::vector<SDL_Vertex> tileVertices_;
  std::vector<int> tileIndices_;
  bool skipOffscreen_ = true;
  bool shortcutLargeDraws_ = true;
  bool copyShortcuts_ = true;
  TurnedPictureCache turnedPictures_;
  SDL_Rect uncleared_{0, 0, 0, 0};  // the part of the screen still to clear
  HandleTable<Image> images_{HandleKind::Image};

  std::vector<MemoryFont> memoryFonts_;
  HandleTable<Font> fonts_{HandleKind::Font};
  int inputFont_ = -1;
  bool cursorBlink_ = false;

  std::array<bool, SDL_NUM_SCANCODES> keys_{};
  bool closed_ = false;
  SDL_Joystick* pad_ = nullptr;
  // Text typed while the modal input runs (SDL_TEXTINPUT), consumed by it.
  std::string typed_;

  HandleTable<Sound> sounds_{HandleKind::Sound};
  MusicPlayer music_;
  int audioRate_ = 44100;
  int audioChannels_ = 2;
};

}  // namespace kit
