// The exit: the play history saved as "save/history.dat" (one 40-byte
// record a key, in Shift-JIS key order), the kit released, exit status 0.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/frame_loop.h"
#include "front_end_fixture.h"
#include "game/frontend/parting.h"
#include "game/frontend/play_history.h"
#include "game/state/cp932_text.h"
#include "game/state/play_history_file.h"
#include "game/state/record_file_writer.h"
#include "game/state/record_mask.h"
#include "kit/log.h"

namespace frontend_test {
namespace {

namespace fs = std::filesystem;

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

struct StoredEntry {
  std::string key;  // UTF-8
  int64_t count;
  bool operator==(const StoredEntry&) const = default;
};

// The file's records, unmasked, in file order.
std::vector<StoredEntry> StoredEntries(const std::string& bytes) {
  std::vector<StoredEntry> entries;
  for (size_t at = 0; at + kHistoryRecordSize <= bytes.size(); at += kHistoryRecordSize) {
    std::string key;
    for (size_t i = 0; i < kHistoryKeySize; ++i) {
      const char c = static_cast<char>(bytes[at + i] ^ RecordMask::kHistoryKeyMask);
      if (c == 0) break;
      key.push_back(c);
    }
    uint64_t count = 0;
    for (int i = 7; i >= 0; --i) count = count << 8 | static_cast<uint8_t>(bytes[at + 32 + i]);
    entries.push_back({Cp932ToUtf8(key).value_or("?"), static_cast<int64_t>(count ^ RecordMask::kHistoryCountMask)});
  }
  return entries;
}

using PartingScene = FrontEnd;

// The whole way out, as the frame loop runs it: status 0 and the history
// saved, with or without a "save" folder (the exit makes a missing one).
TEST_F(PartingScene, EndsTheProgramWithStatusZero) {
  Context().playHistory->Set("総攻撃回数", 3);
  for (bool saveFolder : {true, false}) {
    SCOPED_TRACE(saveFolder);
    fs::remove_all("save");
    if (saveFolder) fs::create_directory("save");
    EXPECT_EXIT(
        {
          FrameLoop loop(std::make_unique<Parting>());
          std::exit(loop.Run());
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_TRUE(fs::is_regular_file(kPlayHistoryPath));
  }
}

TEST_F(PartingScene, WritesEveryKeyInShiftJisOrderAndReleasesTheKit) {
  fs::create_directory("save");
  PlayHistoryData& history = *Context().playHistory;
  history.Set("総攻撃回数", 12);
  history.Set("総移動距離", 345);
  history.Set("モードプレイ回数", -2);
  history.Set("ゲーム起動回数", 1);
  Start(std::make_unique<Parting>());
  EXPECT_FALSE(Frame());
  EXPECT_EQ(Scene(), nullptr);  // no successor
  EXPECT_EQ(Calls("DeleteAllImages").size(), 1u);
  EXPECT_EQ(Calls("DeleteAllSounds").size(), 1u);
  EXPECT_EQ(Calls("EndPlatform").size(), 1u);
  EXPECT_TRUE(Calls("DeleteAllFonts").empty());
  EXPECT_TRUE(backend_->Ended());

  const std::string file = ReadFile(kPlayHistoryPath);
  ASSERT_EQ(file.size(), 4 * kHistoryRecordSize);
  // In Shift-JIS "総移動距離" (91 8D 88 DA) comes before "総攻撃回数" (91 8D 8D 55);
  // UTF-8 would order them the other way round.
  EXPECT_EQ(StoredEntries(file), (std::vector<StoredEntry>{{"ゲーム起動回数", 1},
                                                           {"モードプレイ回数", -2},
                                                           {"総移動距離", 345},
                                                           {"総攻撃回数", 12}}));
  PlayHistoryData reread;
  ReadPlayHistory(reread);
  EXPECT_EQ(reread.Count("モードプレイ回数"), -2);
  EXPECT_TRUE(kit::test::LoggedLines().empty());
}

// After one visit to the play history, every key it shows is saved.
TEST_F(PartingScene, KeysShownByThePlayHistoryAreSaved) {
  fs::create_directory("save");
  { PlayHistory visit; }
  Start(std::make_unique<Parting>());
  EXPECT_FALSE(Frame());
  const std::vector<StoredEntry> entries = StoredEntries(ReadFile(kPlayHistoryPath));
  EXPECT_EQ(entries.size(), 27u);
  for (const StoredEntry& entry : entries) EXPECT_EQ(entry.count, 0) << entry.key;
}

// When the history cannot be saved ("save" is a file, so no folder can be
// made there, or the write itself fails) the old file (if any) stays, one
// caution is logged, and the program still ends normally.
TEST_F(PartingScene, AFailedWriteKeepsTheOldFileAndIsLogged) {
  struct Case {
    const char* what;
    bool saveIsAFile;  // else a folder lies where the temporary file should go
  } cases[] = {{"save is a file", true}, {"the write fails", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    kit::test::UseRecordingBackend();
    kit::test::ClearLoggedLines();
    fs::remove_all("save");
    std::string old;
    if (c.saveIsAFile) {
      std::ofstream("save") << "not a folder";
    } else {
      fs::create_directory("save");
      Context().playHistory->Set("old", 1);
      ASSERT_TRUE(WritePlayHistory(Context()));
      old = ReadFile(kPlayHistoryPath);
      fs::create_directory(TemporaryPathFor(kPlayHistoryPath));
    }
    Context().playHistory->Set("new", 2);
    Start(std::make_unique<Parting>());
    EXPECT_FALSE(Frame());
    EXPECT_EQ(Scene(), nullptr);
    EXPECT_EQ(ReadFile(kPlayHistoryPath), old);
    if (c.saveIsAFile) EXPECT_EQ(ReadFile("save"), "not a folder");
    EXPECT_EQ(kit::test::LoggedLines(),
              std::vector<std::string>{"Caution!! save/history.datを保存できません\n"});
  }
}

}  // namespace
}  // namespace frontend_test
