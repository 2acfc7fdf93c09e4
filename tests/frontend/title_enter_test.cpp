// What the title reads when it becomes the running scene: the score table
// from the five score files, and whether the play-history file exists.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "front_end_fixture.h"
#include "game/frontend/title.h"
#include "game/state/play_history_file.h"
#include "game/state/record_bytes.h"
#include "game/state/score_file.h"

namespace frontend_test {
namespace {

ScoreData Record(int32_t score, const char* name, int32_t mode, int32_t level) {
  ScoreData record(1);
  record.score = score;
  std::strncpy(record.name, name, 8);
  record.mode = mode;
  record.level = level;
  return record;
}

using TitleEnter = FrontEnd;

// Missing files keep their mode's entries; a short file gives the records it
// holds whole and empty records of their level for the rest.
TEST_F(TitleEnter, ReadsTheScoreTableFromTheFiles) {
  for (int i = 0; i < kScoreTableSize; ++i) {
    ScoreData& entry = *Context().scoreTable[i];
    entry.score = 1000 + i;
    std::strcpy(entry.name, "OLD");
    entry.frozen = 1;
  }
  WriteScoreFile(Context(), Original,
                 {Record(11, "AAA", 0, 0), Record(12, "BBB", 0, 1), Record(13, "CCC", 0, 2)});
  // One whole record and half of the second.
  WriteScoreFile(Context(), Formula,
                 {Record(21, "DDD", 2, 0), Record(22, "EEE", 2, 1), Record(23, "FFF", 2, 2)},
                 kRecordBlockSize + 14);
  std::filesystem::create_directories("save");
  std::ofstream(ScoreFilePath(AirFlow));  // empty

  Start(std::make_unique<Title>());

  struct Expected {
    int mode, level;
    int32_t score;
    const char* name;
    int32_t storedMode, storedLevel;
  } expected[] = {
      {0, 0, 11, "AAA", 0, 0},   {0, 1, 12, "BBB", 0, 1},   {0, 2, 13, "CCC", 0, 2},
      {1, 0, 1001, "OLD", 0, 0}, {1, 2, 1011, "OLD", 0, 0}, {3, 1, 1008, "OLD", 0, 0},
      {2, 0, 21, "DDD", 2, 0},   {2, 1, 0, "", 0, 1},       {2, 2, 0, "", 0, 2},
      {4, 0, 0, "", 0, 0},       {4, 1, 0, "", 0, 1},       {4, 2, 0, "", 0, 2},
  };
  for (const Expected& e : expected) {
    SCOPED_TRACE(std::to_string(e.mode) + "/" + std::to_string(e.level));
    const ScoreData& entry = *Context().scoreTable[ScoreTableIndex(e.mode, e.level)];
    EXPECT_EQ(entry.score, e.score);
    EXPECT_STREQ(entry.name, e.name);
    EXPECT_EQ(entry.mode, e.storedMode);
    EXPECT_EQ(entry.level, e.storedLevel);
    EXPECT_EQ(entry.frozen, 1);
  }
}

// Without "save/history.dat" every title entry lowers the three headings by
// one more; with the file they stay.
TEST_F(TitleEnter, HeadingCountsFallWhileTheHistoryFileIsMissing) {
  const char* headings[] = {"モードプレイ回数", "野菜撃破回数", "野菜被弾回数"};
  Context().playHistory->Set("オリジナル", 5);
  for (int64_t entry = 1; entry <= 3; ++entry) {
    Start(std::make_unique<Title>());
    for (const char* key : headings) EXPECT_EQ(Context().playHistory->Count(key), -entry) << key;
  }
  EXPECT_EQ(Context().playHistory->Count("オリジナル"), 5);
  EXPECT_EQ(Context().playHistory->ByCp932Key().size(), 4u);

  std::filesystem::create_directories("save");
  ASSERT_TRUE(WritePlayHistory(Context()));
  Start(std::make_unique<Title>());
  for (const char* key : headings) EXPECT_EQ(Context().playHistory->Count(key), -3) << key;
}

}  // namespace
}  // namespace frontend_test
