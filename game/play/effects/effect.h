// The base of every effect of a run: a picture at a position with a state,
// which may also reach enemies (the Cabbage projectile does), and the few
// steps that several kinds share.
#pragma once

#include <cmath>
#include <cstdint>
#include <string_view>

#include "framework/animation.h"
#include "framework/general_obj.h"
#include "framework/vect.h"

class Effect : public Vamt::GeneralObj {
 public:
  static constexpr int kUpdateLayer = 4;
  // The state an explosion or break effect sets once its loop has been shown.
  static constexpr int32_t kShownState = -1;

  Effect(const Vamt::Vect<double>& position, int drawLayer)
      : Vamt::GeneralObj(drawLayer, kUpdateLayer), position(position) {}

  Vamt::Vect<double> position;
  int32_t state = 1;
  int32_t hitRadius = 0;
  bool canHitEnemies = false;

 protected:
  // Whether the position can reach the kit (a non-finite one is never drawn).
  bool PositionIsDrawable() const { return std::isfinite(position.x) && std::isfinite(position.y); }
  // The run's frame counter (0 while no run is under way).
  static int32_t RunFrameCounter();
  // Gives the animation a sheet of the effect's layer, cut into `cells` cells
  // of `columns` per row over `rows` rows. Without a drawer (a layer outside
  // the sixteen) the animation stays without a picture.
  void SetSheet(Vamt::Animation& animation, std::string_view key, int cells, int columns,
                int rows) const;
  // The draw of an effect that shows one loop of its animation and ends:
  // once a loop is complete (or there is no picture to show), the state
  // becomes kShownState and nothing is drawn.
  void DrawOneLoop(Vamt::Animation& animation, double interval);
  // The matching update: alive until the loop has been shown.
  bool UntilLoopShown() const { return state != kShownState; }
};
