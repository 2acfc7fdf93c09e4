// What the replay-selection screen remembers between its visits.
#pragma once

#include <cstdint>

struct ReplaySceneParameter {
  // 1 when the replay selection opens with the focus inside the list.
  int32_t listFocus = 0;
  // The screen's saved cursor values.
  int32_t cursor[5] = {};
};
