// The display and the backgrounds draw every frame: once running, their
// frames allocate nothing.
#include <memory>

#include <gtest/gtest.h>

#include "framework/general_obj_manage.h"
#include "framework/normal_input.h"
#include "framework/type_manage.h"
#include "game/play/display/back_ground_object.h"
#include "game/play/display/back_ground_object_arrange_a.h"
#include "game/play/display/main_frame_object.h"
#include "game/play/player/player.h"
#include "game/play/player/player_manage.h"
#include "game/play/run/mediator.h"
#include "game/state/game_context.h"
#include "game/state/player_property.h"
#include "kit/call_log.h"
#include "kit/kit.h"
#include "play_display/allocation_count.h"
#include "support/run_screen.h"

namespace {

// Allocations made by `frame`, with the kit's call log taken out (it keeps
// every call).
template <typename Frame>
long AllocationsOf(Frame frame) {
  // Switching the log off before counting starts and back on after it stops keeps both switches,
  // and the log's own records, out of the count.
  kit::InstallCallLog(nullptr);
  allocation_count::Start();
  frame();
  const long allocations = allocation_count::Stop();
  // Later kit calls in the test are recorded again.
  kit::InstallCallLog(&kit::test::RecordedCalls());
  return allocations;
}

TEST(SteadyState, DisplayAndBackgroundFramesAllocateNothing) {
  // The pictures, at these sizes, that the field, the snow and the display draw.
  test_support::RunScreen screen({{"field_back.png", 640, 480},
                                  {"field_back_arrA.png", 1280, 480},
                                  {"snow.png", 256, 256},
                                  {"command_arrow.png", 40, 40}});
  GameContext& context = GameContext::Instance();
  context.playerProperty = std::make_shared<PlayerProperty>();
  context.playerProperty->Load(std::string(TAVRINEK_SOURCE_DIR) + "/data/property/player_data.json",
                               {"Player", "HeroPlayer"});
  auto registry = std::make_shared<Vamt::GeneralObjManage>();
  auto mediator = std::make_shared<Mediator>();
  auto players = Vamt::MakeManage<PlayerManage>(registry, mediator);
  // Objects handed this mediator, such as the display, reach the players through it.
  mediator->playerManage = players;
  players->Add(std::make_shared<Player>(Vamt::Vect<double>(100, 100), 2,
                                        std::make_shared<Vamt::NormalInput>(kit::kPadKeyboardAndPad1,
                                                                            5, false)));

  // Each mode gets a fresh display and fresh backgrounds, built after the mode is set, so their
  // construction follows that mode; nothing built here or in the warm-up frames is counted.
  for (const int32_t mode : {Original, AirFlow, Fate}) {
    context.current->mode = mode;
    MainFrameObject display(5, 0, {"x2.0倍", "x3.0倍", "x4.0倍"});
    display.SetMediator(mediator);
    display.heroTimeLimit = 100000;
    // The Fate run is watched, with every label shown in turn.
    context.isReplay = mode == Fate;
    display.replaySpeed = 2;
    BackGroundObject field(0, 0);
    BackGroundObjectArrangeA snow(0, 0);
    // One frame as the run orders it: every update, then every draw, display last.
    const auto frames = [&](int count) {
      for (int i = 0; i < count; ++i) {
        display.Update();
        field.Update();
        snow.Update();
        field.Draw();
        snow.Draw();
        display.Draw();
      }
    };
    frames(120);  // the snow groups have come and gone
    // Only these 600 frames are counted, so an allocation in any one of them fails the check for
    // that mode.
    EXPECT_EQ(AllocationsOf([&] { frames(600); }), 0) << "mode " << mode;
  }
  // The shared context keeps the property after the test unless it is dropped here.
  context.playerProperty.reset();
}

}  // namespace
