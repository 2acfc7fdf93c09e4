// One entry of an input log. The first entry of a log holds the initial
// button bits in `value` and 0 in `button`; every later entry holds the frame
// (the 0-based index of the Update call) at which bit `button` changed.
// A replay file stores an entry in 5 bytes.
#pragma once

#include <cstdint>

struct InputLogEntry {
  int32_t value = 0;
  // The button index as the unsigned byte of the file; playback uses it
  // modulo 32, so no byte value can give a negative or oversized shift.
  uint8_t button = 0;

  bool operator==(const InputLogEntry&) const = default;
};
