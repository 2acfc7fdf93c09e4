// A processing object on update layer 0 that advances the run's frame
// counter (the score of the context's `current` record) first in every pass,
// as the in-game display does, for tests that run a registry without it.
#pragma once

#include "framework/general_obj.h"
#include "game/state/game_context.h"

namespace test_support {

class FrameCounterTick : public Vamt::ProcObj {
 public:
  FrameCounterTick() : Vamt::ProcObj(0) {}
  bool Update() override {
    ++GameContext::Instance().current->score;
    return true;
  }
};

}  // namespace test_support
