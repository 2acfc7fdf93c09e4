/*
 * Works out a stored picture's reach from its centre, and skips any draw whose reach cannot touch
 * the screen.
 */
#include "game/play/enemies/picture_culling.h"

#include <cmath>
#include <limits>

#include "framework/graphic.h"

double PictureRadius(std::string_view key) {
  const auto& store = Vamt::DrawControlRegistry::Instance().Store();
  const Vamt::GraphEntry* entry = store ? store->Find(key) : nullptr;
  if (!entry) return std::numeric_limits<double>::infinity();
  // A 300 by 400 picture gives a diagonal of 500, so a reach of 250.
  return std::hypot(entry->size.x, entry->size.y) / 2;
}

void DrawIfOnScreen(const Vamt::DrawControl& drawer, const Vamt::Vect<double>& centre,
                    std::string_view key, double scale, double degrees, int flip, double radius) {
  if (MayShowOnScreen(centre, radius)) drawer.DrawGraphWithKey(centre, key, scale, degrees, flip);
}
