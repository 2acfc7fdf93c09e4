// A fixture for the front-end scenes on the recording back end: a fresh
// working folder (without "save"), the game context as the start-up leaves
// it (records, menu memory, the title's sounds and pictures, the four
// fonts), and a stepper that runs a scene frame by frame with scripted keys
// and follows its hand-overs as the frame loop does.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/font_control.h"
#include "framework/vamt_scene.h"
#include "game/state/game_context.h"
#include "kit/recording_backend.h"
#include "support/temp_dir.h"

namespace frontend_test {

class FrontEnd : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  GameContext& Context() { return GameContext::Instance(); }

  // Makes `scene` the running scene (its OnEnter runs, as after a hand-over).
  void Start(std::unique_ptr<Vamt::VamtScene> scene);
  // Pad bits for exactly the next frame to run, counted from now (0 = the
  // next frame).
  void PressAt(int frame, int bits);
  // Pad bits held from that frame on.
  void HoldFrom(int frame, int bits);
  // One frame of the running scene, then the flip. True while the scene
  // stays; on a hand-over the successor becomes the running scene.
  bool Frame();
  // Presses each key for one frame with a free frame after it; stops at the
  // first hand-over. True when a hand-over happened.
  bool Keys(const std::vector<int>& keys);

  template <typename T>
  T* Running() const {
    return dynamic_cast<T*>(scene_.get());
  }
  Vamt::VamtScene* Scene() const { return scene_.get(); }

  // Effects played since the last call, by file name.
  std::vector<std::string> TakeEffects();
  // Texts drawn with DrawTextWithFont since the calls were last cleared.
  std::vector<std::string> DrawnTexts() const;
  // The kit's calls of this name as text, and clearing them.
  std::vector<std::string> Calls(const std::string& name) const;
  void ClearCalls();

  kit::test::RecordingBackend* backend_ = nullptr;
  std::optional<test_support::ScopedTempDir> folder_;
  std::unique_ptr<Vamt::VamtScene> scene_;
  size_t effectsSeen_ = 0;
};

// A score file of one mode with these records (level k at block k).
void WriteScoreFile(const GameContext& context, int mode, const std::vector<ScoreData>& records,
                    size_t cutTo = static_cast<size_t>(-1));

}  // namespace frontend_test
