#include "game/state/game_context.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
constexpr int64_t kMin = std::numeric_limits<int64_t>::min();

TEST(GameContext, InstanceIsOneObjectWithFixedMasks) {
  GameContext& a = GameContext::Instance();
  const uint32_t masks[] = {a.HeaderMask, a.DataMask, a.ButtonMask, a.ScoreMask};
  GameContext& b = GameContext::Instance();
  EXPECT_EQ(&a, &b);
  EXPECT_EQ(masks[0], b.HeaderMask);
  EXPECT_EQ(masks[3], b.ScoreMask);
  // Two contexts of one program read each other's files: same words.
  GameContext other;
  EXPECT_EQ(other.DataMask, a.DataMask);
  EXPECT_EQ(other.ButtonMask, a.ButtonMask);
}

TEST(GameContext, StartsEmpty) {
  GameContext c;
  EXPECT_FALSE(c.isReplay);
  EXPECT_FALSE(c.heroReplay);
  EXPECT_EQ(c.replayVersion, 0);
  EXPECT_TRUE(c.replayPath.empty());
  EXPECT_TRUE(c.fonts.empty());
  EXPECT_EQ(c.current, nullptr);
  for (const auto& entry : c.scoreTable) EXPECT_EQ(entry, nullptr);
  EXPECT_EQ(c.playHistory, nullptr);
  EXPECT_EQ(c.scriptVm, nullptr);
}

// Every shared member releases in the reverse of the field order. Each member
// gets a null pointer with a deleter that notes its name (a deleter runs for
// a null pointer too), so no member type needs to be complete here.
TEST(GameContext, ReleasesMembersInReverseFieldOrder) {
  std::vector<std::string> released;
  auto note = [&released](std::string name) {
    return [&released, name](auto*) { released.push_back(name); };
  };
  {
    GameContext c;
    c.scriptVm.reset(new ScriptVmHolder);
    c.fonts.emplace_back(static_cast<Vamt::FontControl*>(nullptr), note("fonts"));
    c.sound.reset(static_cast<Vamt::SoundControl*>(nullptr), note("sound"));
    c.current.reset(static_cast<ScoreData*>(nullptr), note("current"));
    c.best.reset(static_cast<ScoreData*>(nullptr), note("best"));
    c.result.reset(static_cast<ScoreData*>(nullptr), note("result"));
    for (int i = 0; i < kScoreTableSize; ++i) {
      c.scoreTable[i].reset(static_cast<ScoreData*>(nullptr), note("table" + std::to_string(i)));
    }
    c.finishedInput.reset(static_cast<Vamt::Input*>(nullptr), note("finishedInput"));
    c.replaySceneParameter.reset(static_cast<ReplaySceneParameter*>(nullptr), note("replayScene"));
    c.playerProperty.reset(static_cast<PlayerProperty*>(nullptr), note("playerProperty"));
    c.enemyProperties["Carrot"].reset(static_cast<EnemyProperty*>(nullptr), note("enemies"));
    c.playHistory.reset(static_cast<PlayHistoryData*>(nullptr), note("playHistory"));
  }
  std::vector<std::string> expected = {"playHistory", "enemies", "playerProperty", "replayScene",
                                       "finishedInput"};
  for (int i = kScoreTableSize - 1; i >= 0; --i) expected.push_back("table" + std::to_string(i));
  for (const char* name : {"result", "best", "current", "sound", "fonts"}) expected.push_back(name);
  EXPECT_EQ(released, expected);
}

TEST(PlayHistoryData, AddCappedTable) {
  const int64_t cap = PlayHistoryData::kCountCap;
  struct Case {
    bool present;
    int64_t start, n, cap, expected;
  } cases[] = {
      {false, 0, 1, cap, 1},
      {true, cap, 1, cap, cap},                // a full counter stays full
      {false, 0, 5000000000, cap, cap},        // a missing key gets min(n, cap)
      {false, 0, -1, cap, -1},                 // the title lowers a missing heading
      {true, -1, -1, cap, -2},
      {true, 41, 1, PlayHistoryData::kPlayTimeCap, 42},
      {true, PlayHistoryData::kPlayTimeCap - 1, 5, PlayHistoryData::kPlayTimeCap,
       PlayHistoryData::kPlayTimeCap},
      // Counts read from a damaged file near the 64-bit limits saturate.
      {true, kMax, 1, kMax, kMax},
      {true, kMax - 1, 7, cap, cap},
      {true, kMin, -1, cap, kMin},
      {true, kMax, -1, kMax, kMax - 1},
  };
  for (const Case& c : cases) {
    PlayHistoryData history;
    if (c.present) history.Set("総攻撃回数", c.start);
    history.AddCapped("総攻撃回数", c.n, c.cap);
    EXPECT_EQ(history.Count("総攻撃回数"), c.expected)
        << "start " << c.start << " n " << c.n << " cap " << c.cap;
  }
}

TEST(PlayHistoryData, KeysAreShiftJisBytesInByteOrder) {
  PlayHistoryData history;
  history.AddCapped("総攻撃回数", 1, PlayHistoryData::kCountCap);
  history.AddCapped(kDistanceKey, 2, PlayHistoryData::kDistanceCap);
  EXPECT_EQ(history.Count("missing"), 0);
  EXPECT_EQ(history.ByCp932Key().size(), 2u);  // Count does not add
  EXPECT_EQ(history.CountAdding("missing"), 0);
  EXPECT_EQ(history.ByCp932Key().size(), 3u);

  auto it = history.ByCp932Key().begin();
  ++it;  // "missing" (ASCII) sorts first
  // 総移動距離 = 91 8D 88 DA 93 AE ...; 総攻撃回数 = 91 8D 8D 55 ...
  EXPECT_EQ(it->first, "\x91\x8D\x88\xDA\x93\xAE\x8B\x97\x97\xA3");
  EXPECT_EQ(it->second, 2);
  ++it;
  EXPECT_EQ(it->first.substr(0, 4), "\x91\x8D\x8D\x55");
  EXPECT_EQ(it->second, 1);
}

}  // namespace
