// A run's length in frames (60 a second) as every screen shows it:
// "m:ss:hh", minutes modulo 60, seconds, and hundredths truncated.
#pragma once

#include <cstdint>

struct RunTime {
  int32_t minutes = 0;
  int32_t seconds = 0;
  int32_t hundredths = 0;  // 0, 1, 3, 5, 6, ... 98
};

RunTime SplitRunTime(int64_t frames);

// The printf-style template of a run time, with the three values in order.
inline constexpr const char* kRunTimeFormat = "%01d:%02d:%02d";
