// The base of every screen element of the run and of the front-end scenes:
// backgrounds, the in-game display, the game-over screen, menus and pages.
#pragma once

#include <cstdint>

#include "framework/general_obj.h"

class FrameObject : public Vamt::GeneralObj {
 public:
  FrameObject(int drawLayer, int updateLayer) : Vamt::GeneralObj(drawLayer, updateLayer) {}
};

// A screen element whose processing only counts its frames (the field
// background, the play-history pages, the replay lists).
class CountingFrameObject : public FrameObject {
 public:
  using FrameObject::FrameObject;
  bool Update() override {
    ++frameCounter;
    return true;
  }

  int32_t frameCounter = 0;
};
