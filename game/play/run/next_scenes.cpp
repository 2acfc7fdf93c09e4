/*
 * Builds a fresh title or replay-selection scene, which the caller owns once a run ends.
 */
#include "game/play/run/next_scenes.h"

#include "game/frontend/replay_select.h"
#include "game/frontend/title.h"

std::unique_ptr<Vamt::VamtScene> MakeTitleAfterRun() { return std::make_unique<Title>(); }

std::unique_ptr<Vamt::VamtScene> MakeReplaySelectAfterRun() {
  return std::make_unique<ReplaySelect>();
}
