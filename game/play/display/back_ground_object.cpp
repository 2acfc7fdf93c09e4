// The field background of every mode but Formula.
#include "game/play/display/back_ground_object.h"

#include <cstdint>

#include "game/state/game_context.h"

BackGroundObject::BackGroundObject(int drawLayer, int updateLayer)
    : FrameObject(drawLayer, updateLayer) {}

bool BackGroundObject::Update() {
  ++frameCounter;
  return true;
}

void BackGroundObject::Draw() {
  if (!Drawer()) return;
  const auto& current = GameContext::Instance().current;
  const char* key = current && current->mode == Fate ? "field_back_arrB.png" : "field_back.png";
  // In 64 bits, so that a counter past 715 million frames does not overflow.
  const double offset = static_cast<double>(int64_t{3} * frameCounter % 640);
  Drawer()->DrawGraphWithKey(Vamt::Vect<double>(320.0 - offset, 240.0), key, 1.0, 0.0, 0);
  Drawer()->DrawGraphWithKey(Vamt::Vect<double>(960.0 - offset, 240.0), key, 1.0, 0.0, 0);
}
