// The run's game-over step: the death explosion while the run goes on for a
// moment, the frozen and darkened picture with the nutrition table, the
// decision between saving the replay and returning, name entry, and the
// files a finished run writes (its replay, a new record's score file, the
// total play time).
#include <algorithm>
#include <cstring>

#include "app/frame_loop.h"
#include "framework/sound_control.h"
#include "game/play/effects/effect_manage.h"
#include "game/play/effects/player_death_effect.h"
#include "game/play/player/player.h"
#include "game/play/run/game_over_frame_object.h"
#include "game/play/run/zorvel_scene.h"
#include "game/state/game_context.h"
#include "game/state/replay_file.h"
#include "game/state/score_file.h"

namespace {

// Count-down values, one step per displayed frame.
constexpr int64_t kCountDownStart = 255;
constexpr int64_t kCountDownStep = 3;
constexpr int64_t kFirstSkipTarget = -260;
constexpr int64_t kWatchedRunEndsBelow = -580;
constexpr int64_t kSecondSkipTarget = -640;

constexpr int kDeathEffectDrawLayer = 4;

// The captured picture: the whole 640 x 480 screen.
constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;

void SetName(ScoreData& record, const std::string& name) {
  std::memset(record.name, 0, sizeof record.name);
  std::memcpy(record.name, name.data(),
              std::min(name.size(), static_cast<size_t>(GameOverFrameObject::kNameLength)));
}

}  // namespace

int64_t ZorvelScene::AdjustedResult() const {
  const auto& result = GameContext::Instance().result;
  return result ? int64_t{result->score} - CounterStart(result->mode) : 0;
}

void ZorvelScene::GameOver() {
  GameContext& context = GameContext::Instance();
  if (!gameOverStarted_) {
    gameOverStarted_ = true;
    gameOverScreen_ = std::make_shared<GameOverFrameObject>(Vamt::layer::kScreenObject.draw,
                                                            Vamt::layer::kScreenObject.update);
    registry_->Add(gameOverScreen_);
    countDown_ = kCountDownStart;
    if (context.sound) context.sound->StopBGM(musicKey_);
    if (context.result && context.current) {
      context.result->score = context.current->score;
      context.result->mode = context.current->mode;
      context.result->level = context.current->level;
    }
    gameOverScreen_->nutrientSums = player_->nutrientSums;
    gameOverScreen_->weightSum = player_->weightSum;
    context.finishedInput = mainInput_;
    context.replaySeed = seed_;
    newRecord_ = !context.isReplay && context.best && AdjustedResult() > context.best->score;
  }

  DrawObjects();
  if (countDown_ == kCountDownStart) {
    effectManage_->Add(
        std::make_shared<PlayerDeathEffect>(player_->position, kDeathEffectDrawLayer));
  }
  if (countDown_ == 0) {
    const int image = kit::MakeScreenImage(kScreenWidth, kScreenHeight, 0);
    capturedScreen_.Reset(image);
    kit::CaptureScreen(0, 0, kScreenWidth, kScreenHeight, image, 1);
    gameOverScreen_->capturedImage = image;
  } else if (countDown_ > 0) {
    UpdateObjects();
  }

  if (countDown_ >= kSecondSkipTarget) {
    countDown_ -= kCountDownStep;
    const Vamt::Input& keys = context.isReplay ? *viewerInput_ : *mainInput_;
    if (keys.NewlyPressed() & kit::kPadZ) {
      if (countDown_ < kFirstSkipTarget) {
        countDown_ = kSecondSkipTarget;
      } else if (countDown_ < 0) {
        countDown_ = kFirstSkipTarget;
      }
    }
  }
  gameOverScreen_->countDown = countDown_;

  if (countDown_ < kWatchedRunEndsBelow && context.isReplay) finished_ = true;
  if (!finished_ && countDown_ < kSecondSkipTarget) {
    const int32_t pressed = mainInput_->NewlyPressed();
    if (newRecord_ || (pressed & kit::kPadX)) {
      EnterNameAndSave();
    } else if (pressed & kit::kPadZ) {
      finished_ = true;
    }
  }
  if (finished_) FinishRun();
}

void ZorvelScene::EnterNameAndSave() {
  GameContext& context = GameContext::Instance();
  const NameEntry entry = gameOverScreen_->InputName();
  switch (entry.outcome) {
    case NameEntry::Outcome::Entered: {
      if (context.result) SetName(*context.result, entry.name);
      kit::DateTime now;
      kit::GetLocalDateTime(&now);
      // Before the score file, whose writer takes the 51200 start off the
      // result that the replay must keep.
      WriteReplay(now);
      break;
    }
    case NameEntry::Outcome::Cancelled:
      // A record is never kept under the name typed for an earlier run.
      if (context.result) SetName(*context.result, "");
      break;
    case NameEntry::Outcome::WindowClosed:
      // The program ends here; what the run earned is kept, without a replay.
      if (context.result) SetName(*context.result, "");
      FinishRun();
      ShutdownAndExit();
  }
  finished_ = true;
}

bool ZorvelScene::WriteReplay(const kit::DateTime& dateTime) {
  return SaveReplay(GameContext::Instance(), dateTime, heroLogInput_.get(),
                    static_cast<int32_t>(heroTimeLimit_));
}

void ZorvelScene::FinishRun() {
  GameContext& context = GameContext::Instance();
  const int64_t adjusted = AdjustedResult();
  SaveScoreFile(context);
  if (!context.isReplay && context.playHistory) {
    context.playHistory->AddCapped(kPlayTimeKey, adjusted, PlayHistoryData::kPlayTimeCap);
  }
  context.finishedInput.reset();
}
