// The base of every effect of a run: a picture at a position with a state,
// which may also reach enemies (the final attacks do).
#pragma once

#include <cstdint>

#include "framework/general_obj.h"
#include "framework/vect.h"

class Effect : public Vamt::GeneralObj {
 public:
  static constexpr int kUpdateLayer = 4;

  Effect(const Vamt::Vect<double>& position, int drawLayer)
      : Vamt::GeneralObj(drawLayer, kUpdateLayer), position(position) {}

  Vamt::Vect<double> position;
  int32_t state = 1;
  int32_t hitRadius = 0;
  bool canHitEnemies = false;
};
