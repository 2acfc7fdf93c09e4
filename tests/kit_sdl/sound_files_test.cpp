// Sound files on the SDL back end: each is read by the decoder its name says
// and refused when it is longer than any piece or effect, with the dummy
// audio driver and without an audio device; the store reports only the files
// refused.
#include <SDL.h>
#include <sndfile.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "framework/sound_control.h"
#include "kit/backend.h"
#include "kit/kit.h"
#include "kit/log.h"
#include "kit/sdl/sdl_test_hooks.h"
#include "kit/sdl/sound/sound_decode.h"
#include "kit/sdl/sound/sound_source.h"
#include "file_bytes.h"
#include "sdl_fixture.h"
#include "sound_file_bytes.h"
#include "sound_folders.h"
#include "support/scoped_environment.h"

namespace kit::testing {
namespace {

// The length of CommittedOgg's 804,384 frames at 44.1 kHz.
constexpr int kCommittedOggMs = 18240;

// The head of a FLAC stream of one hour of 8 kHz silence (its STREAMINFO).
const std::string kHourOfFlac = std::string("fLaC\x80\0\0\x22", 8) +
                                std::string("\xff\xff\xff\xff\0\0\x0c\0\0\x0d\x01\xf4\0\x70\x01\xb7"
                                            "\x74\0\xef\xef\x50\xa7\xcb\x27\x8c\xf9\x6c\xf4\xb9\xd9"
                                            "\x35\x2b\x65\x41",
                                            34);

// MPEG audio of 0.2 s of real sound whose length frame claims 2,300 frames,
// 60.08 s: the Xing frame's count, after its tag and flags.
std::string Mp3ClaimingAMinute() {
  std::string mp3 = Mp3OfNoise(2, 44100, 8820);
  const size_t xing = mp3.find("Xing");
  if (xing == std::string::npos) return {};
  return mp3.replace(xing + 8, 4, BigEndian(2300));
}

// Bytes of a pseudo-random generator, no sound of any kind.
std::string RandomBytes(size_t count) {
  std::string out(count, '\0');
  uint32_t seed = 99;
  for (char& c : out) {
    seed = seed * 1664525 + 1013904223;
    c = static_cast<char>(seed >> 24);
  }
  return out;
}

struct SoundCase {
  std::string what;
  std::string name;
  std::string bytes;
  int musicMs;   // GetSoundLength of LoadMusic's sound; -1: refused
  int effectMs;  // the same for LoadSoundEffect
};

std::vector<SoundCase> SoundCases() {
  const std::string oneSecond = Wave(1, 2, 44100, 16, std::string(44100 * 4, '\0'));
  const std::string halfSecond(22050 * 4, '\0');
  std::vector<SoundCase> cases = {
      {"WAVE", "a.wav", oneSecond, 1000, 1000},
      {"WAVE with its extension in capitals", "b.WAV", oneSecond, 1000, 1000},
      {"Ogg Vorbis", "c.ogg", CommittedOgg(), kCommittedOggMs, kCommittedOggMs},
      {"WAVE named .ogg", "d.ogg", oneSecond, -1, -1},
      {"WAVE named .mp3", "e.mp3", oneSecond, -1, -1},
      {"MPEG audio", "m.mp3", Mp3Silence(40), 1044, 1044},
      {"MPEG audio named .wav", "n.wav", Mp3Silence(40), -1, -1},
      {"MPEG audio named .ogg", "o.ogg", Mp3Silence(40), -1, -1},
      {"MPEG audio of 60.1 s", "p.mp3", Mp3Silence(2300), 60081, -1},
      {"Ogg Vorbis named .wav", "f.wav", CommittedOgg(), -1, -1},
      {"FLAC named .ogg", "g.ogg", kHourOfFlac, -1, -1},
      {"FLAC named .wav", "h.wav", kHourOfFlac, -1, -1},
      {"FLAC named .mp3", "i.mp3", kHourOfFlac, -1, -1},
      // 61 seconds in 6,100 bytes: longer than any effect, not than a piece.
      {"WAVE of 61 s at 100 Hz", "k.wav", Wave(1, 1, 100, 8, std::string(6100, '\x80')), 61000,
       -1},
      {"WAVE of 11 min at 100 Hz", "l.wav", Wave(1, 1, 100, 8, std::string(66000, '\x80')), -1,
       -1},
      // Below the lowest rate taken: converting it to the mixer's would
      // take a buffer hundreds of times its frames.
      {"WAVE of 600 s at 1 Hz", "a1.wav", Wave(1, 1, 1, 8, std::string(600, '\x80')), -1, -1},
      // Under a millisecond holds nothing to hear; a millisecond does.
      {"WAVE of one frame at 48 kHz", "y.wav", Wave(1, 1, 48000, 16, std::string(2, '\0')), -1, -1},
      {"WAVE of 48 frames at 48 kHz", "z.wav", Wave(1, 1, 48000, 16, std::string(48 * 2, '\0')), 1,
       1},
      // 1,001 ms at 8 kHz, 44,144.1 frames at 44.1 kHz.
      {"WAVE of 8,008 frames at 8 kHz", "j.wav", Wave(1, 1, 8000, 16, std::string(8008 * 2, '\0')),
       1001, 1001},
      // Written to a pipe, a WAVE cannot go back to set its sizes.
      {"WAVE of 0.5 s whose data size is 0x7FFFF000", "q.wav",
       Wave(1, 2, 44100, 16, halfSecond, 0x7FFFF000u), 500, 500},
      {"WAVE of 0.5 s whose data size is 0xFFFFFFFF", "r.wav",
       Wave(1, 2, 44100, 16, halfSecond, 0xFFFFFFFFu), 500, 500},
      {"WAVE of 0.5 s whose data size is 0", "s.wav", Wave(1, 2, 44100, 16, halfSecond, 0u), 500,
       500},
      // A data size of 0 where the RIFF size counts the chunks after it is
      // no placeholder: the sound holds nothing, and the tags are no sound.
      {"WAVE with an empty data chunk and a LIST chunk after it", "s2.wav",
       WithChunk(Wave(1, 2, 44100, 16, ""), "LIST",
                 "INFOISFT" + LittleEndian(4000, 4) + std::string(4000, 'a')),
       -1, -1},
      // Estimated from the file's size, 77 frames after a picture of 1 MB
      // would last over a minute.
      {"MPEG audio of 2 s after a picture of 1 MB", "t.mp3",
       Id3v2WithPicture(1 << 20) + Mp3Silence(77), 2011, 2011},
      {"MPEG audio and 4 KB of zeros", "u.mp3", Mp3Silence(40) + std::string(4096, '\0'), 1044,
       1044},
      {"MPEG audio and an ID3v1 tag", "v.mp3", Mp3Silence(40) + Id3v1(), 1044, 1044},
      // 40 frames, as without the length frame: it gives no encoder's delay,
      // and so nothing is left out.
      {"MPEG audio with a length frame", "w.mp3", Mp3Silence(40, true), 1044, 1044},
      // A length frame ends its stream: what follows is another one
      // stitched on. Fewer frames than it counts end the sound sooner.
      {"MPEG audio with a length frame and 2,300 frames after them", "w2.mp3",
       Mp3Silence(40, true) + Mp3Silence(2300), 1044, 1044},
      {"MPEG audio with a length frame and 10 of its 40 frames", "w3.mp3",
       Mp3Silence(40, true).substr(0, 417 * 11), 261, 261},
      // A chained Ogg Vorbis stream is its leading links of the first one's
      // rate and channel count (the first of over 255 packets, more than a
      // page).
      {"Ogg Vorbis of two links", "c2.ogg",
       VorbisSilence(1, 192000, 6 * 192000) + VorbisSilence(1, 192000, 96000, 2), 6500, 6500},
      {"Ogg Vorbis of two links, the second at another rate", "c3.ogg",
       VorbisSilence(1, 192000, 6 * 192000) + VorbisSilence(1, 96000, 96000, 2), 6000, 6000},
      {"MPEG audio without a frame", "x.mp3", Id3v2WithPicture(1000) + std::string(4096, '\0'), -1,
       -1},
      // libmpg123 finds bytes like frame headers inside other data and
      // decodes them: a sound not MPEG audio, renamed, is refused.
      {"WAVE of 3 s of noise named .mp3", "e2.mp3",
       Wave(1, 2, 44100, 16, RandomBytes(3 * 44100 * 4)), -1, -1},
      {"Ogg Vorbis of real sound named .mp3", "e3.mp3", CommittedOgg(), -1, -1},
      {"FLAC of 3 s of noise named .mp3", "e4.mp3", FlacOfNoise(2, 44100, 3 * 44100), -1, -1},
      {"random bytes named .mp3", "e5.mp3", RandomBytes(1 << 16), -1, -1},
      // A length frame's claim alone refuses nothing: the frames counted
      // are the length, as music and as an effect.
      {"MPEG audio of 0.2 s whose length frame claims 60.08 s", "w4.mp3", Mp3ClaimingAMinute(), 210,
       210},
      // Real sound, with the encoder's delay and padding left out: exactly
      // the frames encoded.
      {"MPEG-1 audio of 1 s at 44.1 kHz", "m1.mp3", Mp3OfNoise(2, 44100, 44100), 1000, 1000},
      {"MPEG-2 audio of 1 s at 22.05 kHz", "m2.mp3", Mp3OfNoise(2, 22050, 22050), 1000, 1000},
      {"MPEG-2.5 audio of 1.5 s at 8 kHz", "m3.mp3", Mp3OfNoise(1, 8000, 12000), 1500, 1500},
      {"MPEG-2.5 audio of 1.5 s at 8 kHz after two tags", "m4.mp3",
       Id3v2WithPicture(3000) + Id3v2WithPicture(10) + Mp3OfNoise(1, 8000, 12000), 1500, 1500},
      {"MPEG-1 audio of a frame and 4 ms", "m5.mp3", Mp3OfNoise(1, 48000, 1344), 28, 28},
      // The encodings of WAVE besides PCM; the ADPCM files hold whole blocks
      // (505 frames of IMA ADPCM, 500 of Microsoft ADPCM, 320 of GSM 6.10).
      {"WAVE of µ-law", "mu.wav", SndfileSound(SF_FORMAT_WAV | SF_FORMAT_ULAW, 1, 8000, Noise(1, 8000)),
       1000, 1000},
      {"WAVE of A-law", "alaw.wav",
       SndfileSound(SF_FORMAT_WAV | SF_FORMAT_ALAW, 2, 8000, Noise(2, 12000)), 1500, 1500},
      {"WAVE of IMA ADPCM", "ima.wav",
       SndfileSound(SF_FORMAT_WAV | SF_FORMAT_IMA_ADPCM, 2, 8000, Noise(2, 505 * 16)), 1010, 1010},
      {"WAVE of Microsoft ADPCM", "msadpcm.wav",
       SndfileSound(SF_FORMAT_WAV | SF_FORMAT_MS_ADPCM, 2, 8000, Noise(2, 500 * 24)), 1500, 1500},
      {"WAVE of 64-bit float", "double.wav",
       SndfileSound(SF_FORMAT_WAV | SF_FORMAT_DOUBLE, 2, 48000, Noise(2, 24000)), 500, 500},
      {"RF64 WAVE", "rf64.wav", SndfileSound(SF_FORMAT_RF64 | SF_FORMAT_PCM_16, 1, 44100, Noise(1, 88200)),
       2000, 2000},
      // libsndfile writes a block more after them.
      {"WAVE of GSM 6.10", "gsm.wav",
       SndfileSound(SF_FORMAT_WAV | SF_FORMAT_GSM610, 1, 8000, Noise(1, 320 * 25)), 1040, 1040},
      {"WAVE of µ-law of 61 s", "mu61.wav",
       SndfileSound(SF_FORMAT_WAV | SF_FORMAT_ULAW, 1, 8000, std::vector<float>(61 * 8000)), 61000, -1},
      {"WAVE of µ-law of 0.5 s whose data size is 0", "mu0.wav",
       Wave(7, 1, 8000, 8, std::string(4000, '\xFF'), 0u), 500, 500},
      // libsndfile reads these too, by their content; the name says WAVE.
      {"FLAC of libsndfile's named .wav", "flac.wav",
       SndfileSound(SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 1, 8000, Noise(1, 8000)), -1, -1},
      {"AIFF named .wav", "aiff.wav", SndfileSound(SF_FORMAT_AIFF | SF_FORMAT_PCM_16, 1, 8000, Noise(1, 8000)),
       -1, -1},
  };
  // At each rate the limits hold at the file's own rate: exactly the limit
  // loads, a frame more is refused. The sounds that load are stereo at the
  // lower rates and mono at the higher (the cheaper to decode), the others
  // the other way round.
  for (const int rate : {8000, 44100, 96000, 192000}) {
    const uint64_t minute = 60 * static_cast<uint64_t>(rate);
    const int in = rate <= 44100 ? 2 : 1, out = 3 - in;
    const struct {
      uint64_t frames;
      int channels, musicMs, effectMs;
    } lengths[] = {{minute, in, 60000, 60000},
                   {minute + 1, out, 60000, -1},
                   {10 * minute, in, 600000, -1},
                   {10 * minute + 1, out, -1, -1}};
    for (const auto& l : lengths) {
      const std::string what = std::to_string(l.frames) + " frames at " + std::to_string(rate) +
                               " Hz, " + (l.channels == 1 ? "mono" : "stereo");
      cases.push_back({"Ogg Vorbis of " + what, "rate " + what + ".ogg",
                       VorbisSilence(l.channels, rate, l.frames), l.musicMs, l.effectMs});
    }
  }
  return cases;
}

void ExpectLengths(const SoundCase& c, int music, int effect) {
  // The length is that of the frames at the file's own rate, whatever the
  // mixer's.
  if (c.musicMs < 0) {
    EXPECT_EQ(music, -1) << c.what << " as music";
  } else {
    ASSERT_GT(music, 0) << c.what << " as music";
    EXPECT_EQ(GetSoundLength(music), c.musicMs) << c.what << " as music";
  }
  if (c.effectMs < 0) {
    EXPECT_EQ(effect, -1) << c.what << " as effect";
  } else {
    ASSERT_GT(effect, 0) << c.what << " as effect";
    EXPECT_EQ(GetSoundLength(effect), c.effectMs) << c.what << " as effect";
  }
}

class SoundFilesTest : public SdlKitTest {
 protected:
  // Starts the back end again, now without an audio device.
  void RestartWithoutSound() {
    EndPlatform();
    kit::test::ClearLoggedLines();
    InstallBackend(MakeSdlBackend());
    const test_support::ScopedEnvironment audio("SDL_AUDIODRIVER", "no-such-driver");
    ASSERT_EQ(StartPlatform(), 0);
    ASSERT_FALSE(kit::test::SoundIsOpen());
  }
};

TEST_F(SoundFilesTest, EachFileIsReadByTheDecoderItsNameSaysWithinALimit) {
  for (bool soundOn : {true, false}) {
    if (!soundOn) RestartWithoutSound();
    ASSERT_EQ(kit::test::SoundIsOpen(), soundOn);
    for (const SoundCase& c : SoundCases()) {
      SCOPED_TRACE(soundOn ? "sound on" : "sound off");
      const std::string path = WriteFile(c.name, c.bytes);
      ExpectLengths(c, LoadMusic(path.c_str()), LoadSoundEffect(path.c_str(), 3, -1));
      DeleteAllSounds();  // ten minutes take 106 MB
    }
  }
}

TEST_F(SoundFilesTest, EverySampleFormatDecodesToTheSameSamples) {
  // +0.5 and -0.5 of full scale in each format, as signed 16-bit: a
  // millisecond at 2 kHz, played at that rate.
  const struct {
    const char* what;
    std::string wave;
    bool loads;
    int magnitude = 16384;  // what +0.5 and -0.5 become, where the format holds neither
    size_t frames = 2;
  } cases[] = {
      {"8-bit", Wave(1, 1, 2000, 8, Samples({0xC0, 0x40}, 1)), true},
      {"16-bit", Wave(1, 1, 2000, 16, Samples({0x4000, 0xC000}, 2)), true},
      {"24-bit", Wave(1, 1, 2000, 24, Samples({0x400000, 0xC00000}, 3)), true},
      {"32-bit", Wave(1, 1, 2000, 32, Samples({0x40000000, 0xC0000000}, 4)), true},
      {"float", Wave(3, 1, 2000, 32, Samples({0x3F000000, 0xBF000000}, 4)), true},
      {"extensible 24-bit", Wave(1, 1, 2000, 24, Samples({0x400000, 0xC00000}, 3), {}, true),
       true},
      {"MS ADPCM", MsAdpcmBlock(2000, 16384, -16384), true, 16384, 8},
      // The nearest steps of µ-law and A-law.
      {"µ-law", Wave(7, 1, 2000, 8, "\x8F\x0F"), true, 16764},
      {"A-law", Wave(6, 1, 2000, 8, "\xA5\x25"), true, 16896},
      {"extensible µ-law", Wave(7, 1, 2000, 8, "\x8F\x0F", {}, true), true, 16764},
      {"64-bit float", Wave(3, 1, 2000, 64, Samples({0, 0x3FE00000, 0, 0xBFE00000}, 4)), true},
      // +2.0 and -2.0 clip to full scale.
      {"float beyond full scale", Wave(3, 1, 2000, 32, Samples({0x40000000, 0xC0000000}, 4)), true, 32767},
      {"64-bit float beyond full scale", Wave(3, 1, 2000, 64, Samples({0, 0x40000000, 0, 0xC0000000}, 4)),
       true, 32767},
      {"12-bit", Wave(1, 1, 2000, 12, Samples({0x400, 0xC00}, 2)), false},
      {"data cut short", Wave(1, 1, 2000, 16, Samples({0x4000, 0xC000, 0x40}, 2)).substr(0, 49),
       true},
  };
  for (const auto& c : cases) {
    SDL_RWops* memory = SDL_RWFromConstMem(c.wave.data(), static_cast<int>(c.wave.size()));
    DecodedSound decoded;
    EXPECT_EQ(DecodeSoundWithin(memory, "x.wav", 60, 2000, 1, &decoded), c.loads) << c.what;
    SDL_RWclose(memory);
    if (!c.loads) continue;
    ASSERT_EQ(decoded.samples.size(), c.frames) << c.what;
    EXPECT_NEAR(decoded.samples[0], c.magnitude, 1) << c.what;
    EXPECT_NEAR(decoded.samples[1], -c.magnitude, 1) << c.what;
  }
}

TEST_F(SoundFilesTest, AChangeOfRateGivesWhatConvertingTheWholeGives) {
  // Long enough for many pieces; noise, so that a piece out of place shows.
  const struct {
    int from, to;
  } cases[] = {{8000, 44100}, {22050, 44100}, {48000, 44100}, {96000, 44100}, {44100, 48000}, {100, 44100},
               {100, 192000}, {44099, 44100}};
  for (const auto& c : cases) {
    const size_t frames = static_cast<size_t>(c.from) * 7 + 17;
    std::vector<int16_t> noise(frames * 2);
    uint32_t seed = 12345;
    for (int16_t& v : noise) {
      seed = seed * 1664525 + 1013904223;
      v = static_cast<int16_t>((seed >> 16) % 20000 - 10000);
    }
    const std::string wave =
        Wave(1, 2, c.from, 16, std::string(reinterpret_cast<const char*>(noise.data()), noise.size() * 2));
    SDL_RWops* memory = SDL_RWFromConstMem(wave.data(), static_cast<int>(wave.size()));
    DecodedSound decoded;
    ASSERT_TRUE(DecodeSoundWithin(memory, "x.wav", 60, c.to, 2, &decoded)) << c.from;
    SDL_RWclose(memory);

    SDL_AudioCVT cvt;
    ASSERT_GE(SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 2, c.from, AUDIO_S16SYS, 2, c.to), 0);
    std::vector<int16_t> whole(noise.size() * static_cast<size_t>(cvt.len_mult) + 1);
    std::copy(noise.begin(), noise.end(), whole.begin());
    cvt.buf = reinterpret_cast<Uint8*>(whole.data());
    cvt.len = static_cast<int>(noise.size() * 2);
    ASSERT_EQ(SDL_ConvertAudio(&cvt), 0);
    whole.resize(static_cast<size_t>(cvt.len_cvt) / 2);

    EXPECT_NEAR(static_cast<double>(decoded.samples.size()), static_cast<double>(whole.size()), 2) << c.from;
    int largest = 0;
    size_t at = 0;
    for (size_t i = 0; i < std::min(whole.size(), decoded.samples.size()); ++i) {
      const int d = std::abs(whole[i] - decoded.samples[i]);
      if (d > largest) { largest = d; at = i; }
    }
    EXPECT_LE(largest, 1) << c.from << " -> " << c.to << " at frame " << at / 2;
  }
}

// A source of 8 kHz mono that tells `told` frames (0: none) and then gives
// `frames` frames of a sound, and then ends or, with `breaks`, breaks off.
class LyingSource final : public SoundSource {
 public:
  LyingSource(uint64_t told, uint64_t frames, bool breaks) : left_(frames), breaks_(breaks) {
    format = AUDIO_S16SYS;
    channels = 1;
    rate = 8000;
    lengthFrames = told;
  }
  int Read(void* buffer, int bytes) override {
    if (left_ == 0 && breaks_) return -1;
    const uint64_t frames = std::min<uint64_t>(left_, static_cast<uint64_t>(bytes) / 2);
    std::fill_n(static_cast<int16_t*>(buffer), frames, int16_t{8000});
    left_ -= frames;
    given += frames;
    return static_cast<int>(frames) * 2;
  }
  bool Seek(uint64_t) override { return false; }
  uint64_t given = 0;

