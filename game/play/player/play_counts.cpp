#include "game/play/player/play_counts.h"

#include <string>

#include "game/state/game_context.h"
#include "game/state/play_history_data.h"

namespace player_counts {

namespace {

constexpr const char* kAttackKey = "総攻撃回数";
constexpr const char* kSelfDestructionKey = "総自滅回数";

// The keys are converted once; counting then allocates nothing once the
// key is in the history (the distance is counted every frame).
void Add(const std::string& storedKey, int64_t n, int64_t cap) {
  GameContext& context = GameContext::Instance();
  if (context.isReplay || !context.playHistory) return;
  context.playHistory->AddCappedStored(storedKey, n, cap);
}

}  // namespace

void AddDistance(int64_t pixels) {
  static const std::string key = PlayHistoryData::ToStoredKey(kDistanceKey);
  Add(key, pixels, PlayHistoryData::kDistanceCap);
}

void AddAttack() {
  static const std::string key = PlayHistoryData::ToStoredKey(kAttackKey);
  Add(key, 1, PlayHistoryData::kCountCap);
}

void AddSelfDestruction() {
  static const std::string key = PlayHistoryData::ToStoredKey(kSelfDestructionKey);
  Add(key, 1, PlayHistoryData::kCountCap);
}

}  // namespace player_counts
