// The music voice's mixing step as a pure function: no audio device.
#include "kit/sdl/sound/music_voice.h"

#include <gtest/gtest.h>

#include <vector>

namespace kit {
namespace {

// A stereo ramp: both samples of frame i hold i.
std::vector<int16_t> Ramp(size_t frames) {
  std::vector<int16_t> pcm;
  for (size_t i = 0; i < frames; ++i) {
    // Frames are interleaved left then right, so frame i sits at pcm[2i] and pcm[2i+1].
    pcm.push_back(static_cast<int16_t>(i));
    pcm.push_back(static_cast<int16_t>(i));
  }
  return pcm;
}

// The source frames a run of the voice plays (left channel), mixed in
// blocks of `block` frames as the audio thread would.
std::vector<int> Played(const std::vector<int16_t>& pcm, MusicVoiceState& state, size_t frames,
                        size_t block) {
  // The output starts at zero and the voice adds onto it, so any frame the voice does not play
  // reads back as 0.
  std::vector<int16_t> out(frames * 2, 0);
  for (size_t done = 0; done < frames; done += block) {
    // The state carries the play position from call to call, so each block resumes where the last
    // stopped; the last block is cut short, e.g. 3000 frames in blocks of 7 end with a block of 4
    // (428 × 7 = 2996).
    MixMusicVoice(pcm.data(), pcm.size() / 2, 2, state, out.data() + done * 2,
                  std::min(block, frames - done));
  }
  std::vector<int> left;
  // Only even indices are kept: the left sample of each output frame.
  for (size_t i = 0; i < frames; ++i) left.push_back(out[i * 2]);
  return left;
}

TEST(MusicVoice, LoopsBackToTheExactLoopFrame) {
  const struct {
    size_t loopFrame;
    size_t expectedRestart;
  } cases[] = {{300, 300}, {0, 0}, {999, 999}, {1000, 0}, {5000, 0}};
  const std::vector<int16_t> pcm = Ramp(1000);
  for (const auto& c : cases) {
    // 1024 is longer than the whole source, 7 does not divide 1000 so the wrap falls inside a
    // block, and 1 mixes a single frame per call.
    for (size_t block : {1024u, 7u, 1u}) {
      MusicVoiceState state;
      state.playing = true;
      state.looping = true;
      state.loopFrame = c.loopFrame;
      const std::vector<int> played = Played(pcm, state, 3000, block);
      // 0..999, then from the loop frame on, again and again.
      std::vector<int> expected;
      size_t pos = 0;
      for (int i = 0; i < 3000; ++i) {
        // E.g. loop frame 300: 0..999, then 300..999 (700 frames), then 300..999 again until 3000
        // frames are out.
        if (pos == 1000) pos = c.expectedRestart;
        expected.push_back(static_cast<int>(pos++));
      }
      ASSERT_EQ(played, expected) << "loop frame " << c.loopFrame << " block " << block;
      EXPECT_TRUE(state.playing);
    }
  }
}

TEST(MusicVoice, OncePlaysToTheEndAndStops) {
  const std::vector<int16_t> pcm = Ramp(100);
  MusicVoiceState state;
  state.playing = true;
  // Blocks of 64, 64 and 22; the source's end at frame 100 falls inside the second block.
  const std::vector<int> played = Played(pcm, state, 150, 64);
  for (int i = 0; i < 100; ++i) ASSERT_EQ(played[i], i);
  for (int i = 100; i < 150; ++i) ASSERT_EQ(played[i], 0);
  EXPECT_FALSE(state.playing);
}

TEST(MusicVoice, VolumeIsLinearAndMixingSaturates) {
  const std::vector<int16_t> pcm = {1000, -1000, 30000, -30000};
  const struct {
    int volume;
    int16_t before[4];
    int16_t after[4];
  } cases[] = {
      {255, {0, 0, 0, 0}, {1000, -1000, 30000, -30000}},
      {128, {0, 0, 0, 0}, {501, -501, 15058, -15058}},
      {0, {5, 5, 5, 5}, {5, 5, 5, 5}},
      {255, {100, 100, 10000, -10000}, {1100, -900, 32767, -32768}},
  };
  for (const auto& c : cases) {
    MusicVoiceState state;
    state.playing = true;
    state.volume = c.volume;
    int16_t out[4] = {c.before[0], c.before[1], c.before[2], c.before[3]};
    MixMusicVoice(pcm.data(), 2, 2, state, out, 2);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(out[i], c.after[i]) << "volume " << c.volume << " sample " << i;
  }
}

TEST(MusicVoice, StoppedVoiceAddsNothing) {
  const std::vector<int16_t> pcm = Ramp(10);
  // A default state is not playing, so the mix neither writes to the output nor moves the
  // position.
  MusicVoiceState state;  // not playing
  int16_t out[4] = {7, 7, 7, 7};
  MixMusicVoice(pcm.data(), 10, 2, state, out, 2);
  EXPECT_EQ(out[0], 7);
  EXPECT_EQ(state.position, 0u);
}

}  // namespace
}  // namespace kit