 private:
  uint64_t left_;
  bool breaks_;
};

TEST_F(SoundFilesTest, DecodingGivesTheLengthToldAndReadsNoFurtherThanTheLimit) {
  // Under a limit of 3 s. A source that tells its length is that long with
  // and without a device: what it gives past it is left, and where it ends
  // or breaks off before, silence makes up the rest. One that tells none is
  // read to its end or a break, and refused once past the limit.
  const struct {
    uint64_t told, frames;
    bool breaks;
    int lengthMs;  // -1: refused
  } cases[] = {
      {8000, 8000 * 2, false, 1000},      {8000, 8000 * 3 + 100, false, 1000},
      {8000, 8000ull * 3600, false, 1000}, {8000, 4000, true, 1000},
      {8000, 4000, false, 1000},          {0, 8000 * 2, false, 2000},
      {0, 4000, true, 500},               {0, 8000 * 3 + 100, false, -1},
      {0, 8000ull * 3600, false, -1},
  };
  for (const auto& c : cases) {
    const std::string what = std::to_string(c.told) + " told, " + std::to_string(c.frames) +
                             (c.breaks ? " given, then a break" : " given");
    LyingSource checked(c.told, c.frames, c.breaks);
    EXPECT_EQ(CheckSourceLength(checked, 3), c.lengthMs) << what;
    LyingSource source(c.told, c.frames, c.breaks);
    DecodedSound decoded;
    EXPECT_EQ(DecodeSourceWithin(source, 3, 44100, 2, &decoded), c.lengthMs > 0) << what;
    // Read no further than a block past the length told or the limit.
    EXPECT_LE(source.given, 8000u * (c.told ? 1 : 3) + 16 * 1024) << what;
    if (c.lengthMs < 0) {
      EXPECT_TRUE(decoded.samples.empty()) << what;
      continue;
    }
    EXPECT_EQ(decoded.lengthMs, c.lengthMs) << what;
    EXPECT_EQ(decoded.frames, static_cast<size_t>(c.lengthMs) * 441 / 10) << what;
    // Silence after what a source gave short of its length.
    ASSERT_FALSE(decoded.samples.empty()) << what;
    EXPECT_NE(decoded.samples[decoded.samples.size() / 8], 0) << what;
    EXPECT_EQ(decoded.samples.back() == 0, c.frames < c.told) << what;
  }
}

TEST_F(SoundFilesTest, TheStoreReportsOnlyTheFilesRefused) {
  const std::string fine = Wave(1, 2, 44100, 16, std::string(4410 * 4, '\0'));
  const std::vector<std::pair<std::string, std::string>> files = {
      {"data/sound/BGM/bgm_title.ogg", CommittedOgg()},
      {"data/sound/BGM/bgm_fine.wav", fine},
      {"data/sound/BGM/bgm_hour.ogg", kHourOfFlac},
      {"data/sound/SE/se_fine.wav", fine},
      {"data/sound/SE/se_hour.wav", kHourOfFlac},
      {"data/sound/SE/se_piped.wav", Wave(1, 2, 44100, 16, std::string(4410 * 4, '\0'), 0xFFFFFFFFu)},
      {"data/sound/SE/se_padded.mp3", Mp3Silence(40) + std::string(4096, '\0')},
      {"data/sound/SE/se_no_frame.mp3", Id3v2WithPicture(1000) + std::string(4096, '\0')},
  };
  std::filesystem::create_directories(dir_ / "data/sound/BGM");
  std::filesystem::create_directories(dir_ / "data/sound/SE");
  for (const auto& [path, bytes] : files) WriteFile(path, bytes);
  const std::vector<std::string> refused = {
      "Caution!! data/sound/BGM/bgm_hour.oggを読み込めません\n",
      "Caution!! data/sound/SE/se_hour.wavを読み込めません\n",
      "Caution!! data/sound/SE/se_no_frame.mp3を読み込めません\n",
  };
  for (bool soundOn : {true, false}) {
    SCOPED_TRACE(soundOn ? "sound on" : "sound off");
    if (!soundOn) {
      RestartWithoutSound();
      // The kit has said once that sound is off.
      ASSERT_EQ(kit::test::LoggedLines().size(), 1u);
      EXPECT_EQ(kit::test::LoggedLines()[0].rfind("Caution!! sound is off", 0), 0u);
    }
    Vamt::SoundControl store;
    EXPECT_EQ(LoadSoundFolders(store), refused);
    EXPECT_GT(store.bgmHandles.at("bgm_title.ogg"), 0);
    EXPECT_GT(store.bgmHandles.at("bgm_fine.wav"), 0);
    EXPECT_EQ(store.bgmHandles.at("bgm_hour.ogg"), -1);
    // Playing works alike, silently without a device; an effect the store
    // did not hold would be reported.
    store.PlayBGM("bgm_title.ogg");
    for (const char* effect : {"se_fine.wav", "se_piped.wav", "se_padded.mp3"}) store.PlaySE(effect);
    EXPECT_EQ(IsSoundPlaying(store.bgmHandles.at("bgm_title.ogg")), soundOn ? 1 : 0);
    EXPECT_EQ(kit::test::LoggedLines().size(), refused.size());
  }
}

// Up to `frames` frames that Read gives from where the source is, in reads
// of an odd size that end anywhere within the blocks of an encoding.
std::vector<int16_t> ReadFrames(SoundSource& source, uint64_t frames) {
  std::vector<int16_t> out;
  std::vector<int16_t> read(static_cast<size_t>(source.channels) * 333);
  while (out.size() < frames * static_cast<uint64_t>(source.channels)) {
    const uint64_t left = frames - out.size() / static_cast<size_t>(source.channels);
    const int bytes = static_cast<int>(std::min<uint64_t>(left, 333) * static_cast<uint64_t>(source.channels) * 2);
    const int got = source.Read(read.data(), bytes);
    if (got <= 0) break;
    out.insert(out.end(), read.begin(), read.begin() + got / 2);
  }
  return out;
}

TEST_F(SoundFilesTest, AWaveGoesOnAfterASeekAsReadingThroughFromThatFrame) {
  // Noise, so that a sample out of place shows; 3,000 frames in blocks of
  // 320 (GSM 6.10), 500 (Microsoft ADPCM) and 505 frames (IMA ADPCM).
  const struct {
    const char* what;
    int format, channels;
  } cases[] = {
      {"16-bit", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2},
      {"8-bit", SF_FORMAT_WAV | SF_FORMAT_PCM_U8, 1},
      {"24-bit", SF_FORMAT_WAV | SF_FORMAT_PCM_24, 2},
      {"extensible 16-bit", SF_FORMAT_WAVEX | SF_FORMAT_PCM_16, 2},
      {"RF64 16-bit", SF_FORMAT_RF64 | SF_FORMAT_PCM_16, 2},
      {"float", SF_FORMAT_WAV | SF_FORMAT_FLOAT, 2},
      {"64-bit float", SF_FORMAT_WAV | SF_FORMAT_DOUBLE, 1},
      {"µ-law", SF_FORMAT_WAV | SF_FORMAT_ULAW, 2},
      {"A-law", SF_FORMAT_WAV | SF_FORMAT_ALAW, 1},
      {"IMA ADPCM", SF_FORMAT_WAV | SF_FORMAT_IMA_ADPCM, 2},
      {"Microsoft ADPCM", SF_FORMAT_WAV | SF_FORMAT_MS_ADPCM, 2},
      {"GSM 6.10", SF_FORMAT_WAV | SF_FORMAT_GSM610, 1},
  };
  for (const auto& c : cases) {
    const std::string wave = SndfileSound(c.format, c.channels, 8000, Noise(c.channels, 3000));
    ASSERT_FALSE(wave.empty()) << c.what;
    SDL_RWops* memory = SDL_RWFromConstMem(wave.data(), static_cast<int>(wave.size()));
    std::unique_ptr<SoundSource> source = OpenWaveSource(memory);
    ASSERT_TRUE(source) << c.what;
    ASSERT_EQ(source->format, AUDIO_S16SYS) << c.what;
    const uint64_t length = source->lengthFrames;
    const size_t channels = static_cast<size_t>(c.channels);
    const std::vector<int16_t> whole = ReadFrames(*source, length + 1);
    ASSERT_EQ(whole.size(), length * channels) << c.what;
    // Backwards and forwards, from the end, from within a block and from
    // a block's first frame; a few hundred frames each, across the blocks.
    for (const uint64_t frame : {uint64_t{2000}, uint64_t{0}, uint64_t{505}, uint64_t{1}, uint64_t{1013},
                                 uint64_t{319}, uint64_t{320}, uint64_t{506}, uint64_t{321}, uint64_t{500},
                                 length - 1, uint64_t{0}}) {
      ASSERT_TRUE(source->Seek(frame)) << c.what << " to " << frame;
      const std::vector<int16_t> read = ReadFrames(*source, 700);
      const std::vector<int16_t> expected(whole.begin() + static_cast<ptrdiff_t>(frame * channels),
                                          whole.begin() + static_cast<ptrdiff_t>(std::min(frame + 700, length) * channels));
      EXPECT_EQ(read, expected) << c.what << " from " << frame;
    }
    source.reset();
    SDL_RWclose(memory);
  }
}

// Where two runs of stereo frames first differ: "the same" when they do not.
std::string FirstDifference(const std::vector<int16_t>& a, const std::vector<int16_t>& b) {
  if (a == b) return "the same";
  size_t at = 0;
  while (at < a.size() && at < b.size() && a[at] == b[at]) ++at;
  return "first different at frame " + std::to_string(at / 2) + " of " + std::to_string(a.size() / 2) + " and " +
         std::to_string(b.size() / 2);
}

TEST_F(SoundFilesTest, AChainedOggIsItsLinksInOrderFromTheFirstFrameAndSeeksAsReadingThrough) {
  // Each link a tone of its own, so that a link left out or out of order
  // shows; a second of a tone is a single audio page, a link whose first
  // page is its last.
  const std::string second440 = VorbisOf(2, 44100, Tone(2, 44100, 44100, 440), 1);
  const std::string seconds880 = VorbisOf(2, 44100, Tone(2, 44100, 3 * 44100, 880), 2);
  const std::string half660 = VorbisOf(2, 44100, Tone(2, 44100, 22050, 660), 3);
  const std::string at22k = VorbisOf(2, 22050, Tone(2, 22050, 22050, 550), 4);
  const std::string mono = VorbisOf(1, 44100, Tone(1, 44100, 44100, 330), 5);
  size_t pages = 0;
  for (size_t at = second440.find("OggS"); at != std::string::npos; at = second440.find("OggS", at + 4)) ++pages;
  ASSERT_EQ(pages, 3u) << "the headers' two pages and one of sound";
  const struct {
    const char* what;
    std::vector<const std::string*> links;
    size_t read;  // the leading links of the first one's rate and channel count
  } cases[] = {
      {"a link of one page, then one of more", {&second440, &seconds880}, 2},
      {"a link of more pages, then one of one", {&seconds880, &second440}, 2},
      {"three links", {&second440, &half660, &seconds880}, 3},
      {"a link, then one at another rate", {&second440, &at22k, &seconds880}, 1},
      {"a link, then one of another channel count", {&second440, &mono}, 1},
  };
  for (const auto& c : cases) {
    // What the links read alone give, one after the other, and where each
    // starts.
    std::string chain;
    std::vector<int16_t> expected;
    std::vector<uint64_t> starts;
    for (size_t i = 0; i < c.links.size(); ++i) {
      chain += *c.links[i];
      if (i >= c.read) continue;
      SDL_RWops* memory = SDL_RWFromConstMem(c.links[i]->data(), static_cast<int>(c.links[i]->size()));
      std::unique_ptr<SoundSource> link = OpenVorbisSource(memory);
      ASSERT_TRUE(link) << c.what;
      const std::vector<int16_t> frames = ReadFrames(*link, link->lengthFrames + 1);
      ASSERT_EQ(frames.size(), link->lengthFrames * 2) << c.what;
      starts.push_back(expected.size() / 2);
      expected.insert(expected.end(), frames.begin(), frames.end());
      link.reset();
      SDL_RWclose(memory);
    }
    const uint64_t length = expected.size() / 2;

    SDL_RWops* memory = SDL_RWFromConstMem(chain.data(), static_cast<int>(chain.size()));
    std::unique_ptr<SoundSource> source = OpenVorbisSource(memory);
    ASSERT_TRUE(source) << c.what;
    EXPECT_EQ(source->lengthFrames, length) << c.what;
    const std::vector<int16_t> whole = ReadFrames(*source, length + 1);
    EXPECT_EQ(whole.size(), expected.size()) << c.what;
    EXPECT_TRUE(whole == expected) << c.what << ": " << FirstDifference(whole, expected);
    // Either side of each link's start, inside the last link, its last
    // frame, and the start again.
    std::vector<uint64_t> at;
    for (const uint64_t start : starts) {
      if (start > 0) at.push_back(start - 1);
      at.insert(at.end(), {start, start + 1, start + 1000});
    }
    at.insert(at.end(), {(starts.back() + length) / 2, length - 1, 0});
    for (const uint64_t frame : at) {
      ASSERT_TRUE(source->Seek(frame)) << c.what << " to " << frame;
      const std::vector<int16_t> read = ReadFrames(*source, 3000);
      const std::vector<int16_t> from(expected.begin() + static_cast<ptrdiff_t>(frame * 2),
                                      expected.begin() + static_cast<ptrdiff_t>(std::min(frame + 3000, length) * 2));
      EXPECT_TRUE(read == from) << c.what << ", from " << frame << ": " << FirstDifference(read, from);
    }
    source.reset();

    // An effect is decoded whole alike.
    SDL_RWseek(memory, 0, RW_SEEK_SET);
    DecodedSound decoded;
    ASSERT_TRUE(DecodeSoundWithin(memory, "x.ogg", 60, 44100, 2, &decoded)) << c.what;
    EXPECT_TRUE(decoded.samples == expected) << c.what << " decoded: "
                                             << FirstDifference(decoded.samples, expected);
    EXPECT_EQ(decoded.lengthMs, static_cast<int>(length * 1000 / 44100)) << c.what;
    SDL_RWclose(memory);
  }
}

TEST_F(SoundFilesTest, AWaveCutShortWhileReadBreaksOff) {
  // What the file still held, buffered before the cut, is no sound either:
  // the read that meets the cut breaks off, as after a seek.
  const std::string wave = Wave(1, 2, 44100, 16, std::string(44100 * 4, '\x11'));
  const std::string path = WriteFile("cut.wav", wave);
  SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
  ASSERT_NE(file, nullptr);
  std::unique_ptr<SoundSource> source = OpenWaveSource(file);
  ASSERT_TRUE(source);
  std::vector<int16_t> block(8192 * 2);
  ASSERT_EQ(source->Read(block.data(), 8192 * 4), 8192 * 4);
  std::filesystem::resize_file(path, wave.size() - 44100 * 4 * 9 / 10);
  EXPECT_EQ(source->Read(block.data(), 8192 * 4), -1);
  ASSERT_TRUE(source->Seek(1000));
  EXPECT_EQ(source->Read(block.data(), 2000 * 4), 2000 * 4);
  EXPECT_EQ(source->Read(block.data(), 8192 * 4), -1);
  source.reset();
  SDL_RWclose(file);
}

}  // namespace
}  // namespace kit::testing

