// The replay selection scene.
#include "game/frontend/replay_select.h"

#include <algorithm>

#include "framework/data_folder_walk.h"
#include "game/frontend/front_end_sound.h"
#include "game/frontend/menu_repeat.h"
#include "game/frontend/menu_scene_start.h"
#include "game/frontend/replay_select_another_frame_object.h"
#include "game/frontend/replay_select_frame_object.h"
#include "game/frontend/title.h"
#include "game/play/run/zorvel_scene.h"
#include "game/state/game_context.h"
#include "game/state/replay_file.h"
#include "kit/kit.h"

namespace {

constexpr const char* kMoveSound = "se_over1.wav";
constexpr const char* kEnterSound = "se_select.wav";
// The play-history key that counts Fate plays; it is the same text as the Fate entry of
// kModePlayCountKeys.
constexpr const char* kFateCountKey = "フェイト";

}  // namespace

ReplaySelect::ReplaySelect() {
  GameContext& context = GameContext::Instance();
  registry_ = std::make_shared<Vamt::GeneralObjManage>();
  input_ = MakeMenuInput();
  ForgetTheRun(context);

  // Without a stored parameter the scene starts from a default ReplaySceneParameter, and
  // SaveMemory then stores nothing.
  const ReplaySceneParameter parameter =
      context.replaySceneParameter ? *context.replaySceneParameter : ReplaySceneParameter{};
  // The hero choice is used when the current run is set to Fate. The level is clamped because it
  // indexes the score table's lists.
  heroChoice_ = context.current && context.current->mode == Fate;
  heroLevel_ = context.current ? std::clamp(context.current->level, 0, kLevelCount - 1) : 0;
  listFocus_ = parameter.listFocus;
  visibleRows_ = heroChoice_ ? 5 : 6;
  modeColumn_ = parameter.cursor[0];
  levelColumn_ = parameter.cursor[1];
  // The list cursor is restored only when the list had the focus; otherwise the row, the window
  // and the selector row stay at 0.
  if (listFocus_ == 1) {
    selectorRow_ = parameter.cursor[2];
    listRow_ = parameter.cursor[3];
    scrollTop_ = parameter.cursor[4];
  }

  // Both screens are held as ReplaySelectFrameObject, so the hero screen's overrides of
  // SetReplayLists and Draw take effect through frame_.
  frame_ = heroChoice_ ? std::make_shared<ReplaySelectAnotherFrameObject>()
                       : std::make_shared<ReplaySelectFrameObject>();
  registry_->Add(frame_);

  // The search must come before ShownListSize and SetReplayLists, since both read lists_.
  SearchReplayFiles("replay/*");
  // The hero screen has no mode and level selector, so the focus goes to the list whatever value
  // was stored.
  if (heroChoice_) listFocus_ = 1;
  entryCount_ = ShownListSize();
  // The window restored from an earlier visit may belong to a longer list.
  BoundWindow();

  frame_->entryCount = entryCount_;
  frame_->SetReplayLists(&lists_);
  CopyCursorToFrame();
  registry_->MergePending();
}

ReplaySelect::~ReplaySelect() = default;

// The cursor moves before the draw and the decision after it, so Z or X acts on the cursor just
// drawn.
bool ReplaySelect::Update() {
  input_->Update();
  MoveCursor();
  kit::ClearScreen();
  registry_->Draw();
  return Decide();
}

void ReplaySelect::SearchReplayFiles(const std::string& pattern) {
  const GameContext& context = GameContext::Instance();
  // Files rejected by their name or their header are skipped silently. Every other file is
  // appended to the list of its mode and level, in the order the walk yields them.
  Vamt::WalkDataFolder(pattern, [&](std::string_view name, const std::string& path) {
    if (!IsReplayFileName(name)) return;
    const std::optional<ReplayHeader> header = ReadReplayHeader(context, path);
    if (!header) return;  // short, another version, or mode or level out of range
    ReplayListEntry entry;
    entry.path = path;
    entry.record = header->record;
    entry.dateTime = header->dateTime;
    entry.version = static_cast<int32_t>(header->version);
    lists_[ScoreTableIndex(entry.record.mode, entry.record.level)].push_back(std::move(entry));
  });
}

