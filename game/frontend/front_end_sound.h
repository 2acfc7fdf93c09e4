// The sounds of the front-end scenes: the title music, which the title and
// the play history keep playing, and the menus' effects. A context without a
// sound store plays nothing.
#pragma once

#include <string_view>

inline constexpr const char* kTitleMusic = "bgm_title.ogg";

// Starts the title music looped unless it is playing; called every frame.
void KeepTitleMusicPlaying();
void StopTitleMusic();
void PlayFrontEndEffect(std::string_view effect);
