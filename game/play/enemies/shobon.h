// The large Shobon: it falls onto a floor line, waits there for a while that
// shrinks as the run goes on, walks left with a bob and leaps away up and to
// the left. Drawn from a body that changes with its state, a head and a face.
#pragma once

#include <cstdint>

#include "game/play/enemies/enemy.h"

class Shobon : public Enemy {
 public:
  // The floor line it lands on, and the x at which it leaps away.
  static constexpr double kFloorY = 307;
  static constexpr double kLeapX = 200;

  explicit Shobon(const Vamt::Vect<double>& position);
  bool Update() override;
  void Draw() override;
  void Die(const Vamt::Vect<double>& hitterPosition) override;

  // Frames of waiting and walking; gives the walking bob.
  int32_t stepCounter = 0;
  // Added to velocity y every frame of the fall.
  double Accel = 0;

 private:
  void Wait();

  double bodyRadius_ = 0;
  double headRadius_ = 0;
  double faceRadius_ = 0;
};
