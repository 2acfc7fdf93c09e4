// The title's screen: the scrolling background, the logo, the scrolling deck
// tiles, the player running on them, and the menu or prompt of the state the
// title shows.
#pragma once

#include <cstdint>

#include "framework/animation.h"
#include "framework/vect.h"
#include "game/play/display/frame_object.h"

class TitleFrameObject : public FrameObject {
 public:
  explicit TitleFrameObject(int32_t menuState);

  // Starts the player's runs when the shown state changes; always true.
  bool Update() override;
  void Draw() override;

  int32_t frameCount = 0;
  // Set by the title every frame.
  int32_t shownState = 0;
  int32_t previousState = 0;
  int32_t shownCursor = 0;
  // 0 standing, 1 running to the menu place, 2 running off to the right.
  int32_t runPhase = 0;
  int32_t phaseTimer = 0;
  Vamt::Animation playerAnimation;
  Vamt::Vect<double> playerPosition;
};
