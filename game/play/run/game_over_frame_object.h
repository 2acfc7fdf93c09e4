// The game-over screen: the frozen picture of the run at half brightness,
// the nutrition table with its rolling numbers, the closing line and the
// blinking prompt, and the name-entry screen with the kit's text input.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "framework/mersenne_twister.h"
#include "game/play/display/frame_object.h"
#include "game/play/player/player.h"

// What name entry gave.
struct NameEntry {
  enum class Outcome { Entered, Cancelled, WindowClosed };
  Outcome outcome = Outcome::Cancelled;
  // Entered only: at most kNameLength single-byte characters.
  std::string name;
};

class GameOverFrameObject : public FrameObject {
 public:
  static constexpr int kNameLength = 8;

  // Seeds its own generator from the clock; the kit's generator is never
  // drawn by the game-over screen.
  GameOverFrameObject(int drawLayer, int updateLayer);

  // Nothing to do; the screen stays until the scene goes.
  bool Update() override { return true; }
  void Draw() override;
  // Darkens the picture once more, shows the name-entry screen and runs the
  // kit's modal one-line input until Enter or Esc.
  NameEntry InputName();

  // The frozen picture; the scene owns (and deletes) the image.
  int capturedImage = 0;
  // The scene's count-down as it stood at the end of the previous step.
  int64_t countDown = 0;
  // Frames since the closing prompt appeared.
  int32_t blinkCounter = 0;
  std::array<double, Player::kNutrientCount> nutrientSums{};
  double weightSum = 0;
  MersenneTwister generator;
};
