// The platform kit: everything the game needs from the machine (window and
// frame, images, text, input, sound, random numbers, data files, the log).
//
// Conventions shared by every operation:
// - Handles are signed 32-bit integers. -1 means none or failure. 0 is never a
//   valid image, sound or font handle, and every operation that takes a
//   handle rejects 0, -1 and a handle of another kind with -1 and no effect.
// - Data-file handles are the exception: they are a slot index OR 0xF0000000
//   (negative as int32) and 0 means failure.
// - Texts and paths are UTF-8.
// - After EndPlatform every operation is a harmless no-op that reports -1
//   (the game context frees its fonts during exit processing, after the kit
//   has ended).
#pragma once

#include <cstddef>
#include <cstdint>

namespace kit {

// ---------------------------------------------------------------------------
// Start-up and frame
// ---------------------------------------------------------------------------

// Draw target of the back buffer (the only target the game uses).
constexpr int kBackBuffer = -2;

int SetWindowCaption(const char* caption);
// TRUE (1): start in a window; FALSE: full screen (the default).
int ChangeWindowMode(int windowed);
int SetScreenMode(int width, int height, int colourBits, int refreshRate);
// 0 on success, -1 when the window or renderer cannot be made.
int StartPlatform();
// Idempotent; safe after a failed start.
int EndPlatform();
int ReleaseMaskScreen();
int SetDrawTarget(int target);
// Fills the back buffer with opaque black.
int ClearScreen();
// Presents the back buffer and paces the loop to 60 frames a second. The back
// buffer keeps its content.
int FlipScreen();
// Handles window messages. -1 once the window was closed or the process was
// asked to end (sticky), else 0.
int PumpMessages();
int DeleteAllImages();
int DeleteAllSounds();
int DeleteAllFonts();

struct DateTime {
  int year = 0;    // full year
  int month = 0;   // 1..12
  int day = 0;     // 1..31
  int hour = 0;
  int minute = 0;
  int second = 0;
};
int GetLocalDateTime(DateTime* out);

// Appends a line to "Log.txt" in the working directory, printf style. The
// text is written as it is: no prefix, so that warnings begin "Caution!! ".
// A line that cannot be written there goes to standard error instead, and
// the result is then -1.
int WriteLog(const char* format, ...) __attribute__((format(printf, 1, 2)));
// An error the player must see: `text` and a line end on standard error and
// in the log (once on standard error when the log cannot be written).
void ReportError(const char* text);

// The full-screen question asked before the kit starts.
enum class QuestionAnswer { Yes, No, Cancel };
// Yes / No / Cancel with No as the default. Where no box can be shown (no
// display, headless), the answer is the configured one (default No).
QuestionAnswer AskQuestion(const char* text, const char* caption);

// Milliseconds since the kit started (scripted under the test back end).
int64_t GetTicks();

// ---------------------------------------------------------------------------
// Images
// ---------------------------------------------------------------------------

// Every draw below (and text) whose picture, as scaled and turned, lies
// wholly off the screen is skipped: it succeeds, changes no pixel and costs
// next to nothing. On the SDL back end a large scaled or turned picture that
// the screen shows little of is drawn by what reaches the screen only (a
// turned one as textured triangles, which sample the nearest pixel).

// png, jpg or bmp, read through the FileAccessTable. A handle or -1.
int LoadImageFile(const char* path);
// Sets both for an image; leaves them untouched and returns -1 otherwise.
int GetImageSize(int handle, int* width, int* height);
// Top-left corner at (x, y).
int DrawImage(int x, int y, int handle, int transparent);
// Centred on (cx, cy), scaled about the centre, angle in radians clockwise.
int DrawImageRotated(int cx, int cy, double scale, double angle, int handle, int transparent,
                     int flipX, int flipY = 0);
// A cell (srcX, srcY, cellW, cellH) of a sheet, drawn like DrawImageRotated.
int DrawImageCellRotated(int cx, int cy, int srcX, int srcY, int cellW, int cellH, double scale,
                         double angle, int handle, int transparent, int flipX, int flipY = 0);
// Between two corners; reversed corners mirror the picture.
int DrawImageStretched(int x1, int y1, int x2, int y2, int handle, int transparent);

constexpr int kBlendNone = 0;
constexpr int kBlendAlpha = 1;
constexpr int kBlendAdd = 2;
// Applies to every following image and text draw; value clamped to 0..255.
int SetBlendMode(int mode, int value);
// Multiplies the colour of every following image and text draw.
int SetDrawBrightness(int red, int green, int blue);
// A new image of the given size that CaptureScreen can fill.
int MakeScreenImage(int width, int height, int withAlpha);
// Copies the rectangle (x1, y1)-(x2, y2) of the back buffer into the image.
int CaptureScreen(int x1, int y1, int x2, int y2, int handle, int clientArea);
// Writes the rectangle of the back buffer as PNG. Not routed through the
// archive layer. Fails quietly when the folder does not exist.
int SaveScreenToPng(int x1, int y1, int x2, int y2, const char* path, int compression);
int DeleteImage(int handle);

// ---------------------------------------------------------------------------
// Text
// ---------------------------------------------------------------------------

// Registers a TrueType font held in memory (which must outlive the kit) under
// its family name. 0 on success, -1 when the bytes are not a font.
int RegisterMemoryFont(const void* data, size_t size);
// The family name of the last registered memory font, or "" when none.
const char* RegisteredFontFamily();

constexpr int kFontTypeAntialiasedEdge = 19;
// A font of the named family (a registered memory font; an unknown name falls
// back to the bundled font). -1 for thickness, character set and edge size
// means the kit's default; type 19 = anti-aliased with a one-pixel edge.
int CreateFontToHandle(const char* family, int size, int thickness, int fontType, int charSet,
                       int edgeSize, int italic, int handle = -1);
int DeleteFont(int handle);
// Top-left at (x, y). Colours are 0x00RRGGBB.
int DrawTextWithFont(int x, int y, const char* text, uint32_t colour, int font,
                     uint32_t edgeColour = 0, int vertical = 0);
// The width in pixels of exactly what DrawTextWithFont draws for the first
// `length` bytes of text.
int GetTextWidth(const char* text, int length, int font, int vertical = 0);

// Modal one-line input at (x, y) over the frozen picture: printable ASCII, at
// most maxChars bytes, written with a terminating zero into buffer (which
// must hold maxChars + 1 bytes). 0 = Enter, 2 = Esc (when cancelAllowed),
// -1 = the window was closed (PumpMessages then reports -1 too).
int InputTextLine(int x, int y, int maxChars, char* buffer, int cancelAllowed);
int SetInputCursorBlink(int on);
int SetInputFont(int font);

// ---------------------------------------------------------------------------
// Input
// ---------------------------------------------------------------------------

// Selector 0x1001: keyboard together with pad 1.
constexpr int kPadKeyboardAndPad1 = 0x1001;
constexpr int kPadDown = 0x1;
constexpr int kPadLeft = 0x2;
constexpr int kPadRight = 0x4;
constexpr int kPadUp = 0x8;
constexpr int kPadZ = 0x10;    // bit 4; pad button 0
constexpr int kPadX = 0x20;    // bit 5; pad button 1
constexpr int kPadC = 0x40;
constexpr int kPadA = 0x80;
constexpr int kPadS = 0x100;
constexpr int kPadD = 0x200;
constexpr int kPadQ = 0x400;
constexpr int kPadW = 0x800;
constexpr int kPadEsc = 0x1000;
constexpr int kPadSpace = 0x2000;
// Button bits: a bit is set while any of its keys or pad controls is held.
int GetPadState(int selector);
// Nonzero while any key or pad button is held.
int GetAnyInput();

constexpr int kKeyF12 = 0x58;
int IsKeyDown(int keyCode);

// ---------------------------------------------------------------------------
// Sound
// ---------------------------------------------------------------------------

constexpr int kPlayBackground = 1;  // once, without waiting
constexpr int kPlayLoop = 3;        // loops back to the loop point

// A music piece read through the FileAccessTable, or -1. The name's
// extension (mp3, wav, ogg, in any case) says how it is decoded; a file of
// any other kind, or longer than ten minutes, is refused. Without an audio
// device only its header is read, and a sound that passes plays silently.
int LoadMusic(const char* path);
// Length in milliseconds, or -1.
int GetSoundLength(int handle);
// A sound effect with up to `buffers` overlapping plays (a further play
// restarts the oldest), or -1; as LoadMusic, but refused when longer than a
// minute.
int LoadSoundEffect(const char* path, int buffers = 3, int sharedHandle = -1);
int PlaySoundHandle(int handle, int playType, int fromStart = 1);
// 1 playing, 0 stopped, -1 not a sound handle.
int IsSoundPlaying(int handle);
int StopSoundHandle(int handle);
// Where a looping piece continues after its end, in milliseconds.
int SetSoundLoopPoint(int milliseconds, int handle);
// 0..255, linear.
int SetSoundVolume(int volume, int handle);

// ---------------------------------------------------------------------------
// Random numbers: MT19937 with the 1998 seeding; unseeded use is seed 4357.
// ---------------------------------------------------------------------------

int SeedPlatformRandom(int seed);
// 0..max inclusive: (draw * (max + 1)) >> 32 in 64 bits.
int PlatformRandom(int max);
// The next raw 32-bit draw of the same generator.
uint32_t PlatformRandomRaw();

// ---------------------------------------------------------------------------
// Data files, through the FileAccessTable (file_access.h)
// ---------------------------------------------------------------------------

// Archives are sought with this extension ("dat"); "PAK" when none is set.
int SetArchiveExtension(const char* extension);
// A handle (negative as int32), 0 on failure.
int OpenDataFile(const char* path, int asynchronous = 0);
// Reads one line without its "\n" (and a "\r" before it) into buffer, cut to
// size - 1 bytes; the rest of a longer line is skipped. 0, or -1 at the end
// of the file or for a bad handle.
int ReadDataLine(int handle, char* buffer, size_t size);
// Nonzero at the end of the file, and for a bad handle (0 included).
int IsDataFileEnd(int handle);
// Like fscanf over the rest of the file (NUL bytes read as blanks); -1 (EOF)
// when only white space remains. Runs of non-white-space are cut at 127
// characters, and unbounded "%s" and "%[" conversions read at most 127.
int ScanDataFile(int handle, const char* format, ...) __attribute__((format(scanf, 2, 3)));
int CloseDataFile(int handle);

struct DataFileInfo {
  char name[1024] = {};  // as stored, UTF-8
  int32_t isDirectory = 0;
  int64_t size = 0;
  DateTime creationTime;
  DateTime lastWriteTime;
};
// A pattern such as "data/graph/*". A find handle (a small index), or -1 when
// nothing is found. Listings include "." and "..", sorted by name.
int FindFirstDataFile(const char* pattern, DataFileInfo* info);
// 0, or -1 when there is nothing more.
int FindNextDataFile(int findHandle, DataFileInfo* info);
int FindCloseDataFile(int findHandle);

}  // namespace kit
