// The two hit tests of the enemies' hit checks: a circle against a line
// segment and against a four-cornered area. Only x and y count.
#pragma once

#include <array>

#include "framework/vect.h"

namespace Vamt {

// Whether the circle of radius r around p touches the segment a-b. Touching
// the line counts; beyond an end only a point strictly inside the circle does.
bool CircleTouchesSegment(const Vect<double>& p, double r, const Vect<double>& a,
                          const Vect<double>& b);

// Whether the circle touches the area bounded by q0-q1, q1-q2, q2-q3, q3-q0.
// The corners go clockwise on screen.
bool CircleTouchesQuad(const Vect<double>& p, double r, const std::array<Vect<double>, 4>& q);

}  // namespace Vamt
