/*
 * Sends each counter bump to the play history's capped add, under that counter's key. Attacks and
 * self-destructions share the count cap, and distance has its own cap.
 */
#include "game/play/player/play_counts.h"

#include "game/state/game_context.h"
#include "game/state/play_history_data.h"

namespace player_counts {

namespace {

constexpr const char* kAttackKey = "総攻撃回数";
constexpr const char* kSelfDestructionKey = "総自滅回数";

void Add(const char* key, int64_t n, int64_t cap) {
  GameContext& context = GameContext::Instance();
  // A watched replay, or a run with no history loaded, leaves every counter untouched.
  if (context.isReplay || !context.playHistory) return;
  context.playHistory->AddCapped(key, n, cap);
}

}  // namespace

void AddDistance(int64_t pixels) { Add(kDistanceKey, pixels, PlayHistoryData::kDistanceCap); }

void AddAttack() { Add(kAttackKey, 1, PlayHistoryData::kCountCap); }

void AddSelfDestruction() { Add(kSelfDestructionKey, 1, PlayHistoryData::kCountCap); }

}  // namespace player_counts
