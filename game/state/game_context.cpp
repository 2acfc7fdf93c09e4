#include "game/state/game_context.h"

#include "game/state/record_mask.h"

GameContext& GameContext::Instance() {
  // A function-local static: constructed once on first use (thread-safe),
  // destroyed in the exit processing.
  static GameContext context;
  return context;
}

GameContext::GameContext()
    : HeaderMask(RecordMask::kHeaderMask),
      DataMask(RecordMask::kDataMask),
      ButtonMask(RecordMask::kButtonMask),
      ScoreMask(RecordMask::kScoreMask) {}
