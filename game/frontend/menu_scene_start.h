// What each menu scene of the front end (the title, the play history, the
// replay selection) starts with.
#pragma once

#include <memory>

#include "framework/input.h"
#include "game/state/game_context.h"

// No run is set up any more: the replay flags are cleared and the scores of
// `current` and `result` are 0.
void ForgetTheRun(GameContext& context);

// The menus' input: keyboard and pad 1, 16 buttons, not recording.
std::shared_ptr<Vamt::Input> MakeMenuInput();
