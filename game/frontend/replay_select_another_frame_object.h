// The replay selection's hero-choice screen of the Fate mode: the heading,
// the rules, and the candidate replays with name, time limit, tale and act,
// and the recording date of the candidate under the cursor.
#pragma once

#include <vector>

#include "game/frontend/replay_select_frame_object.h"

class ReplaySelectAnotherFrameObject : public ReplaySelectFrameObject {
 public:
  ReplaySelectAnotherFrameObject();
  void Draw() override;
  // Keeps the lists and copies the candidates: the DeathLabel replays of the
  // current level, then its Fate replays.
  void SetReplayLists(const ReplayLists* replayLists) override;

  std::vector<ReplayListEntry> candidates;
};
