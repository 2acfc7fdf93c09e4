/*
 * Routes the front end's title music and menu effects to the game context's sound store. Each call
 * looks the store up again, so a store set or cleared later is seen, and a missing store means the
 * call does nothing.
 */
#include "game/frontend/front_end_sound.h"

#include "framework/sound_control.h"
#include "game/state/game_context.h"

namespace {

Vamt::SoundControl* Store() { return GameContext::Instance().sound.get(); }

}  // namespace

void KeepTitleMusicPlaying() {
  if (Vamt::SoundControl* sound = Store()) sound->PlayBGM(kTitleMusic);
}

void StopTitleMusic() {
  if (Vamt::SoundControl* sound = Store()) sound->StopBGM(kTitleMusic);
}

void PlayFrontEndEffect(std::string_view effect) {
  if (Vamt::SoundControl* sound = Store()) sound->PlaySE(effect);
}
