// The player's buttons as a scene reads them: this frame's and the previous
// frame's bits, hold counters, an optional 60-frame history for command
// patterns, and the input log from which replays are made.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <vector>

#include "framework/input_command.h"
#include "framework/input_history.h"
#include "framework/input_log_entry.h"

namespace Vamt {

class Input {
 public:
  static constexpr int kButtons = 24;
  static constexpr size_t kHistoryLength = InputHistory::kCapacity;

  // Reads the kit's bits for padType once: state = prevState = those bits.
  Input(int32_t padType, int32_t buttonCount);
  virtual ~Input() = default;

  // Called once per game update, before state, prevState or the counters
  // are read.
  virtual void Update();

  // Sizes the history to exactly 60 entries: new entries are 0 and go to the
  // old end; surplus entries are dropped from the old end.
  void ResizeHistory();
  // The index of the first command whose pattern is found in the newest
  // `window` history entries, or -1.
  int32_t MatchCommand() const;
  // The buttons held now that were not held in the previous update.
  int32_t NewlyPressed() const { return state & ~prevState; }

  // Newest first; empty unless ResizeHistory sized it.
  InputHistory history;
  std::vector<InputCommand> commands;
  int32_t state = 0;
  int32_t prevState = 0;
  int32_t padType = 0;
  // Frames each button has been held without a break (16-bit, wrapping).
  std::array<uint16_t, kButtons> holdCount{};
  std::array<uint32_t, kButtons> mask{};
  // Frames any button has been held without a break (16-bit, wrapping).
  int16_t anyHold = 0;
  // Number of Update calls so far.
  int32_t frame = 0;
  // Buttons 0..buttonCount-1 have their changes logged.
  int32_t buttonCount = 0;
  // Oldest first.
  std::deque<InputLogEntry> log;

 protected:
  // Sets state and prevState for this update.
  virtual void Poll() = 0;
};

}  // namespace Vamt
