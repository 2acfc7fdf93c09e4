// One replay file's header as the replay lists hold it, and the fifteen lists
// by mode and level (index level * 5 + mode, as the score table).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "game/state/score_data.h"
#include "kit/kit.h"

struct ReplayListEntry {
  // The search prefix followed by the file name, e.g. "replay/x.rep".
  std::string path;
  // Score less 51200 for DeathLabel and Fate runs; name ends at its 9th byte.
  ScoreData record{1};
  kit::DateTime dateTime;
  int32_t version = 0;
};

using ReplayLists = std::array<std::vector<ReplayListEntry>, kScoreTableSize>;
