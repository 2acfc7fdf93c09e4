#include "game/play/run/next_scenes.h"

#include "game/frontend/replay_select.h"
#include "game/startup/title_stand_in.h"

// The title is still a stand-in until the title scene lands.
std::unique_ptr<Vamt::VamtScene> MakeTitleAfterRun() { return MakeTitleScene(); }

std::unique_ptr<Vamt::VamtScene> MakeReplaySelectAfterRun() {
  return std::make_unique<ReplaySelect>();
}
