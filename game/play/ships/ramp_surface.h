// The surface of a ramp ship: a flat piece at each end and a ramp between
// them, 64 pixels of rise over 100 pixels of width. Both ramp ships land
// enemies and the player on it the same way, mirrored.
#pragma once

#include "framework/vect.h"

struct RampSurface {
  struct Flat {
    double level;
    double left;
    double right;
  };

  // Whether a rider at `position` moving by `fallSpeed` a frame reaches the
  // surface; if so it is put on it and moved by `carry`. The ramp is reached
  // within `rampRadius` of its segment, a flat within `flatTolerance` of it.
  bool Land(Vamt::Vect<double>& position, double fallSpeed, double rampRadius,
            double flatTolerance, const Vamt::Vect<double>& carry) const;

  // The ramp: the segment from `rampStart` to `rampEnd`, reached strictly
  // between their x.
  Vamt::Vect<double> rampStart;
  Vamt::Vect<double> rampEnd;
  // On the ramp the feet are placed at shipY + feetBase + feetSlope * (x - shipX + 64).
  double shipX;
  double shipY;
  double feetBase;
  double feetSlope;
  // Tested in this order when the ramp is not reached.
  Flat first;
  Flat second;
};

// The ramp's rise over its run, 64 / 100, as tan(atan2(64, 100)).
double RampSlope();
