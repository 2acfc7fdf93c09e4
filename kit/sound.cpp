/*
 * Sound entry points that trace each call and then forward it to the live backend from Live(),
 * answering -1 when there is none. Arguments are bounded on the way: a null path gives -1 without
 * reaching the backend, buffers is raised to at least 1, a negative loop point becomes 0 and
 * volume is clamped to 0..255.
 */
#include <algorithm>

#include "kit/call_log.h"
#include "kit/kit.h"
#include "kit/platform_state.h"

namespace kit {

using detail::Live;
using detail::Trace;

int LoadMusic(const char* path) {
  Trace("LoadMusic", {path});
  Backend* b = Live();
  return b && path ? b->LoadMusic(path) : -1;
}

int GetSoundLength(int handle) {
  Trace("GetSoundLength", {handle});
  Backend* b = Live();
  return b ? b->GetSoundLength(handle) : -1;
}

// sharedHandle is only traced; the backend is never given it.
int LoadSoundEffect(const char* path, int buffers, int sharedHandle) {
  Trace("LoadSoundEffect", {path, buffers, sharedHandle});
  Backend* b = Live();
  return b && path ? b->LoadSoundEffect(path, std::max(buffers, 1)) : -1;
}

int PlaySoundHandle(int handle, int playType, int fromStart) {
  Trace("PlaySoundHandle", {handle, playType, fromStart});
  Backend* b = Live();
  return b ? b->PlaySoundHandle(handle, playType, fromStart) : -1;
}

int IsSoundPlaying(int handle) {
  Trace("IsSoundPlaying", {handle});
  Backend* b = Live();
  return b ? b->IsSoundPlaying(handle) : -1;
}

int StopSoundHandle(int handle) {
  Trace("StopSoundHandle", {handle});
  Backend* b = Live();
  return b ? b->StopSoundHandle(handle) : -1;
}

int SetSoundLoopPoint(int milliseconds, int handle) {
  Trace("SetSoundLoopPoint", {milliseconds, handle});
  Backend* b = Live();
  return b ? b->SetSoundLoopPoint(std::max(milliseconds, 0), handle) : -1;
}

int SetSoundVolume(int volume, int handle) {
  Trace("SetSoundVolume", {volume, handle});
  Backend* b = Live();
  // A volume of 300 reaches the backend as 255, and -5 as 0.
  return b ? b->SetSoundVolume(std::clamp(volume, 0, 255), handle) : -1;
}

}  // namespace kit
