// The play-history screen: four pages of rows (totals, plays per mode,
// vegetables destroyed, hits taken), built from the history when the scene
// starts, and the page shown with its arrows.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "game/play/display/frame_object.h"
#include "game/state/play_history_data.h"

struct PlayHistoryRow {
  PlayHistoryRow(std::string label, std::string unit, int64_t value);

  std::string label;
  // Shown after the number; may be empty.
  std::string unit;
  // A negative count makes the row a heading without a number (except the
  // play time and the distance, which show whatever their sign).
  int64_t value = 0;
  // The number as drawn (empty for a heading), made once with the row.
  std::string number;
};

class PlayHistoryFrameObject : public FrameObject {
 public:
  static constexpr int32_t kPageCount = 4;

  // Reads every key of the pages, adding a missing one with 0 so that it is
  // saved at exit. The rows keep the counts as they are now.
  explicit PlayHistoryFrameObject(PlayHistoryData& history);

  // Counts the frames; always true.
  bool Update() override;
  void Draw() override;

  // A play time of `frames` (60 a second) as days, hours, minutes, seconds
  // and hundredths, right-aligned at x 575.
  void DrawPlayTime(int32_t y, int64_t frames);

  int32_t frameCount = 0;
  // The page shown, set by the scene.
  int32_t page = 0;
  std::array<std::vector<PlayHistoryRow>, kPageCount> rows;

 private:
  // Reused by DrawPlayTime, so drawing allocates nothing.
  std::string playTimeText_;
};
