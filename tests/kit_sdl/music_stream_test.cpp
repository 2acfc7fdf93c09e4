// Music decoded while it plays, fed and mixed by hand in turn as the feeder
// and the audio thread would: what is heard against the whole piece decoded
// at once, its loop, its start, its volume, and a file that fails under it.
#include "kit/sdl/sound/music_stream.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <sndfile.h>

#include <algorithm>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "kit/sdl/sound/music_player.h"
#include "kit/sdl/sound/sound_decode.h"
#include "kit/sdl/sound/sound_source.h"
#include "kit/sdl/sound/stream_decoder.h"
#include "sound_file_bytes.h"
#include "support/temp_dir.h"

namespace kit::testing {
namespace {

constexpr int kLimit = 600;

// A stereo ramp at 44.1 kHz: both samples of frame i hold i % 30000.
class RampSource : public SoundSource {
 public:
  explicit RampSource(uint64_t frames) {
    format = AUDIO_S16SYS;
    channels = 2;
    rate = 44100;
    lengthFrames = frames;
  }
  int Read(void* buffer, int bytes) override {
    const uint64_t count = std::min<uint64_t>(lengthFrames - at_, static_cast<uint64_t>(bytes) / 4);
    auto* out = static_cast<int16_t*>(buffer);
    for (uint64_t i = 0; i < count; ++i) {
      out[2 * i] = out[2 * i + 1] = static_cast<int16_t>((at_ + i) % 30000);
    }
    at_ += count;
    return static_cast<int>(count) * 4;
  }
  bool Seek(uint64_t frame) override {
    at_ = frame;
    return frame <= lengthFrames;
  }

 protected:
  uint64_t at_ = 0;  // the next frame read
};

// Where the feeder may go on through a seek: a test opens it a step at a
// time, or for good.
struct SeekGate {
  std::mutex lock;
  std::condition_variable changed;
  bool open = true;
  int permits = 0;
  bool waiting = false;  // a seek waits for a permit
  uint64_t skipped = 0;  // frames read past by seeks

  void Pass(uint64_t frames) {
    std::unique_lock<std::mutex> guard(lock);
    waiting = true;
    changed.notify_all();
    changed.wait(guard, [this] { return open || permits > 0; });
    if (!open) --permits;
    waiting = false;
    skipped += frames;
    changed.notify_all();
  }
};

// The ramp of RampSource from a source that seeks as GSM 6.10 does: by
// reading on from where it stands, or from the start, 4,096 frames at a
// time, each through the gate of its second readers.
class SlowSeekRamp final : public RampSource {
 public:
  SlowSeekRamp(uint64_t frames, SeekGate* gate) : RampSource(frames), gate_(gate) {}
  bool Seek(uint64_t frame) override {
    if (frame > lengthFrames) return false;
    if (frame < at_) at_ = 0;
    while (at_ < frame) {
      const uint64_t step = std::min<uint64_t>(frame - at_, 4096);
      if (gated_) gate_->Pass(step);
      at_ += step;
    }
    return true;
  }
  bool SeeksByReading() const override { return true; }
  std::unique_ptr<SoundSource> OpenAnother() override {
    auto another = std::make_unique<SlowSeekRamp>(lengthFrames, gate_);
    another->gated_ = gate_ != nullptr;
    return another;
  }

