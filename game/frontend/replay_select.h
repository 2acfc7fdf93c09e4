// The replay selection: lists the replay files under "replay" by mode and
// level and starts a run that watches the chosen one; in the Fate mode it
// lists the hero candidates of the level and starts a Fate run beside the
// chosen hero. Its cursor survives it in the game context.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "framework/general_obj_manage.h"
#include "framework/input.h"
#include "framework/vamt_scene.h"
#include "game/frontend/replay_list_entry.h"

class ReplaySelectFrameObject;

class ReplaySelect : public Vamt::VamtScene {
 public:
  ReplaySelect();
  ~ReplaySelect() override;
  bool Update() override;

  // Read-only views for tests.
  const ReplayLists& Lists() const { return lists_; }
  int32_t ListFocus() const { return listFocus_; }
  int32_t EntryCount() const { return entryCount_; }
  int32_t VisibleRows() const { return visibleRows_; }
  std::array<int32_t, 5> Cursor() const {
    return {modeColumn_, levelColumn_, selectorRow_, listRow_, scrollTop_};
  }
  const ReplaySelectFrameObject& Frame() const { return *frame_; }

 private:
  void MoveCursor();
  bool Decide();
  // Adds every acceptable replay file below the pattern's folder ("x/*").
  void SearchReplayFiles(const std::string& pattern);
  // The size of the list shown.
  int32_t ShownListSize() const;
  // The entry under the cursor of the list shown (the list is not empty).
  const ReplayListEntry& EntryUnderCursor() const;
  // Keeps the window and the row inside the list shown.
  void BoundWindow();
  void CopyCursorToFrame();
  void SaveMemory() const;

  std::shared_ptr<Vamt::Input> input_;
  std::shared_ptr<Vamt::GeneralObjManage> registry_;
  int32_t modeColumn_ = 0;
  int32_t levelColumn_ = 0;
  int32_t selectorRow_ = 0;
  int32_t listRow_ = 0;
  int32_t scrollTop_ = 0;
  int32_t listFocus_ = 0;
  int32_t visibleRows_ = 6;
  int32_t entryCount_ = 0;
  bool heroChoice_ = false;
  int32_t heroLevel_ = 0;
  ReplayLists lists_;
  std::shared_ptr<ReplaySelectFrameObject> frame_;
};
