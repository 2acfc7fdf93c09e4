// The draw and update layers of every kind of object of the game. Lower
// layers are updated first and drawn first (lying below). Every object is
// updated before the managers, so a manager sees the alive flags its objects
// set in the same pass; the screen objects lie on top of everything.
#pragma once

namespace Vamt::layer {

struct Layers {
  int draw;
  int update;
};

constexpr Layers kBackground{0, 0};
constexpr Layers kShip{1, 1};
constexpr Layers kPlayer{2, 2};  // the player and the hero
constexpr Layers kEnemy{3, 3};
constexpr Layers kShobon{4, 3};  // drawn over the other enemies
constexpr Layers kEffect{4, 4};
constexpr Layers kScreenObject{5, 0};  // the frame objects of every scene
// The managers are updated after everything and never drawn.
constexpr int kManageUpdate = 5;

}  // namespace Vamt::layer