int32_t ReplaySelect::ShownListSize() const {
  // The hero list joins the DeathLabel and Fate lists of the hero level, DeathLabel first, in the
  // same order EntryUnderCursor and the hero screen's candidates use.
  if (heroChoice_) {
    return static_cast<int32_t>(lists_[ScoreTableIndex(DeathLabel, heroLevel_)].size() +
                                lists_[ScoreTableIndex(Fate, heroLevel_)].size());
  }
  return static_cast<int32_t>(lists_[ScoreTableIndex(modeColumn_, levelColumn_)].size());
}

const ReplayListEntry& ReplaySelect::EntryUnderCursor() const {
  // For example, with 3 DeathLabel and 4 Fate entries, scrollTop_ 2 and listRow_ 2 give index 4,
  // which is Fate entry 4 - 3 = 1.
  const auto index = static_cast<size_t>(scrollTop_ + listRow_);
  if (heroChoice_) {
    const auto& first = lists_[ScoreTableIndex(DeathLabel, heroLevel_)];
    if (index < first.size()) return first[index];
    return lists_[ScoreTableIndex(Fate, heroLevel_)][index - first.size()];
  }
  return lists_[ScoreTableIndex(modeColumn_, levelColumn_)][index];
}

void ReplaySelect::BoundWindow() {
  // For example, with 8 entries and 6 rows, scrollTop_ is held in 0..2 and listRow_ in 0..5. With
  // 0 entries last is -1, and the lower bound min(0, last) keeps clamp's low end from passing its
  // high end, so listRow_ becomes -1.
  scrollTop_ = std::clamp(scrollTop_, 0, std::max(0, entryCount_ - visibleRows_));
  const int32_t last = std::min(entryCount_, visibleRows_) - 1;
  listRow_ = std::clamp(listRow_, std::min(0, last), last);
}

void ReplaySelect::MoveCursor() {
  KeepTitleMusicPlaying();
  registry_->Update();

  // A direction counts on the first held frame and every 12th after it; only
  // the first counting one (up, down, left, right) is acted on.
  int direction = 0;
  for (const int bit : {kit::kPadUp, kit::kPadDown, kit::kPadLeft, kit::kPadRight}) {
    if (MenuRepeatActs(*input_, bit)) {
      direction = bit;
      break;
    }
  }

  // In the selector, up and down switch between the mode row (0) and the level row (1) without
  // wrapping. Left and right cycle the column with wrap-around: mode 0 stepping left gives
  // kGameModeCount - 1.
  if (listFocus_ == 0) {
    if (direction == kit::kPadUp && selectorRow_ > 0) {
      --selectorRow_;
      PlayFrontEndEffect(kMoveSound);
    } else if (direction == kit::kPadDown && selectorRow_ < 1) {
      ++selectorRow_;
      PlayFrontEndEffect(kMoveSound);
    } else if (direction == kit::kPadLeft || direction == kit::kPadRight) {
      const int step = direction == kit::kPadRight ? 1 : -1;
      if (selectorRow_ == 0) {
        modeColumn_ = (modeColumn_ + step + kGameModeCount) % kGameModeCount;
      } else {
        levelColumn_ = (levelColumn_ + step + kLevelCount) % kLevelCount;
      }
      PlayFrontEndEffect(kMoveSound);
      // A new column shows another list, so the count is read again and the window goes back to
      // its top.
      entryCount_ = ShownListSize();
      scrollTop_ = 0;
      listRow_ = 0;
    }
  } else {
    const int32_t last = std::min(entryCount_, visibleRows_) - 1;
    // Up first moves the row, and scrolls the window only once the row is at the top; down does
    // the same at the bottom.
    if (direction == kit::kPadUp) {
      if (listRow_ > 0) {
        --listRow_;
        PlayFrontEndEffect(kMoveSound);
      } else if (scrollTop_ > 0) {
        --scrollTop_;
        PlayFrontEndEffect(kMoveSound);
      }
    } else if (direction == kit::kPadDown) {
      if (listRow_ < last) {
        ++listRow_;
        PlayFrontEndEffect(kMoveSound);
      } else if (scrollTop_ < entryCount_ - visibleRows_) {
        ++scrollTop_;
        PlayFrontEndEffect(kMoveSound);
      }
    }
    if (listRow_ > last) {
      listRow_ = last;
    } else if (listRow_ < 0) {
      listRow_ = 0;
    }
  }
  CopyCursorToFrame();
}

