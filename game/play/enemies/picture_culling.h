// Enemies that fly far off the screen may stay in a run for long (in the
// Formula mode the vanish border looks at the trail, not the enemy); their
// pictures are not handed to the kit once they cannot show.
#pragma once

#include <cmath>
#include <string_view>

#include "framework/draw_control.h"
#include "framework/vect.h"

// Half the diagonal of the stored picture of `key`: the farthest any of its
// pixels gets from its centre at scale 1, whatever the angle. Infinite when
// the store lacks the key, so that such a draw is still made (and warns).
double PictureRadius(std::string_view key);

// Whether a picture centred on `centre` reaching `radius` from it can show on
// the 640 by 480 screen. False for a centre that is not finite. Inline: a
// crowd of enemies asks it every frame.
inline bool MayShowOnScreen(const Vamt::Vect<double>& centre, double radius) {
  constexpr double kScreenWidth = 640;
  constexpr double kScreenHeight = 480;
  if (!std::isfinite(centre.x) || !std::isfinite(centre.y)) return false;
  // One pixel of slack for the truncation of the centre.
  const double reach = radius + 1;
  return centre.x + reach >= 0 && centre.x - reach <= kScreenWidth && centre.y + reach >= 0 &&
         centre.y - reach <= kScreenHeight;
}

// DrawGraphWithKey, unless the picture cannot show; `radius` is its reach at
// the drawn scale or more.
void DrawIfOnScreen(const Vamt::DrawControl& drawer, const Vamt::Vect<double>& centre,
                    std::string_view key, double scale, double degrees, int flip, double radius);
