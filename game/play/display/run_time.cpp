/*
 * Splits a frame count, at 60 frames a second, into minutes modulo 60, seconds and truncated
 * hundredths.
 */
#include "game/play/display/run_time.h"

RunTime SplitRunTime(int64_t frames) {
  const int64_t totalSeconds = frames / 60;
  const int64_t rest = frames - 60 * totalSeconds;
  RunTime time;
  // For example, a rest of 31 frames gives 51.67, which truncates to 51.
  time.hundredths = static_cast<int32_t>(rest / 60.0 * 100.0);
  time.seconds = static_cast<int32_t>(totalSeconds % 60);
  time.minutes = static_cast<int32_t>(totalSeconds / 60 % 60);
  return time;
}
