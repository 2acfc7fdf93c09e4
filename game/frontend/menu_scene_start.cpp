/*
 * Steps shared by the menu scenes at start-up: clearing leftover run state from the context, and
 * making the menu input.
 */
#include "game/frontend/menu_scene_start.h"

#include "framework/normal_input.h"
#include "kit/kit.h"

void ForgetTheRun(GameContext& context) {
  context.isReplay = false;
  context.heroReplay = false;
  // Either score record may be absent; only those present are zeroed.
  if (context.current) context.current->score = 0;
  if (context.result) context.result->score = 0;
}

std::shared_ptr<Vamt::Input> MakeMenuInput() {
  return std::make_shared<Vamt::NormalInput>(kit::kPadKeyboardAndPad1, 16, false);
}
