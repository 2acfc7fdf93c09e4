#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "framework/input.h"
#include "framework/mersenne_twister.h"
#include "framework/normal_input.h"
#include "framework/replay_input.h"
#include "kit/kit.h"
#include "kit/recording_backend.h"
#include "support/scripted_pad.h"

namespace {

using test_support::FrameBits;
using test_support::RunFrames;

constexpr int kFrames = 1000;

TEST(Input, PlaybackReproducesRecordingFrameByFrame) {
  kit::test::RecordingBackend& backend = kit::test::UseRecordingBackend();
  test_support::ScriptFiveButtonPad(backend, kFrames);
  Vamt::NormalInput recorder(kit::kPadKeyboardAndPad1, 5, true);
  const std::vector<FrameBits> recorded = RunFrames(recorder, kFrames);

  // The initial entry holds Z, held from construction; Z appears nowhere
  // else. Two directions change in the first frame, in ascending order.
  ASSERT_GE(recorder.log.size(), 3u);
  EXPECT_EQ(recorder.log[0], (InputLogEntry{kit::kPadZ, 0}));
  EXPECT_EQ(recorder.log[1], (InputLogEntry{0, 0}));
  EXPECT_EQ(recorder.log[2], (InputLogEntry{0, 2}));
  for (size_t i = 1; i < recorder.log.size(); ++i) EXPECT_NE(recorder.log[i].button, 4);
  EXPECT_EQ(recorded[0], (FrameBits{0x15, 0x10}));

  // Playback reads no pad: the back end now holds nothing pressed.
  backend.SetPadFrom(backend.Flips(), 0);
  Vamt::ReplayInput player(kit::kPadKeyboardAndPad1, 5);
  player.log = recorder.log;
  EXPECT_EQ(RunFrames(player, kFrames), recorded);
}

// Playback cases: a log and the states expected over a run of frames.
TEST(ReplayInput, PlaybackTable) {
  struct Case {
    const char* what;
    std::vector<InputLogEntry> log;
    int frames;
    std::vector<int32_t> states;  // state per frame; the last repeats
  } cases[] = {
      // Two changes in one frame both apply in that frame.
      {"same frame", {{0, 0}, {2, 0}, {2, 4}}, 4, {0, 0, 0x11, 0x11}},
      // A button byte of 0x80 or more toggles bit (byte & 31).
      {"high byte", {{0, 0}, {1, 0x84}, {3, 0xFF}}, 4, {0, 0x10, 0x10, static_cast<int32_t>(0x80000010u)}},
      // Once the log runs empty the state stays; no "initial" entry is
      // re-added whose bits (17) would later be read as a frame number.
      {"log runs out", {{0x10, 0}, {3, 0}}, 40, {0x10, 0x10, 0x10, 0x11}},
  };
  for (const Case& c : cases) {
    kit::test::UseRecordingBackend();
    Vamt::ReplayInput input(kit::kPadKeyboardAndPad1, 5);
    input.log.assign(c.log.begin(), c.log.end());
    const std::vector<FrameBits> bits = RunFrames(input, c.frames);
    for (int f = 0; f < c.frames; ++f) {
      const int32_t expected = c.states[std::min<size_t>(f, c.states.size() - 1)];
      EXPECT_EQ(bits[f].state, expected) << c.what << " frame " << f;
    }
    EXPECT_TRUE(input.log.empty()) << c.what;
  }
}

// Hold counters and anyHold: +1 per held frame, 0 on release, 16-bit wrap.
TEST(Input, HoldCountersWrapAndResetTable) {
  struct Case {
    const char* what;
    uint16_t zHold;
    int16_t anyHold;
    int32_t bits;
    uint16_t zHoldAfter;
    int16_t anyHoldAfter;
  } cases[] = {
      {"held for 65536 frames wraps to 0", 65535, 100, kit::kPadZ, 0, 101},
      {"anyHold wraps as a signed 16-bit count", 7, 32767, kit::kPadZ, 8, -32768},
      {"another button keeps anyHold counting", 7, 11, kit::kPadX, 0, 12},
      {"release resets both", 7, 11, 0, 0, 0},
  };
  for (const Case& c : cases) {
    kit::test::RecordingBackend& backend = kit::test::UseRecordingBackend();
    backend.SetPadFrom(1, c.bits);
    Vamt::NormalInput input(kit::kPadKeyboardAndPad1, 16, false);
    input.holdCount[4] = c.zHold;
    input.anyHold = c.anyHold;
    RunFrames(input, 1);
    EXPECT_EQ(input.holdCount[4], c.zHoldAfter) << c.what;
    EXPECT_EQ(input.anyHold, c.anyHoldAfter) << c.what;
  }
}

TEST(Input, HistoryKeepsSixtyNewestFirst) {
  kit::test::RecordingBackend& backend = kit::test::UseRecordingBackend();
  backend.SetPadFrom(1, kit::kPadLeft);
  backend.SetPadFrom(2, kit::kPadZ);
  Vamt::NormalInput input(kit::kPadKeyboardAndPad1, 16, false);
  input.ResizeHistory();
  RunFrames(input, 2);
  ASSERT_EQ(input.history.size(), 60u);
  EXPECT_EQ(input.history[0], kit::kPadZ);
  EXPECT_EQ(input.history[1], kit::kPadLeft);
  EXPECT_EQ(input.history[2], 0);
  EXPECT_TRUE(input.log.size() == 1);  // not recording: only the first entry
}

// Past the history's length the oldest frames drop out: after 150 frames it
// holds exactly the last 60, newest first; sizing it again keeps them.
TEST(Input, HistoryRollsOverKeepingTheNewestSixty) {
  kit::test::RecordingBackend& backend = kit::test::UseRecordingBackend();
  test_support::ScriptFiveButtonPad(backend, 150);
  Vamt::NormalInput input(kit::kPadKeyboardAndPad1, 5, false);
  input.ResizeHistory();
  const std::vector<FrameBits> bits = RunFrames(input, 150);
  input.ResizeHistory();
  ASSERT_EQ(input.history.size(), 60u);
  for (size_t i = 0; i < 60; ++i) EXPECT_EQ(input.history[i], bits[149 - i].state) << i;
}

// History entries newest first, then zeros up to `size`.
Vamt::InputHistory History(const std::vector<int32_t>& newestFirst, size_t size) {
  Vamt::InputHistory h;
  h.Resize(size);
  for (auto it = newestFirst.rbegin(); it != newestFirst.rend(); ++it) h.Push(*it);
  return h;
}

TEST(Input, MatchCommandTable) {
  // "13213Z": each character in an older entry than the one before.
  std::vector<int32_t> pattern = {3, 5, 1, 3, 5};
  auto withZAt = [&pattern](size_t index) {
    std::vector<int32_t> h = pattern;
    h.resize(index, 0);
    h.push_back(0x10);
    return h;
  };
  struct Case {
    const char* what;
    std::vector<std::pair<const char*, int>> commands;
    Vamt::InputHistory history;
    int32_t expected;
  } cases[] = {
      {"Z inside the window", {{"13213Z", 30}}, History(withZAt(29), 60), 0},
      {"Z at the window edge", {{"13213Z", 30}}, History(withZAt(30), 60), -1},
      {"other bits ignored on directions", {{"1Z", 60}}, History({0x3 | 0x20, 0x10}, 60), 0},
      {"directions must be exact", {{"1", 60}}, History({0x7}, 60), -1},
      {"Z matches with more bits", {{"Z", 60}}, History({0x13}, 60), 0},
      {"order: older entries later", {{"Z1", 60}}, History({0x3, 0x10}, 60), -1},
      {"5 never matches", {{"5", 60}}, History({0x0, 0x5}, 60), -1},
      {"z never matches", {{"z", 60}}, History({0x10}, 60), -1},
      {"first matching command wins", {{"8", 60}, {"2", 60}, {"Z", 60}},
       History({0x1, 0x10}, 60), 1},
      {"empty list", {}, History({0x10}, 60), -1},
      // Each mask takes its own, older entry: one entry never serves two.
      {"one Z is not two", {{"ZZ", 60}}, History({0x10}, 60), -1},
      {"one 1 is not two", {{"11", 60}}, History({0x3, 0x0}, 60), -1},
      {"two entries serve two", {{"11", 60}}, History({0x3, 0x3}, 60), 0},
      {"empty pattern matches at once", {{"", 60}}, History({}, 0), 0},
      // Windows beyond the history never read past it.
      {"window larger than history", {{"Z", 100}}, History({}, 60), -1},
      {"unsized history", {{"Z", 30}}, History({}, 0), -1},
  };
  kit::test::UseRecordingBackend();
  for (const Case& c : cases) {
    Vamt::NormalInput input(kit::kPadKeyboardAndPad1, 5, false);
    for (const auto& [text, window] : c.commands) input.commands.emplace_back(text, window);
    input.history = c.history;
    EXPECT_EQ(input.MatchCommand(), c.expected) << c.what;
  }
}

TEST(MersenneTwister, InitByArrayReferenceOutputs) {
  const uint32_t key[] = {0x123, 0x234, 0x345, 0x456};
  MersenneTwister generator(key);
  const uint32_t expected[] = {1067595299u, 955945823u, 477289528u, 4107218783u, 4228976476u};
  for (uint32_t value : expected) EXPECT_EQ(generator.GenRand(), value);
  // Far into the sequence (the reference's 1000th output).
  for (int i = 5; i < 999; ++i) generator.GenRand();
  EXPECT_EQ(generator.GenRand(), 3460025646u);
}

TEST(MersenneTwister, RunSeedsStayBelow0x7FFFFF) {
  for (int i = 0; i < 20; ++i) {
    const int32_t seed = NewRunSeed();
    EXPECT_GE(seed, 0);
    EXPECT_LT(seed, 0x7FFFFF);
  }
}

}  // namespace
