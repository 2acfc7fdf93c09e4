/*
 * Works out in double where a scaled and turned picture lands on the screen: its corners, their
 * bounds, whether those bounds miss the screen and how much of them shows.
 */
#include "kit/sdl/draw/draw_area.h"

#include <algorithm>
#include <cmath>

namespace kit {

bool DrawArea::Misses(int screenW, int screenH) const {
  // Written so that a NaN anywhere counts as a miss.
  return !(right > 0.0 && left < screenW && bottom > 0.0 && top < screenH);
}

double DrawArea::VisibleArea(int screenW, int screenH) const {
  if (Misses(screenW, screenH)) return 0.0;
  // Each side is first cut to the screen; e.g. left -10, right 30 on a 20-wide screen gives 20 - 0
  // = 20.
  const double w = std::min(right, static_cast<double>(screenW)) - std::max(left, 0.0);
  const double h = std::min(bottom, static_cast<double>(screenH)) - std::max(top, 0.0);
  return w * h;
}

std::array<Corner, 4> TurnedCorners(double cx, double cy, double w, double h, double scale,
                                    double angle) {
  const double hw = w * scale / 2.0;
  const double hh = h * scale / 2.0;
  const double c = std::cos(angle);
  const double s = std::sin(angle);
  // Screen y grows downwards, so this turns clockwise on the screen.
  const auto turn = [&](double x, double y) {
    return Corner{cx + x * c - y * s, cy + x * s + y * c};
  };
  return {turn(-hw, -hh), turn(hw, -hh), turn(hw, hh), turn(-hw, hh)};
}

DrawArea TurnedArea(double cx, double cy, double w, double h, double scale, double angle) {
  // With no turn, cos and sin are skipped, so the bounds are exact; abs keeps them ordered for a
  // negative scale, e.g. w 10, scale 2, cx 50 gives 40 to 60.
  if (angle == 0.0) {
    const double hw = std::abs(w * scale) / 2.0;
    const double hh = std::abs(h * scale) / 2.0;
    return DrawArea{cx - hw, cy - hh, cx + hw, cy + hh};
  }
  const std::array<Corner, 4> corners = TurnedCorners(cx, cy, w, h, scale, angle);
  // Starting from a real corner gives min and max true first values.
  DrawArea area{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
  for (const Corner& p : corners) {
    area.left = std::min(area.left, p.x);
    area.right = std::max(area.right, p.x);
    area.top = std::min(area.top, p.y);
    area.bottom = std::max(area.bottom, p.y);
  }
  return area;
}

DrawArea RectArea(double x, double y, double w, double h) { return DrawArea{x, y, x + w, y + h}; }

}  // namespace kit
