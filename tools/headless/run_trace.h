// The trace of a run: one JSON line per tick with the frame counter, the
// player, the managers' counts, the kit's random draws of the tick and a hash
// of every live object, and the SHA-256 of the lines up to the player's death.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "archive/sha256.h"

class ZorvelScene;

class RunTrace {
 public:
  // Lines go to `file` when it is not null (the caller keeps it open).
  explicit RunTrace(std::FILE* file);
  ~RunTrace();
  RunTrace(const RunTrace&) = delete;
  RunTrace& operator=(const RunTrace&) = delete;

  // Forgets the draws made so far (those of the scene's construction).
  void StartTicks() { draws_.clear(); }
  // One tick of the scene has run: writes its line.
  void OnTick(const ZorvelScene& scene);

  int64_t Ticks() const { return tick_; }
  // The tick in which the player died; 0 while alive.
  int64_t DeathTick() const { return deathTick_; }
  // The run's frame counter after the death tick (or the last tick).
  int32_t Counter() const { return counter_; }
  // SHA-256 of the lines (each with its "\n") up to the death tick, in hex.
  std::string Hash() const;

 private:
  static void OnDraw(void* context, int max, int result);

  std::FILE* file_;
  std::vector<std::pair<int, int>> draws_;
  archive::Sha256Stream digest_;  // of the lines up to the death tick
  std::string line_;
  int64_t tick_ = 0;
  int64_t deathTick_ = 0;
  int32_t counter_ = 0;
};
