/*
 * The public image calls. Each logs its name and arguments with Trace, then forwards to the back
 * end that Live() returns. It reports -1 without reaching a back end when there is none or when an
 * argument fails a check made here.
 */
#include <algorithm>

#include "kit/call_log.h"
#include "kit/kit.h"
#include "kit/platform_state.h"

namespace kit {

using detail::Live;
using detail::Trace;

namespace {
// Used for the blend value and the brightness channels: 300 becomes 255 and -5 becomes 0.
int Clamp255(int v) { return std::clamp(v, 0, 255); }
}  // namespace

int LoadImageFile(const char* path) {
  Trace("LoadImageFile", {path});
  Backend* b = Live();
  // A null path is refused here, so the back end never receives one.
  return b && path ? b->LoadImageFile(path) : -1;
}

int GetImageSize(int handle, int* width, int* height) {
  Trace("GetImageSize", {handle});
  Backend* b = Live();
  // Null out-pointers are refused, so neither output is written.
  return b && width && height ? b->GetImageSize(handle, width, height) : -1;
}

int DrawImage(int x, int y, int handle, int transparent) {
  Trace("DrawImage", {x, y, handle, transparent});
  Backend* b = Live();
  return b ? b->DrawImage(x, y, handle, transparent) : -1;
}

int DrawImageRotated(int cx, int cy, double scale, double angle, int handle, int transparent,
                     int flipX, int flipY) {
  Trace("DrawImageRotated", {cx, cy, scale, angle, handle, transparent, flipX, flipY});
  Backend* b = Live();
  return b ? b->DrawImageRotated(cx, cy, scale, angle, handle, transparent, flipX, flipY) : -1;
}

int DrawImageCellRotated(int cx, int cy, int srcX, int srcY, int cellW, int cellH, double scale,
                         double angle, int handle, int transparent, int flipX, int flipY) {
  Trace("DrawImageCellRotated",
        {cx, cy, srcX, srcY, cellW, cellH, scale, angle, handle, transparent, flipX, flipY});
  Backend* b = Live();
  return b ? b->DrawImageCellRotated(cx, cy, srcX, srcY, cellW, cellH, scale, angle, handle,
                                     transparent, flipX, flipY)
           : -1;
}

int DrawImageStretched(int x1, int y1, int x2, int y2, int handle, int transparent) {
  Trace("DrawImageStretched", {x1, y1, x2, y2, handle, transparent});
  Backend* b = Live();
  return b ? b->DrawImageStretched(x1, y1, x2, y2, handle, transparent) : -1;
}

int SetBlendMode(int mode, int value) {
  Trace("SetBlendMode", {mode, value});
  Backend* b = Live();
  // A mode outside kBlendNone..kBlendAdd is refused before any clamping; SetBlendMode(kBlendAlpha,
  // 300) reaches the back end with 255.
  if (!b || mode < kBlendNone || mode > kBlendAdd) return -1;
  return b->SetBlendMode(mode, Clamp255(value));
}

int SetDrawBrightness(int red, int green, int blue) {
  Trace("SetDrawBrightness", {red, green, blue});
  Backend* b = Live();
  return b ? b->SetDrawBrightness(Clamp255(red), Clamp255(green), Clamp255(blue)) : -1;
}

int MakeScreenImage(int width, int height, int withAlpha) {
  Trace("MakeScreenImage", {width, height, withAlpha});
  Backend* b = Live();
  // A zero or negative width or height is refused without reaching the back end.
  return b && width > 0 && height > 0 ? b->MakeScreenImage(width, height, withAlpha) : -1;
}

int CaptureScreen(int x1, int y1, int x2, int y2, int handle, int clientArea) {
  Trace("CaptureScreen", {x1, y1, x2, y2, handle, clientArea});
  Backend* b = Live();
  // clientArea is traced but not passed on.
  return b ? b->CaptureScreen(x1, y1, x2, y2, handle) : -1;
}

int SaveScreenToPng(int x1, int y1, int x2, int y2, const char* path, int compression) {
  Trace("SaveScreenToPng", {x1, y1, x2, y2, path, compression});
  Backend* b = Live();
  // compression is traced but not passed on.
  return b && path ? b->SaveScreenToPng(x1, y1, x2, y2, path) : -1;
}

int DeleteImage(int handle) {
  Trace("DeleteImage", {handle});
  Backend* b = Live();
  return b ? b->DeleteImage(handle) : -1;
}

}  // namespace kit
