// Sound on the SDL back end with the dummy audio driver.
#include <SDL.h>
#include <SDL_mixer.h>

#include "kit/kit.h"
#include "kit/sdl/sdl_test_hooks.h"
#include "sdl_fixture.h"

namespace kit::testing {
namespace {

using SoundTest = SdlKitTest;

// Three plays fill the three channels the effect was loaded with, so the fourth play must reuse
// one of them rather than take a new mixer channel.
TEST_F(SoundTest, FourthOverlappingPlayRestartsTheOldest) {
  ASSERT_TRUE(kit::test::SoundIsOpen());
  // WriteWav with 44100 samples gives a length of 1000 in the music test, so this sound lasts two
  // seconds and no play ends on its own before the checks run.
  const int effect = LoadSoundEffect(WriteWav("hit.wav", 44100 * 2).c_str(), 3, -1);
  ASSERT_GT(effect, 0);
  EXPECT_EQ(IsSoundPlaying(effect), 0);
  for (int i = 0; i < 3; ++i) ASSERT_EQ(PlaySoundHandle(effect, kPlayBackground, 1), 0);
  const std::vector<int> three = kit::test::EffectChannels(effect);
  ASSERT_EQ(three.size(), 3u);
  EXPECT_EQ(IsSoundPlaying(effect), 1);
  // Mix_Playing(-1) counts every busy mixer channel, so this also shows that only the effect's
  // channels are in use.
  EXPECT_EQ(Mix_Playing(-1), 3);

  ASSERT_EQ(PlaySoundHandle(effect, kPlayBackground, 1), 0);
  // Still three plays: the oldest channel was restarted and is now newest.
  EXPECT_EQ(kit::test::EffectChannels(effect), (std::vector<int>{three[1], three[2], three[0]}));
  EXPECT_EQ(Mix_Playing(-1), 3);

  // Stopping by handle halts all of the effect's channels at once, so the mixer is left idle.
  ASSERT_EQ(StopSoundHandle(effect), 0);
  EXPECT_EQ(IsSoundPlaying(effect), 0);
  EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(SoundTest, MusicPlaysLoopsAndStops) {
  WriteWav("bgm.wav", 44100);
  // The file is written in lower case and loaded by an upper-case name, and the load must still
  // find it.
  const int music = LoadMusic("BGM.WAV");  // through the file layer
  ASSERT_GT(music, 0);
  EXPECT_EQ(GetSoundLength(music), 1000);
  EXPECT_EQ(SetSoundLoopPoint(3648, music), 0);
  EXPECT_EQ(SetSoundVolume(180, music), 0);
  EXPECT_EQ(IsSoundPlaying(music), 0);
  ASSERT_EQ(PlaySoundHandle(music, kPlayLoop, 1), 0);
  EXPECT_EQ(IsSoundPlaying(music), 1);
  SDL_Delay(50);  // the audio thread mixes a few blocks
  EXPECT_EQ(IsSoundPlaying(music), 1);
  ASSERT_EQ(StopSoundHandle(music), 0);
  EXPECT_EQ(IsSoundPlaying(music), 0);
  // The music is playing when every sound is deleted, so -1 below means the handle no longer
  // exists, not merely that playback stopped.
  ASSERT_EQ(PlaySoundHandle(music, kPlayBackground, 1), 0);
  EXPECT_EQ(DeleteAllSounds(), 0);
  EXPECT_EQ(IsSoundPlaying(music), -1);
}

TEST_F(SoundTest, MissingOrBrokenFilesFailToLoad) {
  // A missing path and a file that starts with RIFF but holds no valid WAV both give -1 rather
  // than a handle.
  EXPECT_EQ(LoadMusic((dir_ / "none.ogg").string().c_str()), -1);
  EXPECT_EQ(LoadSoundEffect((dir_ / "none.wav").string().c_str(), 3, -1), -1);
  EXPECT_EQ(LoadMusic(WriteFile("junk.wav", "RIFF but not really").c_str()), -1);
}

}  // namespace
}  // namespace kit::testing
