// Score files: one per game mode, 84 bytes = three record blocks masked with
// ScoreMask, block k (offset 28*k) holding the best record of level k.
// Paths are relative to the working directory.
#pragma once

#include <cstdint>

#include "game/state/game_context.h"

constexpr size_t kScoreFileSize = 84;

// "save/score.dat", "save/exscore.dat", "save/arrAscore.dat",
// "save/arrBscore.dat", "save/arrCscore.dat" for modes 0..4; nullptr for any
// other number.
const char* ScoreFilePath(int32_t mode);

// The game-over step's score writer. The result's score first loses the
// 51200 start of DeathLabel and Fate runs (the record itself changes). Then,
// only when no replay is being watched and the result beats `best`, the score
// file of the result's mode is replaced: the result as the block of the
// current level, the score table's records of the current mode as the other
// two. True when a file was written. A failed write keeps the old file and
// logs "Caution!! " with the path.
bool SaveScoreFile(GameContext& context);

// The title's score reader: for each mode in order, a readable file fills the
// score table entries of that mode (a block not there whole gives an empty
// record of its level); a missing file leaves them as they are.
void LoadScoreTable(GameContext& context);
