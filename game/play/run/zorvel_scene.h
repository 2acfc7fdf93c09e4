// The scene of one run: played (with the input recorded), watched from a
// replay file at speeds from half to four times, or a Fate run beside a hero
// driven by an earlier run. It builds the run's world from the game context,
// runs it frame by frame, and hands each frame to the game-over step once the
// player is dead.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "framework/general_obj_manage.h"
#include "framework/graph_handle.h"
#include "framework/normal_input.h"
#include "framework/replay_input.h"
#include "framework/vamt_scene.h"
#include "kit/kit.h"

class Mediator;
class FrameObject;
class MainFrameObject;
class GameOverFrameObject;
class PlayerManage;
class ShipManage;
class EnemyManage;
class EffectManage;
class PlayerGenerator;
class EnemyGenerator;
class ShipGenerator;
class Player;
class HeroPlayer;

class ZorvelScene : public Vamt::VamtScene {
 public:
  ZorvelScene();
  ~ZorvelScene() override;

  bool Update() override;
  // One update pass and one draw pass of the run's objects.
  void UpdateObjects();
  void DrawObjects();

  // Read-only views for the driver, the tests and the game-over step.
  const std::shared_ptr<Player>& GetPlayer() const { return player_; }
  const std::shared_ptr<HeroPlayer>& GetHero() const { return hero_; }
  const std::shared_ptr<Vamt::GeneralObjManage>& GetRegistry() const { return registry_; }
  const std::shared_ptr<Mediator>& GetMediator() const { return mediator_; }
  const std::shared_ptr<PlayerManage>& GetPlayerManage() const { return playerManage_; }
  const std::shared_ptr<ShipManage>& GetShipManage() const { return shipManage_; }
  const std::shared_ptr<EnemyManage>& GetEnemyManage() const { return enemyManage_; }
  const std::shared_ptr<EffectManage>& GetEffectManage() const { return effectManage_; }
  const std::shared_ptr<MainFrameObject>& GetDisplay() const { return display_; }
  const std::shared_ptr<GameOverFrameObject>& GetGameOverScreen() const { return gameOverScreen_; }
  const std::shared_ptr<Vamt::Input>& GetMainInput() const { return mainInput_; }
  const std::shared_ptr<Vamt::ReplayInput>& GetHeroInput() const { return heroInput_; }
  int32_t Seed() const { return seed_; }
  int64_t CountDown() const { return countDown_; }
  int64_t HeroTimeLimit() const { return heroTimeLimit_; }
  int32_t ReplaySpeed() const { return replaySpeed_; }
  const std::string& MusicKey() const { return musicKey_; }
  bool IsGameOverStarted() const { return gameOverStarted_; }
  bool IsFinished() const { return finished_; }
  bool IsNewRecord() const { return newRecord_; }
  bool IsReplayFileMissing() const { return replayFileMissing_; }

  // For the headless driver and the tests: called after every tick (an
  // update pass and a draw pass of a running run), never in game over.
  void SetTickObserver(std::function<void()> observer) { tickObserver_ = std::move(observer); }

 private:
  // Fills the replay inputs from the context's replay file and seeds the run.
  void ReadReplay();
  // The game-over step: one call per frame once the player is dead.
  void GameOver();
  // Name entry and the files of a run that is saved (game over's decision).
  void EnterNameAndSave();
  // The end of a run that was not watched: the score file of a new record
  // and the total play time; every finished run lets go of its input.
  void FinishRun();
  // Writes the finished run's replay file; false (and a log line) on failure.
  bool WriteReplay(const kit::DateTime& dateTime);
  // One tick of a watched run: the inputs, then the passes.
  void Tick();
  // The update pass and the draw pass of a tick.
  void RunPasses();
  // The run's score less the 51200 start of DeathLabel and Fate runs.
  int64_t AdjustedResult() const;

  int32_t seed_ = 0;
  // 64-bit: it counts down without a floor until the decision.
  int64_t countDown_ = 0;
  int64_t heroTimeLimit_ = 0;
  int64_t frameCount_ = 0;
  int32_t replaySpeed_ = 0;
  bool replayFileMissing_ = false;
  bool gameOverStarted_ = false;
  bool finished_ = false;
  bool newRecord_ = false;
  std::string musicKey_;
  Vamt::GraphHandle capturedScreen_;
  std::shared_ptr<Vamt::Input> mainInput_;
  std::shared_ptr<Vamt::ReplayInput> heroInput_;
  std::shared_ptr<Vamt::ReplayInput> heroLogInput_;
  std::shared_ptr<Vamt::NormalInput> viewerInput_;
  std::shared_ptr<Vamt::GeneralObjManage> registry_;
  std::shared_ptr<Mediator> mediator_;
  std::shared_ptr<FrameObject> background_;
  std::shared_ptr<MainFrameObject> display_;
  std::shared_ptr<GameOverFrameObject> gameOverScreen_;
  std::shared_ptr<PlayerManage> playerManage_;
  std::shared_ptr<ShipManage> shipManage_;
  std::shared_ptr<EnemyManage> enemyManage_;
  std::shared_ptr<EffectManage> effectManage_;
  std::shared_ptr<PlayerGenerator> playerGenerator_;
  std::shared_ptr<EnemyGenerator> enemyGenerator_;
  std::shared_ptr<ShipGenerator> shipGenerator_;
  std::shared_ptr<Player> player_;
  std::shared_ptr<HeroPlayer> hero_;
  std::function<void()> tickObserver_;
};
