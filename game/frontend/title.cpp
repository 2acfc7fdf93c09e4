/*
 * Runs the title scene: each Update polls the input, moves the cursor or counts the start
 * animation, draws the registry's objects and then acts on the keys newly pressed. The main, mode
 * and level cursors are stored in the GameContext and read back from it, so the menus reopen where
 * they were left. The scene copies state_ and cursor_ into its TitleFrameObject's shownState and
 * shownCursor, which drive the screen. Once a decision sets a successor scene, Update returns
 * false.
 */
#include "game/frontend/title.h"

#include "framework/sound_control.h"
#include "game/frontend/front_end_sound.h"
#include "game/frontend/history_keys.h"
#include "game/frontend/menu_repeat.h"
#include "game/frontend/menu_scene_start.h"
#include "game/frontend/parting.h"
#include "game/frontend/play_history.h"
#include "game/frontend/replay_select.h"
#include "game/play/run/zorvel_scene.h"
#include "game/state/game_context.h"
#include "game/state/play_history_file.h"
#include "game/state/score_file.h"
#include "kit/kit.h"

namespace {

// Applied in the constructor to the title music's handle, only when the sound store holds that
// music.
constexpr int kTitleMusicLoopMs = 3648;
constexpr int kTitleMusicVolume = 180;
// Frames of the start animation; a landing sound every 4th.
constexpr int32_t kStartFrames = 16;

// The cursor the context remembers for a menu state.
int32_t RememberedCursor(const GameContext& context, int32_t state) {
  // States without a remembered cursor, the press screen and the start animation, begin at 0.
  switch (state) {
    case kTitleMainMenu:
      return context.mainCursor;
    case kTitleModeMenu:
      return context.modeCursor;
    case kTitleLevelMenu:
      return context.levelCursor;
    default:
      return 0;
  }
}

}  // namespace

Title::Title() {
  GameContext& context = GameContext::Instance();
  // A store without the title music is warned about when it is first played.
  if (context.sound) {
    const auto music = context.sound->bgmHandles.find(kTitleMusic);
    if (music != context.sound->bgmHandles.end()) {
      kit::SetSoundLoopPoint(kTitleMusicLoopMs, music->second);
      kit::SetSoundVolume(kTitleMusicVolume, music->second);
    }
  }

  // The flag is read before ForgetTheRun runs, so the opening state follows what the previous
  // scene left in the context.
  const bool cameFromMenu = context.isReplay;
  ForgetTheRun(context);
  registry_ = std::make_shared<Vamt::GeneralObjManage>();
  input_ = MakeMenuInput();

  // titleEntered is set by the first Z on the press screen, so only the first title of a session
  // opens there.
  if (context.titleEntered == 0) {
    state_ = kTitlePress;
  } else {
    state_ = cameFromMenu ? kTitleMainMenu : kTitleModeMenu;
  }
  chosenMode_ = context.modeCursor;
  cursor_ = RememberedCursor(context, state_);

  // The frame gets the opening state so it places the player at once: at x 320 on the press
  // screen, else at the menu place.
  frame_ = std::make_shared<TitleFrameObject>(state_);
  registry_->Add(frame_);
  registry_->MergePending();
}

Title::~Title() {
  frame_.reset();
  registry_.reset();
  input_.reset();
}

void Title::OnEnter() {
  GameContext& context = GameContext::Instance();
  LoadScoreTable(context);
  if (!PlayHistoryFileExists()) {
    for (const char* key : kHeadingKeys) {
      context.playHistory->AddCapped(key, -1, PlayHistoryData::kCountCap);
    }
  }
}

// The input is read first, so MoveCursor and Decide see this frame's keys; drawing comes before
// Decide, so a decision shows from the next frame.
bool Title::Update() {
  input_->Update();
  MoveCursor();
  kit::ClearScreen();
  registry_->Draw();
  return Decide();
}

