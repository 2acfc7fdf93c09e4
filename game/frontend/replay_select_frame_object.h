// The replay selection's watch screen: the mode and level selectors, the
// replays of the chosen list with name, run time and recording date, the
// cursor and the scroll arrows.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "game/frontend/replay_list_entry.h"
#include "game/play/display/frame_object.h"

class ReplaySelectFrameObject : public FrameObject {
 public:
  ReplaySelectFrameObject();
  bool Update() override;
  void Draw() override;
  // Keeps the scene's lists (not owned; they outlive this object).
  virtual void SetReplayLists(const ReplayLists* replayLists);
  // A run time "m:ss:hh" centred on x 231.
  void DrawTime(int y, int32_t frames) const;

  int32_t frameCount = 0;
  int32_t listFocus = 0;
  int32_t modeColumn = 0;
  int32_t levelColumn = 0;
  int32_t selectorRow = 0;
  int32_t listRow = 0;
  int32_t scrollTop = 0;
  int32_t entryCount = 0;
  int32_t visibleRows = 6;
  // The mode names 0..4, then the level names 0..2.
  std::array<std::string, 8> names;
  const ReplayLists* lists = nullptr;

 protected:
  // The cursor's swing and the scroll arrows' swing of this frame.
  int CursorSwing() const { return (frameCount / 3) % 8; }
  int ArrowSwing() const { return (frameCount / (visibleRows - 1)) % 8; }
  // A text centred on x with one of the context's fonts (0..3).
  void DrawCentred(int font, double x, double y, const std::string& text,
                   uint32_t colour = 0xFFFFFF, uint32_t edge = 0) const;
  void DrawArrow(double x, double y, double degrees) const;
  // A record's player name: its nine-byte field up to the first zero byte.
  static std::string PlayerName(const ScoreData& record);
  void DrawBackground() const;
};
