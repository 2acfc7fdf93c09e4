// What the two ramp ships share: their top tile is the ramp picture, and
// enemies and the player land on the ramp surface of the kind.
#pragma once

#include "game/play/ships/ramp_surface.h"
#include "game/play/ships/ship.h"

class RampShip : public Ship {
 public:
  void Draw() override;
  void LandEnemy(const std::shared_ptr<Enemy>& enemy) override;
  void LandPlayer(const std::shared_ptr<Player>& player) override;

  // The surface where the ship stands now.
  virtual RampSurface Surface() const = 0;

 protected:
  // `mirrored`: the ramp picture is drawn flipped; `enemyRampRadius`: how
  // near its ramp an enemy's feet must come.
  RampShip(const Vamt::Vect<double>& position, bool mirrored, double enemyRampRadius)
      : Ship(position), mirrored_(mirrored), enemyRampRadius_(enemyRampRadius) {}

 private:
  bool mirrored_;
  double enemyRampRadius_;
};
