// The auto-repeat of the front-end menus: a direction acts while its button
// is held, on the first frame that some button is held and on every 12th
// frame after. The count is shared by all buttons (the input's 16-bit
// anyHold, which wraps after 32767 frames; a negative count never acts).
#pragma once

#include <cstdint>

#include "framework/input.h"

inline bool MenuRepeatActs(const Vamt::Input& input, int32_t button) {
  return (input.state & button) != 0 && input.anyHold % 12 == 1;
}