namespace kit::testing {
namespace {

TEST_F(SoundFilesTest, AnMpegSeekGoesOnAsReadingThroughDoes) {
  // Real sound, so that a frame decoded without its bit reservoir or its
  // overlap, or at another turn of the synthesis filter, shows. MPEG-2 and
  // 2.5 layer III frames turn the filter by half its ring.
  const struct {
    const char* what;
    std::string bytes;
  } files[] = {
      {"MPEG-1, 44.1 kHz stereo", Mp3OfNoise(2, 44100, 5 * 44100)},
      {"MPEG-2, 22.05 kHz stereo", Mp3OfNoise(2, 22050, 5 * 22050)},
      {"MPEG-2.5, 8 kHz mono", Mp3OfNoise(1, 8000, 5 * 8000)},
      {"MPEG-2, 24 kHz mono after a picture", Id3v2WithPicture(5000) + Mp3OfNoise(1, 24000, 5 * 24000)},
  };
  constexpr size_t kCompared = 3000;
  for (const auto& file : files) {
    SDL_RWops* memory = SDL_RWFromConstMem(file.bytes.data(), static_cast<int>(file.bytes.size()));
    std::unique_ptr<SoundSource> source = OpenSoundSource(memory, SoundType::kMp3, 600);
    ASSERT_TRUE(source) << file.what;
    const uint64_t length = source->lengthFrames;
    const std::vector<int16_t> whole = ReadFrames(*source, static_cast<size_t>(length) + 1);
    const size_t channels = static_cast<size_t>(source->channels);
    ASSERT_EQ(whole.size(), length * channels) << file.what;
    const int spf = source->rate >= 32000 ? 1152 : 576;
    // The start, inside the first frame, either side of a frame's end, after
    // the length frame, in the middle, a frame before the end, the last frame.
    const uint64_t at[] = {0, 100, static_cast<uint64_t>(spf) - 1, static_cast<uint64_t>(spf),
                           static_cast<uint64_t>(3 * spf + 17), length / 2 + 1, length / 2 + 2,
                           length - static_cast<uint64_t>(spf), length - 1};
    for (const uint64_t f : at) {
      ASSERT_TRUE(source->Seek(f)) << file.what << " at " << f;
      const std::vector<int16_t> read = ReadFrames(*source, kCompared);
      const size_t expected = std::min<size_t>(kCompared, static_cast<size_t>(length - f)) * channels;
      ASSERT_EQ(read.size(), expected) << file.what << " at " << f;
      EXPECT_TRUE(std::equal(read.begin(), read.end(), whole.begin() + static_cast<ptrdiff_t>(f * channels)))
          << file.what << " at " << f;
    }
    // Seeking never changes the length, and there is nothing at it.
    EXPECT_EQ(source->lengthFrames, length) << file.what;
    EXPECT_FALSE(source->Seek(length)) << file.what;
    SDL_RWclose(memory);
  }
}

// The bytes of the layer III frame at the start of `mp3` (MPEG-1, or 2 at
// the rates of 16 to 24 kHz), by its header.
size_t LayerThreeFrameBytes(const std::string& mp3, int rate) {
  constexpr int kMpeg1[14] = {32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320};
  constexpr int kMpeg2[14] = {8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160};
  const int index = static_cast<unsigned char>(mp3[2]) >> 4;
  const int padding = (mp3[2] >> 1) & 1;
  const bool mpeg1 = rate >= 32000;
  const int kbps = (mpeg1 ? kMpeg1 : kMpeg2)[index - 1];
  return static_cast<size_t>((mpeg1 ? 144 : 72) * kbps * 1000 / rate + padding);
}

TEST_F(SoundFilesTest, AnMpegLengthFrameWithoutAnEncoderDelayKeepsTheSamplesOfTheFramesWithoutIt) {
  // libsndfile's MPEG audio begins with a Xing frame holding a LAME tag,
  // which gives the encoder's delay and padding. Without the tag nothing
  // says what the encoder did, and the frames are read as they are when no
  // length frame comes before them: the decoder's delay is no more left out
  // than the encoder's. A VBRI frame is read alike. With the tag, the
  // delays and the padding are left out: exactly the frames encoded.
  const struct {
    const char* what;
    int channels, rate;
  } formats[] = {{"MPEG-1, 44.1 kHz stereo", 2, 44100}, {"MPEG-2, 22.05 kHz mono", 1, 22050}};
  for (const auto& format : formats) {
    const int encoded = 2 * format.rate + 77;
    const std::string tagged = Mp3OfNoise(format.channels, format.rate, encoded);
    const size_t lengthFrame = LayerThreeFrameBytes(tagged, format.rate);
    const size_t xing = tagged.find("Xing");
    const size_t lame = tagged.find("LAME", xing);
    ASSERT_TRUE(xing < lengthFrame && lame < lengthFrame) << format.what;
    // The LAME tag's delay, twelve bits at its 21st byte.
    const size_t encoderDelay = (static_cast<size_t>(static_cast<unsigned char>(tagged[lame + 21])) << 4) |
                                (static_cast<unsigned char>(tagged[lame + 22]) >> 4);
    const std::string frames = tagged.substr(lengthFrame);
    std::string xingAlone = tagged;
    xingAlone.replace(lame, lengthFrame - lame, std::string(lengthFrame - lame, '\0'));
    std::string infoAlone = xingAlone;
    infoAlone.replace(xing, 4, "Info");
    const size_t channels = static_cast<size_t>(format.channels);

    // What the frames without a length frame give.
    std::vector<int16_t> alone;
    {
      SDL_RWops* memory = SDL_RWFromConstMem(frames.data(), static_cast<int>(frames.size()));
      std::unique_ptr<SoundSource> source = OpenSoundSource(memory, SoundType::kMp3, 600);
      ASSERT_TRUE(source) << format.what;
      alone = ReadFrames(*source, source->lengthFrames + 1);
      ASSERT_EQ(alone.size(), source->lengthFrames * channels) << format.what;
      source.reset();
      SDL_RWclose(memory);
    }
    // Without a length frame every frame is sound: the encoder's delay, the
    // decoder's, the frames encoded and the padding, in whole frames.
    const size_t spf = format.rate >= 32000 ? 1152 : 576;
    ASSERT_EQ(alone.size() / channels % spf, 0u) << format.what;
    ASSERT_GE(alone.size() / channels, encoded + encoderDelay + 529) << format.what;
    const auto gapless = alone.begin() + static_cast<ptrdiff_t>((encoderDelay + 529) * channels);
    const std::vector<int16_t> encodedOnly(gapless, gapless + static_cast<ptrdiff_t>(encoded * channels));
    // A VBRI frame in the Xing frame's place: after the header and 32
    // bytes, its tag, version, delay, quality, byte and frame counts, and a
    // table of no entries.
    std::string vbri = tagged.substr(0, 4) + std::string(lengthFrame - 4, '\0');
    vbri.replace(36, 26, "VBRI" + BigEndian(1, 2) + BigEndian(1105, 2) + BigEndian(75, 2) +
                             BigEndian(static_cast<uint32_t>(frames.size())) +
                             BigEndian(static_cast<uint32_t>(alone.size() / channels / spf)) + BigEndian(0, 2) +
                             BigEndian(1, 2) + BigEndian(2, 2) + BigEndian(1, 2));

    const struct {
      const char* what;
      std::string bytes;
      const std::vector<int16_t>& expected;
    } cases[] = {
        {"no length frame", frames, alone},
        {"a Xing frame without a LAME tag", xingAlone, alone},
        {"an Info frame without a LAME tag", infoAlone, alone},
        {"a VBRI frame", vbri + frames, alone},
        {"a Xing frame with a LAME tag", tagged, encodedOnly},
    };
    for (const auto& c : cases) {
      const std::string what = std::string(format.what) + ", " + c.what;
      SDL_RWops* memory = SDL_RWFromConstMem(c.bytes.data(), static_cast<int>(c.bytes.size()));
      std::unique_ptr<SoundSource> source = OpenSoundSource(memory, SoundType::kMp3, 600);
      ASSERT_TRUE(source) << what;
      const uint64_t length = c.expected.size() / channels;
      EXPECT_EQ(source->lengthFrames, length) << what;
      const std::vector<int16_t> whole = ReadFrames(*source, length + 1);
      EXPECT_TRUE(whole == c.expected) << what << ": " << whole.size() / channels << " frames, expected "
                                       << length;
      // Either side of the decoder's delay and of the first frame's end,
      // the middle and the last frame.
      for (const uint64_t f : {uint64_t{0}, uint64_t{528}, uint64_t{529}, uint64_t{spf - 1}, uint64_t{spf},
                               length / 2 + 1, length - 1}) {
        ASSERT_TRUE(source->Seek(f)) << what << " to " << f;
        const std::vector<int16_t> read = ReadFrames(*source, 2000);
        const uint64_t to = std::min<uint64_t>(f + 2000, length);
        const std::vector<int16_t> from(c.expected.begin() + static_cast<ptrdiff_t>(f * channels),
                                        c.expected.begin() + static_cast<ptrdiff_t>(to * channels));
        EXPECT_TRUE(read == from) << what << ", from " << f;
      }
      EXPECT_FALSE(source->Seek(length)) << what;
      source.reset();
      SDL_RWclose(memory);
    }
  }
}

}  // namespace
}  // namespace kit::testing
