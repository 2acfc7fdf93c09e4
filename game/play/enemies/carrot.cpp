/*
 * A carrot moves by BaseSpeed along y each frame, then runs the shared collision checks and spin.
 */
#include "game/play/enemies/carrot.h"

Carrot::Carrot(const Vamt::Vect<double>& position) : Enemy(position, 3) {
  LoadProperty("Carrot");
  SetHistoryKeys("ニンジン");
  velocity = Vamt::Vect<double>(0, BaseSpeed, 0);
  UseCircleChecks();
}

bool Carrot::Update() {
  if (state == -1) return false;
  position += velocity;
  CollideAndSpin();
  return FinishFrame();
}
