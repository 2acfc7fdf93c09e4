/*
 * Advances a playback by one frame per call, stepping the picture once the timer reaches the
 * interval.
 */
#include "framework/animation.h"

namespace Vamt {

int Animation::Update(const Vect<double>& position, double interval, double degrees,
                      double scale) {
  if (!graphic_) return loops_;
  graphic_->Draw(position, degrees, scale, 0, 1);
  return Advance(interval);
}

int Animation::Advance(double interval) {
  if (!graphic_) return loops_;
  timer_ += 1.0;
  if (timer_ >= interval) {
    graphic_->Step();
    ++step_;
    // Subtracting keeps the overshoot: with interval 2.5 the steps fall on calls 3, 5 and 8.
    timer_ -= interval;
    if (step_ == graphic_->GetFrameCount()) {
      ++loops_;
      step_ = 0;
    }
  }
  return loops_;
}

}  // namespace Vamt
