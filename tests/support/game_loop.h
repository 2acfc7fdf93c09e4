// Runs scenes frame by frame as the frame loop does, with keys pushed as a
// person types them, for whole-game tests on the headless SDL back end.
#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/vamt_scene.h"
#include "kit/kit.h"
#include "kit/sdl/sdl_test_hooks.h"

namespace test_support {

class GameLoop {
 public:
  explicit GameLoop(std::unique_ptr<Vamt::VamtScene> first) : scene_(std::move(first)) {}

  // One frame as the frame loop runs it; false once the program ends.
  bool Frame() {
    if (!scene_->Update()) {
      scene_ = scene_->TakeNext();
      if (!scene_) return false;
    }
    kit::FlipScreen();
    return kit::PumpMessages() != -1;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) ASSERT_TRUE(Frame());
  }
  // A key pressed for one frame, as typed on the keyboard.
  void Press(SDL_Scancode key) {
    kit::test::PushKey(key, true);
    ASSERT_TRUE(Frame());  // the key goes down at the end of this frame ...
    kit::test::PushKey(key, false);
    ASSERT_TRUE(Frame());  // ... is seen here (a hand-over may follow) and goes up
  }
  template <typename T>
  T* Running() const {
    return dynamic_cast<T*>(scene_.get());
  }
  Vamt::VamtScene* Scene() const { return scene_.get(); }
  void Replace(std::unique_ptr<Vamt::VamtScene> scene) {
    scene_ = std::move(scene);
    scene_->OnEnter();
  }

 private:
  std::unique_ptr<Vamt::VamtScene> scene_;
};

}  // namespace test_support
