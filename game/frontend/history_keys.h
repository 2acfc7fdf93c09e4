// The play-history keys the front end counts and shows: the play count of
// each mode and the three page headings.
#pragma once

#include <cstdint>

#include "game/state/score_data.h"

// The play-count key of each mode, by GameMode; also the mode's name on the
// play-history page.
inline constexpr const char* kModePlayCountKeys[kGameModeCount] = {
    "オリジナル", "デスレーベル", "フォーミュラ", "フェイト", "エアフロウ"};

// The headings of the pages of mode plays, vegetables destroyed and hits
// taken. They are ordinary keys: lowered by one at every title entry while
// no history file exists, and never raised, so a heading shows no number.
inline constexpr const char* kModePlaysHeadingKey = "モードプレイ回数";
inline constexpr const char* kDestroyedHeadingKey = "野菜撃破回数";
inline constexpr const char* kHitsTakenHeadingKey = "野菜被弾回数";
inline constexpr const char* kHeadingKeys[] = {kModePlaysHeadingKey, kDestroyedHeadingKey,
                                               kHitsTakenHeadingKey};