bool ReplaySelect::Decide() {
  GameContext& context = GameContext::Instance();
  const int32_t pressed = input_->NewlyPressed();

  // Z on the selector moves the focus to the list. On an empty list Z returns to the title.
  // Otherwise Z starts the run of the entry under the cursor.
  if ((pressed & kit::kPadZ) != 0) {
    if (listFocus_ == 0) {
      listFocus_ = 1;
      PlayFrontEndEffect(kEnterSound);
    } else if (entryCount_ == 0) {
      SetNext(std::make_unique<Title>());
      SaveMemory();
      return false;
    } else {
      const ReplayListEntry& entry = EntryUnderCursor();
      // A hero choice keeps the current mode, takes the replay's level, shows the Fate best score
      // of that level, and adds 1 to the Fate play count through AddCapped.
      if (heroChoice_) {
        context.heroReplay = true;
        context.replayPath = entry.path;
        if (context.current) context.current->level = entry.record.level;
        const auto& record = context.scoreTable[ScoreTableIndex(Fate, entry.record.level)];
        if (context.best && record) context.best->score = record->score;
        if (context.playHistory) {
          context.playHistory->AddCapped(kFateCountKey, 1, PlayHistoryData::kCountCap);
        }
      } else {
        context.isReplay = true;
        context.replayPath = entry.path;
        if (context.current) {
          context.current->mode = entry.record.mode;
          context.current->level = entry.record.level;
        }
        // The table slot of the shown columns is the entry's own mode and level, because the shown
        // list is that slot's list.
        const auto& record =
            context.scoreTable[ScoreTableIndex(modeColumn_, levelColumn_)];
        if (context.best && record) context.best->score = record->score;
        // A Fate replay carries its hero's log.
        if (entry.record.mode == Fate) context.heroReplay = true;
      }
      SetNext(std::make_unique<ZorvelScene>());
      // The title music stops here, since the menus keep it playing every frame. SaveMemory keeps
      // the cursor for the next visit.
      StopTitleMusic();
      SaveMemory();
      return false;
    }
  }

  // X on the selector returns to the title's main menu. On the hero screen X returns to the title
  // without setting isReplay. Otherwise X only gives the focus back to the selector.
  if ((pressed & kit::kPadX) != 0) {
    if (listFocus_ == 0) {
      context.isReplay = true;  // the title opens at its main menu
      SetNext(std::make_unique<Title>());
      SaveMemory();
      return false;
    }
    if (heroChoice_) {
      SetNext(std::make_unique<Title>());
      SaveMemory();
      return false;
    }
    listFocus_ = 0;
  }
  return true;
}

void ReplaySelect::CopyCursorToFrame() {
  frame_->listFocus = listFocus_;
  frame_->modeColumn = modeColumn_;
  frame_->levelColumn = levelColumn_;
  frame_->selectorRow = selectorRow_;
  frame_->listRow = listRow_;
  frame_->scrollTop = scrollTop_;
  // entryCount is copied too, because column changes in MoveCursor alter it.
  frame_->entryCount = entryCount_;
}

void ReplaySelect::SaveMemory() const {
  GameContext& context = GameContext::Instance();
  // The cursor is stored only when the context holds a parameter. Cursor() gives the order mode,
  // level, selector row, list row, scroll top, which are the slots the constructor reads back.
  if (!context.replaySceneParameter) return;
  context.replaySceneParameter->listFocus = listFocus_;
  const std::array<int32_t, 5> cursor = Cursor();
  std::copy(cursor.begin(), cursor.end(), context.replaySceneParameter->cursor);
}
