// The steps that several kinds of effect share.
#include "game/play/effects/effect.h"

#include "framework/animation_graphic.h"
#include "game/state/game_context.h"

int32_t Effect::RunFrameCounter() {
  const auto& current = GameContext::Instance().current;
  return current ? current->score : 0;
}

void Effect::SetSheet(Vamt::Animation& animation, std::string_view key, int cells, int columns,
                      int rows) const {
  if (Drawer()) animation.SetGraphic(Vamt::MakeSheetAnimation(Drawer(), key, cells, columns, rows));
}

void Effect::DrawOneLoop(Vamt::Animation& animation, double interval) {
  if (animation.Loops() >= 1 || !animation.Graphic()) {
    state = kShownState;
    return;
  }
  if (!PositionIsDrawable()) {
    // Nothing to show where there is no place to show it, but the loop keeps
    // its time: the effect lasts as long as anywhere else.
    animation.Advance(interval);
    return;
  }
  animation.Update(position, interval, 0.0, 1.0);
}
