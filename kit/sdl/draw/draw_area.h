// Where a draw lands on the screen: the axis-aligned bounds of a scaled and
// turned picture, whether they miss the screen, how much of them the screen
// shows, and the corners of the turned picture itself. All in double, so that
// the decision to skip a draw is the same on every machine.
#pragma once

#include <array>

namespace kit {

struct DrawArea {
  double left = 0.0, top = 0.0, right = 0.0, bottom = 0.0;

  double Width() const { return right - left; }
  double Height() const { return bottom - top; }
  // True when no part of the area lies on a width x height screen; an area
  // that overlaps it by any amount is on it.
  bool Misses(int screenW, int screenH) const;
  // The area of the part that lies on the screen.
  double VisibleArea(int screenW, int screenH) const;
};

struct Corner {
  double x = 0.0, y = 0.0;
};

// The four corners of a w x h picture centred on (cx, cy), scaled about its
// centre and turned clockwise by angle (radians): top-left, top-right,
// bottom-right, bottom-left of the picture as it is stored.
std::array<Corner, 4> TurnedCorners(double cx, double cy, double w, double h, double scale,
                                    double angle);

// The bounds of those corners.
DrawArea TurnedArea(double cx, double cy, double w, double h, double scale, double angle);

// The rectangle (x, y, w, h) as an area.
DrawArea RectArea(double x, double y, double w, double h);

}  // namespace kit
