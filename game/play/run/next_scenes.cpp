#include "game/play/run/next_scenes.h"

#include "game/startup/title_stand_in.h"

std::unique_ptr<Vamt::VamtScene> MakeTitleAfterRun() { return MakeTitleScene(); }

// STAND-IN: the replay selection is not built yet; until it is, a run that
// would return to it returns to the title scene instead.
std::unique_ptr<Vamt::VamtScene> MakeReplaySelectAfterRun() { return MakeTitleScene(); }
