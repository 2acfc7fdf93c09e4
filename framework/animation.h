// The playback record an object keeps per animation. Every frame, from the
// owner's Draw, Update draws the current cell and then advances the picture
// once the interval has passed, counting completed cycles.
#pragma once

#include <memory>

#include "framework/animation_graphic.h"
#include "framework/vect.h"

namespace Vamt {

class Animation {
 public:
  // Replaces the picture; the cycle count, step and timer stay.
  void SetGraphic(std::shared_ptr<AnimationGraphicBase> graphic) { graphic_ = std::move(graphic); }
  const std::shared_ptr<AnimationGraphicBase>& Graphic() const { return graphic_; }

  // Draws the current cell, then advances at most one cell when `interval`
  // frames have passed. Returns the cycles completed so far. Without a
  // picture nothing happens.
  int Update(const Vect<double>& position, double interval, double degrees, double scale);
  // The same without drawing: for a picture that has no place on the screen
  // in this frame but whose playback keeps its time.
  int Advance(double interval);

  int Loops() const { return loops_; }
  int StepCount() const { return step_; }
  double Timer() const { return timer_; }

 private:
  std::shared_ptr<AnimationGraphicBase> graphic_;
  int loops_ = 0;
  int step_ = 0;
  double timer_ = 0.0;
};

}  // namespace Vamt
