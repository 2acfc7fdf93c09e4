#include "game/play/enemies/picture_culling.h"

#include <cmath>
#include <limits>

#include "framework/graphic.h"

namespace {
constexpr double kScreenWidth = 640;
constexpr double kScreenHeight = 480;
}  // namespace

double PictureRadius(std::string_view key) {
  const auto& store = Vamt::DrawControlRegistry::Instance().Store();
  const Vamt::GraphEntry* entry = store ? store->Find(key) : nullptr;
  if (!entry) return std::numeric_limits<double>::infinity();
  return std::hypot(entry->size.x, entry->size.y) / 2;
}

bool MayShowOnScreen(const Vamt::Vect<double>& centre, double radius) {
  if (!std::isfinite(centre.x) || !std::isfinite(centre.y)) return false;
  // One pixel of slack for the truncation of the centre.
  const double reach = radius + 1;
  return centre.x + reach >= 0 && centre.x - reach <= kScreenWidth && centre.y + reach >= 0 &&
         centre.y - reach <= kScreenHeight;
}

void DrawIfOnScreen(const Vamt::DrawControl& drawer, const Vamt::Vect<double>& centre,
                    std::string_view key, double scale, double degrees, int flip, double radius) {
  if (MayShowOnScreen(centre, radius)) drawer.DrawGraphWithKey(centre, key, scale, degrees, flip);
}
