// The title's menu states and the texts of its three menus.
#pragma once

#include <cstdint>

enum TitleState : int32_t {
  kTitlePress = 0,      // "press Z" screen; one item, the cursor stays 0
  kTitleMainMenu = 1,   // start, replays, play history, quit
  kTitleModeMenu = 2,   // the five modes and back
  kTitleLevelMenu = 3,  // the three levels and back
  kTitleStarting = 4,   // the start animation; no cursor
};

// The items of each state that has a cursor.
inline constexpr int32_t kTitleItemCounts[] = {1, 4, 6, 4};

// The items of the main menu, by cursor.
enum TitleMainItem : int32_t {
  kMainStart = 0,
  kMainReplays = 1,
  kMainPlayHistory = 2,
  kMainQuit = 3,
};

// The last item of the mode and level menus goes back.
inline constexpr int32_t kModeMenuBack = 5;
inline constexpr int32_t kLevelMenuBack = 3;

struct TitleMenuTexts {
  const char* heading;
  const char* items[6];
  int32_t itemCount;
};

// The texts of the main, mode and level menus (states 1 to 3).
inline constexpr TitleMenuTexts kTitleMenus[] = {
    {"メニュー選択", {"ゲーム開始", "リプレイ選択", "プレイ履歴", "ゲーム終了"}, 4},
    {"モード選択",
     {"オリジナルモード", "デスレーベルモード", "フォーミュラモード", "フェイトモード",
      "エアフロウモード", "前画面に戻る"},
     6},
    {"難易度選択", {"ノーマル", "ハード", "⊂二二( ^ω^)二⊃", "前画面に戻る"}, 4},
};

// The texts of a menu state (1 to 3).
inline const TitleMenuTexts& TitleMenuOf(int32_t state) { return kTitleMenus[state - 1]; }