void Title::MoveCursor() {
  KeepTitleMusicPlaying();
  registry_->Update();

  // No cursor during the start animation: the counter goes up each frame, with a landing sound at
  // 4, 8, 12 and 16.
  if (state_ >= kTitleStarting) {
    ++startCounter_;
    if (startCounter_ % 4 == 0) PlayFrontEndEffect("se_landing.wav");
    return;
  }
  // Adding n keeps the left operand of % non-negative: at the mode menu n is 6, and up from 0
  // gives (0 - 1 + 6) % 6 = 5, the back item. On the press screen n is 1, so the cursor stays 0.
  const int32_t n = kTitleItemCounts[state_];
  bool moved = true;
  if (MenuRepeatActs(*input_, kit::kPadUp)) {
    cursor_ = (cursor_ - 1 + n) % n;
  } else if (MenuRepeatActs(*input_, kit::kPadDown)) {
    cursor_ = (cursor_ + 1 + n) % n;
  } else {
    moved = false;
  }
  if (moved && state_ > kTitlePress) PlayFrontEndEffect("se_over1.wav");
  frame_->shownCursor = cursor_;
}

bool Title::Decide() {
  GameContext& context = GameContext::Instance();
  // Only bits set this frame but not the last count, so a held Z decides once.
  const int32_t pressed = input_->state & ~input_->prevState;
  if (pressed & kit::kPadZ) {
    if (!DecideItem()) return false;
  } else if ((pressed & kit::kPadX) &&
             (state_ == kTitleModeMenu || state_ == kTitleLevelMenu)) {
    // X steps back one state, level to mode or mode to main, and restores that menu's cursor.
    --state_;
    cursor_ = RememberedCursor(context, state_);
  }

  // Until the animation has counted kStartFrames, the frame is kept in step and the scene goes on.
  if (startCounter_ < kStartFrames) {
    frame_->shownState = state_;
    return true;
  }
  if (chosenMode_ == Fate) {
    // The hero is chosen there; the title music keeps playing.
    SetNext(std::make_unique<ReplaySelect>());
    return false;
  }
  // The mode was stored in context.current by the level menu; IsGameMode guards the index into
  // kModePlayCountKeys.
  const int32_t mode = context.current->mode;
  if (IsGameMode(mode)) {
    context.playHistory->AddCapped(kModePlayCountKeys[mode], 1, PlayHistoryData::kCountCap);
  }
  SetNext(std::make_unique<ZorvelScene>());
  StopTitleMusic();
  return false;
}

bool Title::DecideItem() {
  GameContext& context = GameContext::Instance();
  switch (state_) {
    case kTitlePress:
      state_ = kTitleMainMenu;
      context.titleEntered = 1;
      PlayFrontEndEffect("se_select.wav");
      return true;

    case kTitleMainMenu:
      // Stored before branching, so the title reopens on the item chosen.
      context.mainCursor = cursor_;
      PlayFrontEndEffect("se_select.wav");
      switch (cursor_) {
        case kMainStart:
          state_ = kTitleModeMenu;
          cursor_ = context.modeCursor;
          return true;
        case kMainReplays:
          // The replay selection opens on Original with listFocus 0, while the Fate start sets 1.
          context.current->mode = Original;
          context.replaySceneParameter->listFocus = 0;
          SetNext(std::make_unique<ReplaySelect>());
          return false;
        case kMainPlayHistory:
          SetNext(std::make_unique<PlayHistory>());
          return false;
        default:
          SetNext(std::make_unique<Parting>());
          return false;
      }

    case kTitleModeMenu:
      // Back plays no sound and leaves modeCursor unchanged.
      if (cursor_ == kModeMenuBack) {
        state_ = kTitleMainMenu;
        cursor_ = context.mainCursor;
        return true;
      }
      context.modeCursor = cursor_;
      PlayFrontEndEffect("se_select.wav");
      state_ = kTitleLevelMenu;
      chosenMode_ = cursor_;
      cursor_ = context.levelCursor;
      return true;

    case kTitleLevelMenu: {
      if (cursor_ == kLevelMenuBack) {
        state_ = kTitleModeMenu;
        cursor_ = context.modeCursor;
        return true;
      }
      // No sound: the landing sounds of the start animation follow.
      context.levelCursor = cursor_;
      ScoreData& current = *context.current;
      current.level = cursor_;
      current.mode = chosenMode_;
      // For Fate the counter is set to its end, so Decide, still in this frame, hands over to
      // ReplaySelect with no animation. Otherwise the record of this mode and level becomes the
      // best score the run shows.
      if (chosenMode_ == Fate) {
        startCounter_ = kStartFrames;
        context.replaySceneParameter->listFocus = 1;
      } else {
        context.best->score = context.scoreTable[ScoreTableIndex(chosenMode_, cursor_)]->score;
      }
      state_ = kTitleStarting;
      return true;
    }

    // During the start animation Z does nothing.
    default:
      return true;
  }
}
