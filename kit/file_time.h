// The platform's conversion of stored file times to local dates.
#pragma once

#include <cstdint>
#include <ctime>

#include "kit/kit.h"

namespace kit {

// A moment in seconds since 1970 (UTC) as a local date; all zeros when the
// platform cannot represent it.
DateTime UnixTimeToLocalDate(time_t seconds);

// A file time (100-nanosecond units since 1 January 1601, UTC) as a local
// date. A time that the platform cannot represent gives all zeros.
DateTime FileTimeToLocalDate(uint64_t fileTime);

// The file time of a moment in seconds since 1 January 1970 (UTC) and
// nanoseconds; moments before 1601 give 0.
uint64_t UnixTimeToFileTime(int64_t seconds, int64_t nanoseconds);

}  // namespace kit
