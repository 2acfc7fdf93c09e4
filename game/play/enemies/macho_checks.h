// The polygon checks of Shobon: its hit and attack areas are quads that
// follow the body picture of its state (set 0 while falling or leaping away,
// set 1 while waiting, set 2 while walking); knocked away it touches nothing.
#pragma once

#include <array>
#include <vector>

#include "framework/vect.h"
#include "game/play/enemies/enemy.h"

// Four corners as offsets from the enemy's position, in the order the
// circle-and-quad test takes them.
using MachoQuad = std::array<Vamt::Vect<double>, 4>;
using MachoQuadSets = std::array<std::vector<MachoQuad>, 3>;

// A rectangle of the body picture, in its pixels (x right, y down).
struct MachoRect {
  double x1, x2, y1, y2;
};

// The quad sets of rectangles given per set: corners (x1, y1), (x1, y2),
// (x2, y2), (x2, y1); set 0 mirrored about the picture's width (its picture
// is drawn mirrored); all moved so that the picture's centre is the origin.
MachoQuadSets MakeMachoQuads(const std::array<std::vector<MachoRect>, 3>& rects);

// The circle of the player (radius: its AttackRange) or of an effect (its
// hit radius) against the quads of Shobon's state.
class MachoCheck : public EnemyCollisionCheckInterface {
 public:
  explicit MachoCheck(MachoQuadSets quads);
  bool CheckEffect(const Enemy& enemy, const Effect& effect) override;
  // Shobon is hurt and hit by the player's AttackRange alike; the player's
  // HitRange plays no part.
  bool CheckPlayer(const Enemy& enemy, const Player& player) override;

  const MachoQuadSets& Quads() const { return quads_; }

 protected:
  bool Touches(const Enemy& enemy, const Vamt::Vect<double>& centre, double radius) const;

 private:
  MachoQuadSets quads_;
  // For each set, the farthest any corner lies from the enemy's position: a
  // circle that stays farther than this plus its radius touches none of the
  // set's quads, and the quads need not be built.
  std::array<double, 3> reach_{};
};

class EnemyHitCheckMacho : public MachoCheck {
 public:
  EnemyHitCheckMacho();
};

class EnemyAttackCheckMacho : public MachoCheck {
 public:
  EnemyAttackCheckMacho();
  // Always true; the collision pass never asks an attack check about effects.
  bool CheckEffect(const Enemy& enemy, const Effect& effect) override;
};
