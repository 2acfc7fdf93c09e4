/*
 * Draws the title's screen and moves the player sprite as the title's state changes. Update
 * compares shownState, which the title writes each frame, with the state of the previous update:
 * press to main menu starts a run to the menu place, level menu to starting starts a run off the
 * screen. Draw applies the moves, shifting playerPosition by the current phase's step on each
 * call, so the position advances once per drawn frame.
 */
#include "game/frontend/title_frame_object.h"

#include <memory>

#include "framework/animation_graphic.h"
#include "framework/draw_control.h"
#include "framework/font_control.h"
#include "game/frontend/title_menus.h"
#include "game/state/game_context.h"
#include "kit/kit.h"

namespace {

constexpr int kPlayerLayer = 2;
constexpr double kMenuPlaceX = 160.0;
constexpr double kPlayerY = 346.0;
// Frames of the run to the menu place (one more than the frames it moves)
// and of the run off the screen.
constexpr int kRunToMenuFrames = 11;
constexpr int kRunOffFrames = 16;
constexpr double kRunToMenuStep = -16.0;
// Over 16 frames this carries the player from x 160 to about 693, past the right edge; the run to
// the menu place goes from 320 to 160 in ten steps of 16.
constexpr double kRunOffStep = 33.333333333333336;

constexpr uint32_t kWhite = 0xFFFFFF;
constexpr int kMenuFont = 2;

bool HasMenu(int32_t state) {
  return state == kTitleMainMenu || state == kTitleModeMenu || state == kTitleLevelMenu;
}

}  // namespace

// Starts at x 320 on the press screen, else already at the menu place.
TitleFrameObject::TitleFrameObject(int32_t menuState) : FrameObject(5, 0) {
  playerAnimation.SetGraphic(Vamt::MakeSheetAnimation(
      Vamt::DrawControlRegistry::Instance().GetDrawControl(kPlayerLayer), "player.png", 2, 2, 1));
  shownState = previousState = menuState;
  playerPosition = {menuState == kTitlePress ? 320.0 : kMenuPlaceX, kPlayerY};
}

bool TitleFrameObject::Update() {
  // Only these two transitions start a run; going back from the mode menu to the main menu moves
  // nothing.
  if (shownState == kTitleMainMenu && previousState == kTitlePress) {
    runPhase = 1;
    phaseTimer = kRunToMenuFrames;
  } else if (shownState == kTitleStarting && previousState == kTitleLevelMenu) {
    runPhase = 2;
    phaseTimer = kRunOffFrames;
  }
  if (phaseTimer > 0) {
    --phaseTimer;
    // The run to the menu place ends by snapping x to its place; the run off the screen has no end
    // here.
    if (phaseTimer == 0 && runPhase == 1) {
      runPhase = 0;
      playerPosition.x = kMenuPlaceX;
    }
  }
  previousState = shownState;
  ++frameCount;
  return true;
}

void TitleFrameObject::Draw() {
  const Vamt::DrawControl& drawer = *Drawer();
  const auto draw = [&drawer](double x, double y, const char* key) {
    drawer.DrawGraphWithKey({x, y}, key, 1.0, 0.0, 0);
  };
  const int32_t t = frameCount;

  // The background moves 1.5 pixels per frame and wraps every 640: at t = 100 it is 150. The
  // second copy, 640 to the right, fills the gap.
  const int32_t scroll = static_cast<int32_t>(int64_t{3} * t / 2 % 640);
  draw(320 - scroll, 240, "title_back.png");
  draw(960 - scroll, 240, "title_back.png");
  draw(320, 133, "title_logo2.png");

  // The tiles move one pixel per frame and wrap every 640; ten columns 128 apart span 1280 pixels,
  // so they still cover the screen at the largest shift.
  const int32_t tiles = 64 - t % 640;
  for (int32_t c = 0; c < 10; ++c) {
    draw(tiles + 128 * c, 400, "chip00.png");
    draw(tiles + 128 * c, 464, "chip00.png");
  }

  // The interval is halved while the player runs.
  double interval = 4.0;
  if (runPhase == 1) {
    playerPosition.x += kRunToMenuStep;
    interval = 2.0;
  } else if (runPhase == 2) {
    playerPosition.x += kRunOffStep;
    interval = 2.0;
  }
  playerAnimation.Update(playerPosition, interval, 0.0, 1.0);

  if (HasMenu(shownState)) {
    kit::SetBlendMode(kit::kBlendAlpha, 200);
    draw(468, 365, "title_mode_frame.png");
    kit::SetBlendMode(kit::kBlendNone, 255);
    const TitleMenuTexts& menu = TitleMenuOf(shownState);
    const int font = GameContext::Instance().fonts[kMenuFont]->GetHandle();
    kit::DrawTextWithFont(360, 235, menu.heading, kWhite, font, 0);
    for (int32_t i = 0; i < menu.itemCount; ++i) {
      kit::DrawTextWithFont(360, 275 + 30 * i, menu.items[i], kWhite, font, 0);
    }
    // The arrow sits 15 pixels below its item's text and swings left by 0 to 7 pixels.
    draw(330 - (t / 3) % 8, 290 + 30 * shownCursor, "ranking_arrow.png");
  } else if (shownState == kTitlePress) {
    draw(320, 285, "title_press.png");
  }
}
