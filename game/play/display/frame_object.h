// The base of every screen element of the run and of the front-end scenes:
// backgrounds, the in-game display, the game-over screen, menus and pages.
#pragma once

#include "framework/general_obj.h"

class FrameObject : public Vamt::GeneralObj {
 public:
  FrameObject(int drawLayer, int updateLayer) : Vamt::GeneralObj(drawLayer, updateLayer) {}
};
