#include "game/play/enemies/tomato.h"

#include <cmath>

#include "framework/units.h"

namespace {
constexpr double kBurstScale = 0.6;
}

Tomato::Tomato(const Vamt::Vect<double>& position, double degrees) : Enemy(position, 3) {
  LoadProperty("Tomato");
  SetHistoryKeys("トマト");
  // The key is spelt so in the property file.
  firstSpeed = Vamt::Vect<double>(Property().Number("FisrtSpeedX"), 0, 0);
  const double b = (degrees + 45) * Vamt::kDegreesToRadians;
  velocity = Vamt::Vect<double>(std::cos(b) * BaseSpeed, std::sin(b) * BaseSpeed, 0);
  BurstPosX = Property().Number("BurstPosX");
  UseCircleChecks();
}

bool Tomato::Update() {
  if (state == -1) return false;
  if (state == 1) {
    position += firstSpeed;
    if (position.x < BurstPosX) state = 2;
  } else {
    position += velocity;
  }
  CollideAndSpin();
  return FinishFrame();
}

// Smaller in every state but the first, also while it bursts before its own
// burst and in the frames before it is removed.
void Tomato::Draw() { DrawPictureWithTrail(state == 1 ? 1.0 : kBurstScale); }
