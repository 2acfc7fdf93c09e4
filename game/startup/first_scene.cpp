// Stand-in start-up until the real start-up scene (question, loading of every
// store, fonts, play history) lands: it opens the window and shows a black
// screen until the window is closed.
#include <cstdlib>

#include "game/startup/first_scene.h"
#include "kit/kit.h"

namespace {

class StandInStartup : public Vamt::VamtScene {
 public:
  StandInStartup() {
    const kit::QuestionAnswer answer =
        kit::AskQuestion("フルスクリーンで起動しますか？", "Tavrinek");
    if (answer == kit::QuestionAnswer::Cancel) std::exit(1);
    if (answer == kit::QuestionAnswer::No) kit::ChangeWindowMode(1);
    kit::SetWindowCaption("Tavrinek");
    kit::SetScreenMode(640, 480, 32, 60);
    if (kit::StartPlatform() == -1) {
      kit::EndPlatform();
      std::exit(-1);
    }
    kit::SetDrawTarget(kit::kBackBuffer);
  }

  bool Update() override {
    kit::ClearScreen();
    return true;
  }
};

}  // namespace

std::unique_ptr<Vamt::VamtScene> MakeFirstScene() { return std::make_unique<StandInStartup>(); }
