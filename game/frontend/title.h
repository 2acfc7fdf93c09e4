// The title scene: the press screen, the main, mode and level menus with
// their cursor memory in the game context, and the short start animation.
// It hands over to a run, to the replay selection, to the play history or to
// the exit.
#pragma once

#include <cstdint>
#include <memory>

#include "framework/general_obj_manage.h"
#include "framework/input.h"
#include "framework/vamt_scene.h"
#include "game/frontend/title_frame_object.h"
#include "game/frontend/title_menus.h"

class Title : public Vamt::VamtScene {
 public:
  // Opens at the press screen the first time, at the main menu when the
  // context's isReplay is set (coming back from the play history or the
  // replay selection), else at the mode menu.
  Title();
  ~Title() override;

  // Reads the score table from the five score files, and lowers the heading
  // counts while no play-history file exists.
  void OnEnter() override;
  bool Update() override;

  // Read-only views for the tests.
  int32_t State() const { return state_; }
  int32_t Cursor() const { return cursor_; }
  int32_t ChosenMode() const { return chosenMode_; }
  int32_t StartCounter() const { return startCounter_; }
  const std::shared_ptr<TitleFrameObject>& Frame() const { return frame_; }

 private:
  // Music, the screen's processing, and the cursor or the start animation.
  void MoveCursor();
  // The decisions of this frame; false once a successor is set.
  bool Decide();
  // Z in the current state; false once a successor is set.
  bool DecideItem();

  int32_t state_ = kTitlePress;
  int32_t chosenMode_ = 0;
  int32_t cursor_ = 0;
  int32_t startCounter_ = 0;
  // Released in the reverse order: the screen, the registry, the input.
  std::shared_ptr<Vamt::Input> input_;
  std::shared_ptr<Vamt::GeneralObjManage> registry_;
  std::shared_ptr<TitleFrameObject> frame_;
};
