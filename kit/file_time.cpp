/*
 * Converts between file times (100-nanosecond ticks since 1601) and Unix seconds, and makes local
 * dates from them with localtime_r.
 */
#include "kit/file_time.h"

#include <ctime>

namespace kit {
namespace {

// Seconds from 1601-01-01 to 1970-01-01.
constexpr int64_t kEpochDifferenceSeconds = 11644473600;
constexpr uint64_t kTicksPerSecond = 10000000;

}  // namespace

DateTime FileTimeToLocalDate(uint64_t fileTime) {
  // Sub-second ticks are dropped before the epoch shift: 116444736000000000 ticks is 11644473600
  // seconds, which gives 0, the Unix epoch.
  const int64_t seconds = static_cast<int64_t>(fileTime / kTicksPerSecond) - kEpochDifferenceSeconds;
  return UnixTimeToLocalDate(static_cast<time_t>(seconds));
}

DateTime UnixTimeToLocalDate(time_t seconds) {
  DateTime out;
  tm local{};
  // When localtime_r fails, the all-zero DateTime is returned.
  if (localtime_r(&seconds, &local) == nullptr) return out;
  out.year = local.tm_year + 1900;
  out.month = local.tm_mon + 1;
  out.day = local.tm_mday;
  out.hour = local.tm_hour;
  out.minute = local.tm_min;
  out.second = local.tm_sec;
  return out;
}

uint64_t UnixTimeToFileTime(int64_t seconds, int64_t nanoseconds) {
  const int64_t since1601 = seconds + kEpochDifferenceSeconds;
  if (since1601 < 0) return 0;
  return static_cast<uint64_t>(since1601) * kTicksPerSecond + static_cast<uint64_t>(nanoseconds / 100);
}

}  // namespace kit
