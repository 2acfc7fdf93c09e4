// The scenes a run hands over to: the title after a played run, the replay
// selection after a watched one (or when its replay file is missing).
#pragma once

#include <memory>

#include "framework/vamt_scene.h"

std::unique_ptr<Vamt::VamtScene> MakeTitleAfterRun();
std::unique_ptr<Vamt::VamtScene> MakeReplaySelectAfterRun();
