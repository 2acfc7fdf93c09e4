#include "game/play/enemies/macho_checks.h"

#include <algorithm>
#include <cmath>

#include "framework/geometry.h"
#include "game/play/effects/effect.h"
#include "game/play/player/player.h"

namespace {

// The body pictures are 354 pixels wide; their centre, the enemy's
// position, lies at (177, 202).
constexpr double kPictureWidth = 354;
constexpr double kCentreX = 177;
constexpr double kCentreY = 202;

// The quad set of a state; none for 0 (knocked away), -1 and the rest.
int QuadSetOf(int32_t state) {
  switch (state) {
    case 1:
    case 4:
      return 0;
    case 2:
      return 1;
    case 3:
      return 2;
    default:
      return -1;
  }
}

}  // namespace

MachoQuadSets MakeMachoQuads(const std::array<std::vector<MachoRect>, 3>& rects) {
  MachoQuadSets sets;
  for (size_t set = 0; set < rects.size(); ++set) {
    for (const MachoRect& r : rects[set]) {
      MachoQuad quad = {Vamt::Vect<double>(r.x1, r.y1), Vamt::Vect<double>(r.x1, r.y2),
                        Vamt::Vect<double>(r.x2, r.y2), Vamt::Vect<double>(r.x2, r.y1)};
      for (Vamt::Vect<double>& corner : quad) {
        // Mirroring set 0 also turns its corners clockwise on screen, so a
        // centre inside its quads counts; the corners of sets 1 and 2 run
        // the other way, and there only their edges count. The shapes were
        // tuned this way; keep it.
        if (set == 0) corner.x = kPictureWidth - corner.x;
        corner.x -= kCentreX;
        corner.y -= kCentreY;
      }
      sets[set].push_back(quad);
    }
  }
  return sets;
}

MachoCheck::MachoCheck(MachoQuadSets quads) : quads_(std::move(quads)) {
  for (size_t set = 0; set < quads_.size(); ++set) {
    for (const MachoQuad& quad : quads_[set]) {
      for (const Vamt::Vect<double>& corner : quad) {
        reach_[set] = std::max(reach_[set], std::hypot(corner.x, corner.y));
      }
    }
  }
}

bool MachoCheck::Touches(const Enemy& enemy, const Vamt::Vect<double>& centre,
                         double radius) const {
  const int set = QuadSetOf(enemy.state);
  if (set < 0) return false;
  // Far apart, nothing touches. A point that is not finite goes through the
  // whole test, whose answer for it the shapes are tuned with; the slack
  // covers the rounding of the corners at any distance from the origin.
  const double dx = centre.x - enemy.position.x;
  const double dy = centre.y - enemy.position.y;
  if (std::isfinite(dx) && std::isfinite(dy)) {
    const double slack = 1.0 + 1e-9 * (std::fabs(centre.x) + std::fabs(centre.y) +
                                       std::fabs(enemy.position.x) + std::fabs(enemy.position.y));
    const double apart = reach_[static_cast<size_t>(set)] + std::max(radius, 0.0) + slack;
    if (dx * dx + dy * dy > apart * apart) return false;
  }
  for (const MachoQuad& offsets : quads_[set]) {
    MachoQuad quad;
    for (size_t i = 0; i < quad.size(); ++i) quad[i] = enemy.position + offsets[i];
    if (Vamt::CircleTouchesQuad(centre, radius, quad)) return true;
  }
  return false;
}

bool MachoCheck::CheckEffect(const Enemy& enemy, const Effect& effect) {
  return Touches(enemy, effect.position, effect.hitRadius);
}

bool MachoCheck::CheckPlayer(const Enemy& enemy, const Player& player) {
  return Touches(enemy, player.position, player.AttackRange);
}

EnemyHitCheckMacho::EnemyHitCheckMacho()
    : MachoCheck(MakeMachoQuads({{
          {{80, 269, 2, 120}, {158, 290, 86, 280}, {66, 191, 208, 365}},
          {{98, 261, 2, 401}},
          {{94, 278, 2, 164}, {131, 253, 144, 333}, {227, 292, 264, 373}},
      }})) {}

// Each rectangle lies inside the hit rectangle of the same row.
EnemyAttackCheckMacho::EnemyAttackCheckMacho()
    : MachoCheck(MakeMachoQuads({{
          {{90, 259, 12, 110}, {168, 270, 96, 260}, {76, 161, 218, 355}},
          {{108, 251, 12, 391}},
          {{104, 268, 12, 154}, {141, 243, 154, 323}, {237, 282, 274, 363}},
      }})) {}

bool EnemyAttackCheckMacho::CheckEffect(const Enemy&, const Effect&) { return true; }