 private:
  SeekGate* gate_;
  bool gated_ = false;
};

// What the stream mixes into silence over `frames` frames, in blocks of
// `block` frames, each after a feed, as the two threads take turns.
std::vector<int16_t> Heard(MusicStream& stream, size_t frames, size_t block) {
  std::vector<int16_t> out(frames * 2, 0);
  for (size_t done = 0; done < frames; done += block) {
    stream.Feed();
    stream.Mix(out.data() + done * 2, std::min(block, frames - done));
  }
  return out;
}

// The piece played from its start and looped at loopFrame (at its start
// when that lies at or past its end), over `frames`.
std::vector<int16_t> Looped(const std::vector<int16_t>& whole, size_t loopFrame, size_t frames) {
  if (loopFrame >= whole.size() / 2) loopFrame = 0;
  std::vector<int16_t> out;
  size_t at = 0;
  while (out.size() < frames * 2) {
    if (at == whole.size() / 2) at = loopFrame;
    out.push_back(whole[at * 2]);
    out.push_back(whole[at * 2 + 1]);
    ++at;
  }
  return out;
}

// The largest difference of two runs of samples, and where it is.
std::string LargestDifference(const std::vector<int16_t>& a, const std::vector<int16_t>& b, int* largest) {
  *largest = 0;
  size_t at = 0;
  for (size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
    const int d = std::abs(a[i] - b[i]);
    if (d > *largest) {
      *largest = d;
      at = i;
    }
  }
  return "largest difference " + std::to_string(*largest) + " at frame " + std::to_string(at / 2);
}

TEST(MusicStream, PlaysWhatTheWholePieceDecodedAtOnceIsAndLoopsOnTheLoopFrame) {
  // The title music's loop point lies 3,648 ms in; the noise is long enough
  // to run the ring round many times before each loop.
  const std::string ogg = CommittedOgg();
  const std::string wave22k = WaveOfNoise(22050, 22050 * 3 + 11);
  const std::string wave48k = WaveOfNoise(48000, 48000 * 2 + 5);
  const std::string mp3 = Mp3OfNoise(2, 44100, 44100 * 2 + 7);
  const std::string mp3Mpeg2 = Mp3OfNoise(1, 22050, 22050 * 3);
  // A chain of a second of one tone (a link of one page) and three of
  // another: the title's loop frame lies in the second link.
  const std::string chained =
      VorbisOf(2, 44100, Tone(2, 44100, 44100, 440), 1) + VorbisOf(2, 44100, Tone(2, 44100, 3 * 44100, 880), 2);
  const struct {
    const char* what;
    const std::string& bytes;
    const char* name;
    int rate;  // the mixer's
    bool sameRate;
  } cases[] = {
      {"Ogg Vorbis at its own rate", ogg, "a.ogg", 44100, true},
      {"Ogg Vorbis at 48 kHz", ogg, "a.ogg", 48000, false},
      {"Ogg Vorbis at 22.05 kHz", ogg, "a.ogg", 22050, false},
      {"WAVE of 22.05 kHz at its own rate", wave22k, "b.wav", 22050, true},
      {"WAVE of 22.05 kHz at 44.1 kHz", wave22k, "b.wav", 44100, false},
      {"WAVE of 48 kHz at 44.1 kHz", wave48k, "c.wav", 44100, false},
      {"MPEG-1 audio at its own rate", mp3, "d.mp3", 44100, true},
      {"MPEG-2 audio of 22.05 kHz at 44.1 kHz", mp3Mpeg2, "e.mp3", 44100, false},
      {"chained Ogg Vorbis at its own rate", chained, "f.ogg", 44100, true},
      {"chained Ogg Vorbis at 48 kHz", chained, "f.ogg", 48000, false},
  };
  for (const auto& c : cases) {
    SDL_RWops* memory = SDL_RWFromConstMem(c.bytes.data(), static_cast<int>(c.bytes.size()));
    DecodedSound whole;
    ASSERT_TRUE(DecodeSoundWithin(memory, c.name, kLimit, c.rate, 2, &whole)) << c.what;
    SDL_RWseek(memory, 0, RW_SEEK_SET);
    MusicStream stream(memory, OpenSoundWithin(memory, c.name, kLimit), kLimit, c.rate, 2);
    ASSERT_TRUE(stream.Open()) << c.what;
    ASSERT_EQ(stream.frames(), whole.frames) << c.what;
    // The loop frames of the game's title, and one a step past a multiple
    // of any ratio of rates.
    for (const uint64_t loopFrame : {uint64_t{3648} * static_cast<uint64_t>(c.rate) / 1000, uint64_t{12347}}) {
      stream.SetLoopFrame(loopFrame);
      stream.Play(true, true);
      const size_t frames = whole.frames * 2 + 12345;  // over two loops
      const std::vector<int16_t> heard = Heard(stream, frames, 1024);
      int largest = 0;
      const std::string where = LargestDifference(heard, Looped(whole.samples, loopFrame, frames), &largest);
      // The same frames; after a change of rate, each piece's conversion may
      // round its last bit the other way.
      EXPECT_LE(largest, c.sameRate ? 0 : 1)
          << c.what << ", loop frame " << loopFrame << ": " << where;
      EXPECT_EQ(stream.missedFrames(), 0u) << c.what;
      EXPECT_TRUE(stream.Playing()) << c.what;
    }
    EXPECT_FALSE(stream.TakeTrouble()) << c.what;
  }
}

TEST(MusicStream, LoopsBackToTheExactLoopFrameInBlocksOfAnySize) {
  const struct {
    uint64_t loopFrame, restart;
  } cases[] = {{300, 300}, {0, 0}, {49999, 49999}, {50000, 0}, {500000, 0}};
  for (const auto& c : cases) {
    for (const size_t block : {1024u, 7u, 4096u}) {
      // A source that seeks at once, and one that seeks by reading on.
      for (const bool slowSeek : {false, true}) {
        std::unique_ptr<SoundSource> source;
        if (slowSeek) {
          source = std::make_unique<SlowSeekRamp>(50000, nullptr);
        } else {
          source = std::make_unique<RampSource>(50000);
        }
        MusicStream stream(nullptr, std::move(source), kLimit, 44100, 2);
        ASSERT_TRUE(stream.Open());
        stream.SetLoopFrame(c.loopFrame);
        stream.Play(true, true);
        const std::vector<int16_t> heard = Heard(stream, 130000, block);
        uint64_t at = 0;
        for (size_t i = 0; i < 130000; ++i) {
          if (at == 50000) at = c.restart;
          ASSERT_EQ(heard[i * 2], static_cast<int16_t>(at % 30000)) << "loop frame " << c.loopFrame << ", block "
                                                                     << block << ", slow seek " << slowSeek
                                                                     << ", frame " << i;
          ++at;
        }
        EXPECT_TRUE(stream.Playing());
        EXPECT_EQ(stream.missedFrames(), 0u);
      }
    }
  }
}

TEST(MusicStream, ASlowSeekingPieceWrapsToALoopFrameMovedWhileItPlays) {
  // The second reader is on its way to the first loop frame, or there,
  // when the loop frame moves back, and then forward again.
  for (const uint64_t movedAt : {uint64_t{2048}, uint64_t{40000}}) {
    MusicStream stream(nullptr, std::make_unique<SlowSeekRamp>(300000, nullptr), kLimit, 44100, 2);
    ASSERT_TRUE(stream.Open());
    stream.SetLoopFrame(290000);
    stream.Play(true, true);
    std::vector<int16_t> heard = Heard(stream, movedAt, 1024);
    stream.SetLoopFrame(100);
    const std::vector<int16_t> second = Heard(stream, 300000 - movedAt + 1000, 1024);
    heard.insert(heard.end(), second.begin(), second.end());
    stream.SetLoopFrame(250000);
    const std::vector<int16_t> third = Heard(stream, 300000 + 1000, 1024);
    heard.insert(heard.end(), third.begin(), third.end());
    // The ring holds no wrap when the loop frame moves: each wrap goes to
    // the loop frame of its time.
    std::vector<uint64_t> expected;
    for (uint64_t i = 0; i < 300000; ++i) expected.push_back(i);
    for (uint64_t i = 100; i < 300000; ++i) expected.push_back(i);
    for (uint64_t i = 250000; expected.size() < heard.size() / 2; ++i) expected.push_back(i);
    for (size_t i = 0; i < expected.size(); ++i) {
      ASSERT_EQ(heard[i * 2], static_cast<int16_t>(expected[i] % 30000)) << "moved at " << movedAt << ", frame " << i;
    }
    EXPECT_EQ(stream.missedFrames(), 0u);
  }
}

TEST(MusicStream, ASlowSeekingPieceLoopingFarFromItsEndReadsUpToTheLoopFrameEachPass) {
  // A pass longer than the piece keeps decoded: the second reader reads the
  // piece from its start up to the loop frame while each pass plays.
  constexpr uint64_t kLength = 1000000, kLoop = 400000;
  static_assert(kLength - kLoop > MusicStream::kCachedLoopFrames);
  MusicStream stream(nullptr, std::make_unique<SlowSeekRamp>(kLength, nullptr), kLimit, 44100, 2);
  ASSERT_TRUE(stream.Open());
  stream.SetLoopFrame(kLoop);
  stream.Play(true, true);
  const size_t frames = kLength + 3 * (kLength - kLoop);
  const std::vector<int16_t> heard = Heard(stream, frames, 1024);
  uint64_t at = 0;
  for (size_t i = 0; i < frames; ++i) {
    if (at == kLength) at = kLoop;
    ASSERT_EQ(heard[i * 2], static_cast<int16_t>(at % 30000)) << "frame " << i;
    ++at;
  }
  EXPECT_EQ(stream.missedFrames(), 0u);
}

TEST(MusicStream, AGsmPieceLoopingLateGivesWhatASeekGivesAtEachWrap) {
  // A minute of GSM 6.10, in which libsndfile cannot seek: each wrap needs
  // the piece read from its start to the loop frame, a few seconds before
  // the end, while the short pass before it plays. Each pass after the
  // first is what a decoder started at the loop frame gives (SDL's change
  // from mono to stereo may round the last sample of a block a unit the
  // other way, so that this may differ from the whole decoded at once).
  const std::string gsm = SndfileSound(SF_FORMAT_WAV | SF_FORMAT_GSM610, 1, 8000, Noise(1, 8000 * 60));
  ASSERT_FALSE(gsm.empty());
  for (const int rate : {8000, 44100}) {
    SDL_RWops* memory = SDL_RWFromConstMem(gsm.data(), static_cast<int>(gsm.size()));
    MusicStream stream(memory, OpenSoundWithin(memory, "g.wav", kLimit), kLimit, rate, 2);
    ASSERT_TRUE(stream.Open());
    const uint64_t end = stream.frames();
    const uint64_t loopFrame = end - static_cast<uint64_t>(rate) * 3 / 2 - 7;
    // The first pass, and each after it.
    std::vector<int16_t> expected((end + 3 * (end - loopFrame)) * 2);
    {
      SDL_RWops* file = SDL_RWFromConstMem(gsm.data(), static_cast<int>(gsm.size()));
      std::unique_ptr<SoundSource> source = OpenSoundWithin(file, "g.wav", kLimit);
      ASSERT_TRUE(source);
      StreamDecoder decoder(*source, kLimit, rate, 2);
      ASSERT_TRUE(decoder.Start(0));
      ASSERT_EQ(decoder.Decode(expected.data(), end), static_cast<long>(end));
      ASSERT_TRUE(decoder.Start(loopFrame));
      ASSERT_EQ(decoder.Decode(expected.data() + end * 2, end - loopFrame), static_cast<long>(end - loopFrame));
      for (int pass = 1; pass < 3; ++pass) {
        std::copy_n(expected.begin() + static_cast<ptrdiff_t>(end * 2), (end - loopFrame) * 2,
                    expected.begin() + static_cast<ptrdiff_t>((end + pass * (end - loopFrame)) * 2));
      }
      source.reset();
      SDL_RWclose(file);
    }
    stream.SetLoopFrame(loopFrame);
    stream.Play(true, true);
    const std::vector<int16_t> heard = Heard(stream, expected.size() / 2, 1024);
    int largest = 0;
    const std::string where = LargestDifference(heard, expected, &largest);
    EXPECT_EQ(largest, 0) << "at " << rate << " Hz: " << where;
    EXPECT_EQ(stream.missedFrames(), 0u) << rate;
    EXPECT_FALSE(stream.TakeTrouble()) << rate;
  }
}

TEST(MusicStream, RemovingAPieceWaitsForOneStepOfTheSeekToItsLoopFrame) {
  // The feeder's second reader seeks by reading from the start to a loop
  // frame two million frames in, 4,096 frames a permit (some 490 in all).
  // Removing the piece meanwhile waits for the feeder's step, not for the
  // whole seek.
  SeekGate gate;
  gate.open = false;
  auto stream = std::make_shared<MusicStream>(nullptr, std::make_unique<SlowSeekRamp>(2000000, &gate), kLimit,
                                              44100, 2);
  ASSERT_TRUE(stream->Open());
  stream->SetLoopFrame(1999000);
  MusicPlayer player;
  ASSERT_TRUE(player.StartFeeding());
  player.Add(stream);
  stream->Play(true, true);
  player.Wake();
  {
    std::unique_lock<std::mutex> guard(gate.lock);
    gate.changed.wait(guard, [&] { return gate.waiting; });
  }
  bool removing = false, removed = false;
  std::thread remover([&] {
    {
      std::lock_guard<std::mutex> guard(gate.lock);
      removing = true;
    }
    player.Remove(stream.get());
    std::lock_guard<std::mutex> guard(gate.lock);
    removed = true;
    gate.changed.notify_all();
  });
  // The permits the feeder takes from when Remove is called: those of the
  // round under way then, and of one that began before the piece was off
  // the list, each a step of 64 Ki frames, 16 permits.
  int permits = 0;
  for (;;) {
    std::unique_lock<std::mutex> guard(gate.lock);
    gate.changed.wait(guard, [&] { return removed || (gate.waiting && gate.permits == 0); });
    if (removed) break;
    ++gate.permits;
    if (removing) ++permits;
    gate.changed.notify_all();
  }
  remover.join();
  EXPECT_LE(permits, 32);
  // Neither thread touches it after: opened, the gate lets nothing through.
  uint64_t skipped = 0;
  {
    std::lock_guard<std::mutex> guard(gate.lock);
    skipped = gate.skipped;
    gate.open = true;
    gate.changed.notify_all();
  }
  player.Wake();
  std::vector<int16_t> out(2048, 0);
  player.Mix(out.data(), 1024);
  player.StopFeeding();
  EXPECT_EQ(gate.skipped, skipped);
  EXPECT_EQ(out, std::vector<int16_t>(2048, 0));
}

TEST(MusicStream, OncePlaysToTheEndAndStops) {
  MusicStream stream(nullptr, std::make_unique<RampSource>(30000), kLimit, 44100, 2);
  ASSERT_TRUE(stream.Open());
  stream.Play(false, true);
  const std::vector<int16_t> heard = Heard(stream, 31000, 1000);
  for (int i = 0; i < 30000; ++i) ASSERT_EQ(heard[i * 2], i) << i;
  for (int i = 30000; i < 31000; ++i) ASSERT_EQ(heard[i * 2], 0) << i;
  EXPECT_FALSE(stream.Playing());
  EXPECT_EQ(stream.missedFrames(), 0u);
}

TEST(MusicStream, StartsFromTheStartInTheNextBlockAndStopsAtOnce) {
  MusicStream stream(nullptr, std::make_unique<RampSource>(100000), kLimit, 44100, 2);
  ASSERT_TRUE(stream.Open());
  stream.Play(true, true);
  Heard(stream, 40000, 1024);
  // Started again with no feed between: the first frames were kept.
  stream.Play(true, true);
  std::vector<int16_t> out(2048, 0);
  stream.Mix(out.data(), 1024);
  for (int i = 0; i < 1024; ++i) ASSERT_EQ(out[i * 2], i) << i;
  // Played again while playing, not from the start: it goes on.
  stream.Play(true, false);
  std::fill(out.begin(), out.end(), int16_t{0});
  stream.Mix(out.data(), 1);
  EXPECT_EQ(out[0], 1024);
  // Stopped, it adds nothing; played, it starts from its start.
  stream.Stop();
  EXPECT_FALSE(stream.Playing());
  out.assign(2048, 7);
  stream.Feed();
  stream.Mix(out.data(), 1024);
  EXPECT_EQ(out, std::vector<int16_t>(2048, 7));
  stream.Play(true, false);
  const std::vector<int16_t> heard = Heard(stream, 20000, 1024);
  for (int i = 0; i < 20000; ++i) ASSERT_EQ(heard[i * 2], i) << i;
  EXPECT_EQ(stream.missedFrames(), 0u);
}

TEST(MusicStream, VolumeIsLinearAndMixingSaturates) {
  // A source whose first frames are these two, over and over.
  class TwoFrames final : public SoundSource {
   public:
    TwoFrames() {
      format = AUDIO_S16SYS;
      channels = 2;
      rate = 44100;
      lengthFrames = 2;
    }
    int Read(void* buffer, int bytes) override {
      if (given_ || bytes < 8) return 0;
      const int16_t frames[4] = {1000, -1000, 30000, -30000};
      std::copy_n(frames, 4, static_cast<int16_t*>(buffer));
      given_ = true;
      return 8;
    }
    bool Seek(uint64_t frame) override {
      given_ = frame > 0;
      return frame == 0;
    }

   private:
    bool given_ = false;
  };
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
    MusicStream stream(nullptr, std::make_unique<TwoFrames>(), kLimit, 44100, 2);
    ASSERT_TRUE(stream.Open());
    stream.SetVolume(c.volume);
    stream.Play(false, true);
    int16_t out[4] = {c.before[0], c.before[1], c.before[2], c.before[3]};
    stream.Mix(out, 2);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(out[i], c.after[i]) << "volume " << c.volume << " sample " << i;
  }
}

TEST(MusicStream, AWaveTruncatedWhilePlayingPlaysSilenceAndTellsOnce) {
  test_support::ScopedTempDir dir;
  const std::filesystem::path path = dir.Path() / "tune.wav";
  const size_t frames = 44100;
  const std::string wave = WaveOfNoise(44100, static_cast<int>(frames));
  std::ofstream(path, std::ios::binary).write(wave.data(), static_cast<std::streamsize>(wave.size()));
  SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
  ASSERT_NE(file, nullptr);
  MusicStream stream(file, OpenSoundWithin(file, "tune.wav", kLimit), kLimit, 44100, 2);
  ASSERT_TRUE(stream.Open());
  stream.SetLoopFrame(1000);
  stream.Play(true, true);
  Heard(stream, 1024, 1024);
  // Cut short while playing, to a tenth of its frames.
  std::filesystem::resize_file(path, wave.size() - frames * 4 * 9 / 10);
  const std::vector<int16_t> heard = Heard(stream, frames * 3, 1024);
  EXPECT_TRUE(stream.TakeTrouble());
  EXPECT_FALSE(stream.TakeTrouble());
  EXPECT_TRUE(stream.Playing());
  // The decoder had read the first 16,384 frames (two of its blocks) before
  // the cut; what the file no longer holds is silence after them, and each
  // time round the loop. `heard` starts 1,024 frames in.
  const auto silent = [&](size_t from, size_t to) {
    for (size_t i = from - 1024; i < to - 1024; ++i) {
      if (heard[i * 2] != 0 || heard[i * 2 + 1] != 0) return false;
    }
    return true;
  };
  EXPECT_FALSE(silent(1024, 16384));
  EXPECT_TRUE(silent(16384, 44100));
  EXPECT_TRUE(silent(44100 + 4410, 88200));
}

}  // namespace
}  // namespace kit::testing
