/*
 * Sets the mask words from RecordMask's constants and fills the run records with new objects;
 * MakeRunRecords replaces every pointer, so earlier records go unless something else still holds
 * them.
 */
#include "game/state/game_context.h"

#include "game/state/record_mask.h"

GameContext::GameContext()
    : HeaderMask(RecordMask::kHeaderMask),
      DataMask(RecordMask::kDataMask),
      ButtonMask(RecordMask::kButtonMask),
      ScoreMask(RecordMask::kScoreMask) {}

void MakeRunRecords(GameContext& context) {
  context.current = std::make_shared<ScoreData>(0);
  context.best = std::make_shared<ScoreData>(1);
  context.result = std::make_shared<ScoreData>(1);
  for (std::shared_ptr<ScoreData>& entry : context.scoreTable) {
    entry = std::make_shared<ScoreData>(1);
  }
  context.replaySceneParameter = std::make_shared<ReplaySceneParameter>();
}
