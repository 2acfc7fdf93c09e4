/*
 * Runs the play-history scene each frame. It reads the input, turns the page, clears the screen
 * and draws the registry's objects, then checks for Z or X. The scene owns the input, the registry
 * and the screen object. The screen object's rows are built once from the context's play history,
 * and the scene writes its page field every frame.
 */
#include "game/frontend/play_history.h"

#include <algorithm>

#include "game/frontend/front_end_sound.h"
#include "game/frontend/menu_repeat.h"
#include "game/frontend/menu_scene_start.h"
#include "game/frontend/title.h"
#include "game/state/game_context.h"
#include "kit/kit.h"

PlayHistory::PlayHistory() {
  GameContext& context = GameContext::Instance();
  registry_ = std::make_shared<Vamt::GeneralObjManage>();
  input_ = MakeMenuInput();
  ForgetTheRun(context);
  // Dereferences the context's playHistory, so the context must hold one before this scene is
  // made.
  frame_ = std::make_shared<PlayHistoryFrameObject>(*context.playHistory);
  registry_->Add(frame_);
  registry_->MergePending();
}

PlayHistory::~PlayHistory() {
  frame_.reset();
  registry_.reset();
  input_.reset();
}

bool PlayHistory::Update() {
  input_->Update();
  SelectPage();
  kit::ClearScreen();
  registry_->Draw();
  // A press is a button that is down this frame but was not down the last.
  const int32_t pressed = input_->state & ~input_->prevState;
  if (pressed & (kit::kPadZ | kit::kPadX)) {
    // The title then opens at its main menu.
    GameContext::Instance().isReplay = true;
    SetNext(std::make_unique<Title>());
    return false;
  }
  return true;
}

void PlayHistory::SelectPage() {
  KeepTitleMusicPlaying();
  registry_->Update();
  bool turned = false;
  if (MenuRepeatActs(*input_, kit::kPadUp)) {
    // Up stops at page 0 and down stops at the last page, so turning never wraps. The effect plays
    // only when the page really changed; for example, holding down on page 3 is silent.
    if (page_ >= 1) {
      --page_;
      turned = true;
    }
  } else if (MenuRepeatActs(*input_, kit::kPadDown)) {
    if (page_ < PlayHistoryFrameObject::kPageCount - 1) {
      ++page_;
      turned = true;
    }
  }
  if (turned) PlayFrontEndEffect("se_over1.wav");
  page_ = std::clamp(page_, 0, PlayHistoryFrameObject::kPageCount - 1);
  frame_->page = page_;
}
