// Test hooks into the started SDL back end: pixels of the back buffer and of
// images, the plays of an effect, and events pushed as a person would type.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace kit::test {

// The back buffer as width x height ARGB pixels, row by row (empty when the
// SDL back end is not running).
std::vector<uint32_t> ReadBackBuffer();
// One image's pixels (ARGB); width and height are set when given.
std::vector<uint32_t> ReadImage(int handle, int* width = nullptr, int* height = nullptr);
// The mixer channels of an effect's plays, oldest first.
std::vector<int> EffectChannels(int handle);
// Whether the audio device is open.
bool SoundIsOpen();
// Turns the draw shortcuts off and on again: skipping draws wholly off the
// screen, and the cheap ways of drawing large turned or scaled pictures.
void SetDrawShortcuts(bool skipOffscreen, bool largeDraws);
// Turns the cheap ways of upright unscaled draws off and on again: opaque
// pictures copied unblended, pictures of one colour filled, mirrored copies,
// blended pictures blitted directly onto the screen surface, and the clear
// left out under opaque pictures.
void SetCopyShortcuts(bool on);
// Turns the kept turned pictures of the software renderer off (dropping
// them) and on again.
void SetTurnedPictureCache(bool on);
// How many turned pictures are kept.
size_t TurnedPictureCount();
// What the window shows after the last flip (0xRRGGBB, row by row; empty
// unless the window is drawn by SDL's software renderer), and a new size for
// the window.
std::vector<uint32_t> ReadWindow(int* width = nullptr, int* height = nullptr);
void ResizeWindow(int width, int height);
// Whether back ends started from now on keep the screen in a render-target
// texture (the way of a graphics card) instead of the software renderer's
// canvas.
void KeepScreenInTexture(bool on);
// Carries out every draw the renderer has queued.
void FlushDraws();

// Events for the kit's event loop (PumpMessages or the modal text input).
void PushKey(int sdlScancode, bool down);
void PushText(const std::string& text);
void PushQuit();

}  // namespace kit::test
