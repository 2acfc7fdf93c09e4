// The play-history scene: the game's lasting counters on four pages, turned
// with up and down; Z or X goes back to the title's main menu.
#pragma once

#include <cstdint>
#include <memory>

#include "framework/general_obj_manage.h"
#include "framework/input.h"
#include "framework/vamt_scene.h"
#include "game/frontend/play_history_frame_object.h"

class PlayHistory : public Vamt::VamtScene {
 public:
  PlayHistory();
  ~PlayHistory() override;

  bool Update() override;

  int32_t Page() const { return page_; }
  const std::shared_ptr<PlayHistoryFrameObject>& Frame() const { return frame_; }

 private:
  // Music, the screen's processing and the page turns.
  void SelectPage();

  int32_t page_ = 0;
  // Released in the reverse order: the screen, the registry, the input.
  std::shared_ptr<Vamt::Input> input_;
  std::shared_ptr<Vamt::GeneralObjManage> registry_;
  std::shared_ptr<PlayHistoryFrameObject> frame_;
};
