// The after-images a knocked-away enemy leaves behind in the Formula mode:
// nine past positions and angles, entry 0 the newest, drawn in a red tint
// from the oldest and faintest to the newest.
#pragma once

#include <array>
#include <string>

#include "framework/draw_control.h"
#include "framework/vect.h"

struct AfterImageTrail {
  static constexpr int kLength = 9;

  // Every entry becomes (position, angle).
  void Reset(const Vamt::Vect<double>& position, double angle);
  // In the Formula mode, on frames whose run counter is a multiple of 3:
  // every entry moves one place older and entry 0 becomes (position, angle).
  // Otherwise nothing.
  void Push(const Vamt::Vect<double>& position, double angle);
  // The nine after-images of `key`; entries wholly off the screen are not
  // handed to the kit.
  void Draw(const Vamt::DrawControl& drawer, const std::string& key) const;

  // The angles first: the oldest position ends the trail, where an enemy
  // keeps it next to its own fields.
  std::array<double, kLength> angles{};
  std::array<Vamt::Vect<double>, kLength> positions{};
};
