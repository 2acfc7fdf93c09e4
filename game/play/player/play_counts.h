// The play-history counters that the player and the hero advance: distance
// run, attacks and self-destructions. Nothing is counted while a replay is
// watched.
#pragma once

#include <cstdint>

namespace player_counts {

// Adds a distance in whole pixels to "総移動距離" (capped at ten nines).
void AddDistance(int64_t pixels);
// One more "総攻撃回数".
void AddAttack();
// One more "総自滅回数".
void AddSelfDestruction();

}  // namespace player_counts
