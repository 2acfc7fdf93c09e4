// The one process-wide object that outlives every scene: the flags that tell
// the next scene what to do, the title's menu memory, the record-file mask
// words, the shared stores, the records of the run, the finished run's input,
// the property tables, the play history and the script VM holder.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/state/play_history_data.h"
#include "game/state/replay_scene_parameter.h"
#include "game/state/score_data.h"
#include "game/state/script_vm_holder.h"

namespace Vamt {
class FontControl;
class SoundControl;
class Input;
}  // namespace Vamt
class PlayerProperty;
class EnemyProperty;

class GameContext {
 public:
  // The one context of the process; the first call constructs it, and its
  // destruction runs at process exit (after the kit has ended). Inline: the
  // objects of a run ask for it every frame, thousands of them.
  static GameContext& Instance() {
    static GameContext context;
    return context;
  }

  // A fresh context in its initial state. The game uses Instance() only;
  // tests build their own.
  GameContext();
  GameContext(const GameContext&) = delete;
  GameContext& operator=(const GameContext&) = delete;

  // Members are released in the reverse of this order (the language's member
  // destruction order, which the game requires): scriptVm first, then
  // playHistory, enemyProperties, ..., the scoreTable entries from the last
  // to the first, ..., fonts and replayPath last.
  bool isReplay = false;
  bool heroReplay = false;
  int32_t replayVersion = 0;
  int32_t replaySeed = 0;
  std::string replayPath;
  int32_t titleEntered = 0;
  int32_t mainCursor = 0;
  int32_t modeCursor = 0;
  int32_t levelCursor = 0;
  // The record-file mask words; of ButtonMask only the low byte is used.
  const uint32_t HeaderMask;
  const uint32_t DataMask;
  const uint32_t ButtonMask;
  const uint32_t ScoreMask;
  // Index 0..3 = sizes 20, 64, 28, 16.
  std::vector<std::shared_ptr<Vamt::FontControl>> fonts;
  std::shared_ptr<Vamt::SoundControl> sound;
  std::shared_ptr<ScoreData> current;
  std::shared_ptr<ScoreData> best;
  std::shared_ptr<ScoreData> result;
  // Entry ScoreTableIndex(mode, level) = level*5 + mode.
  std::array<std::shared_ptr<ScoreData>, kScoreTableSize> scoreTable;
  std::shared_ptr<Vamt::Input> finishedInput;
  std::shared_ptr<ReplaySceneParameter> replaySceneParameter;
  std::shared_ptr<PlayerProperty> playerProperty;
  std::map<std::string, std::shared_ptr<EnemyProperty>> enemyProperties;
  std::shared_ptr<PlayHistoryData> playHistory;
  std::unique_ptr<ScriptVmHolder, ScriptVmHolder::Deleter> scriptVm;
};

// Fresh records of a run: `current` (its counter running), `best`, `result`,
// the fifteen score-table entries and the replay selection's memory.
void MakeRunRecords(GameContext& context);
