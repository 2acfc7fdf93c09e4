// Times music as it streams: loading a long tune, the audio callback's
// share of its period while the feeder decodes behind it, and a loop close
// to the end of a tune.
//
//   bench_music [folder]
//
// Writes a four-minute Ogg Vorbis tune (the committed title music over and
// over, quality 0.4), the same as 16-bit PCM WAVE and a five-minute GSM 6.10
// WAVE of it in mono into a scratch folder, or takes every ".ogg", ".wav"
// and ".mp3" of `folder`, and prints for each
//   load_ms <name> <n>   LoadMusic on the SDL back end with the dummy audio
//                        driver (best of three)
// and then, for the first tune of each kind and for the title music at
// 48 kHz looping at its loop point (a change of rate and a loop each turn),
//   callback <name> <rate> p50_us <n> p99_us <n> max_us <n> period_us <n>
//            missed_frames <n> feeder_cpu_pct <n> feeder_raised <0|1>
// from the music's mixing step called every 1,024 frames on the clock, as
// the audio thread calls it, while the feeder thread decodes: the step's
// times, the frames it found missing, the feeder's share of one core and
// whether it got its raised priority; and for every tune
//   late_loop <name> frames <n> played_frames <n> missed_frames <n> remove_ms <n>
// from the tune looping two seconds before its end, heard on the clock over
// a few wraps, and the time removing a piece waits while the feeder is busy
// with it (see TimeLateLoop).
// BENCH_MUSIC_SECONDS sets the seconds of each callback run (8).
#include <SDL.h>
#include <sndfile.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "kit/kit.h"
#include "kit/backend.h"
#include "kit/sdl/sound/music_player.h"
#include "kit/sdl/sound/sound_decode.h"
#include "kit/sdl/sound/sound_source.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kRate = 44100;
constexpr int kTuneSeconds = 240;
constexpr size_t kCallbackFrames = 1024;

double Seconds(const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; }

double CpuSeconds(int who) {
  rusage usage{};
  getrusage(who, &usage);
  return Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
}

// The committed title music decoded at 44.1 kHz stereo, repeated to
// kTuneSeconds, written as `path` in `format`.
bool WriteTune(const fs::path& path, int format, const std::vector<int16_t>& title) {
  SF_INFO info{};
  info.samplerate = kRate;
  info.channels = 2;
  info.format = format;
  SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
  if (!file) return false;
  const size_t frames = static_cast<size_t>(kTuneSeconds) * kRate;
  const size_t titleFrames = title.size() / 2;
  for (size_t done = 0; done < frames;) {
    const size_t count = std::min(titleFrames, frames - done);
    sf_writef_short(file, title.data(), static_cast<sf_count_t>(count));
    done += count;
  }
  return sf_close(file) == 0;
}

// The title music mixed to mono and repeated to `seconds`, as a GSM 6.10
// WAVE at 44.1 kHz: libsndfile cannot seek in it.
bool WriteGsmTune(const fs::path& path, int seconds, const std::vector<int16_t>& title) {
  SF_INFO info{};
  info.samplerate = kRate;
  info.channels = 1;
  info.format = SF_FORMAT_WAV | SF_FORMAT_GSM610;
  SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
  if (!file) return false;
  const size_t titleFrames = title.size() / 2;
  std::vector<int16_t> mono(titleFrames);
  for (size_t i = 0; i < titleFrames; ++i) mono[i] = static_cast<int16_t>((title[2 * i] + title[2 * i + 1]) / 2);
  const size_t frames = static_cast<size_t>(seconds) * kRate;
  for (size_t done = 0; done < frames;) {
    const size_t count = std::min(titleFrames, frames - done);
    sf_writef_short(file, mono.data(), static_cast<sf_count_t>(count));
    done += count;
  }
  return sf_close(file) == 0;
}

std::vector<int16_t> DecodedTitle(const fs::path& root) {
  const fs::path path = root / "data/sound/BGM/bgm_title.ogg";
  SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
  kit::DecodedSound sound;
  if (file) {
    kit::DecodeSoundWithin(file, "title.ogg", 600, kRate, 2, &sound);
    SDL_RWclose(file);
  }
  return sound.samples;
}

double LoadMs(const fs::path& tune) {
  double best = -1;
  for (int run = 0; run < 3; ++run) {
    kit::DeleteAllSounds();
    const auto start = Clock::now();
    const int handle = kit::LoadMusic(tune.c_str());
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    if (handle < 0) return -1;
    best = best < 0 ? ms : std::min(best, ms);
  }
  kit::DeleteAllSounds();
  return best;
}

// A music stream of `tune` mixed at `rate` in stereo, opened; null (said
// on stderr when the file does not open as sound) when it cannot be.
std::shared_ptr<kit::MusicStream> OpenedStream(const fs::path& tune, int rate) {
  SDL_RWops* file = SDL_RWFromFile(tune.c_str(), "rb");
  std::unique_ptr<kit::SoundSource> source =
      file ? kit::OpenSoundWithin(file, tune.filename().string(), 600) : nullptr;
  if (!source) {
    std::fprintf(stderr, "bench_music: cannot open %s\n", tune.c_str());
    if (file) SDL_RWclose(file);
    return nullptr;
  }
  auto stream = std::make_shared<kit::MusicStream>(file, std::move(source), 600, rate, 2);
  if (!stream->Open()) return nullptr;
  return stream;
}

// Plays `tune` looping at loopMs through a player of its own at `rate`,
// calling its mixing step on the clock as the audio thread does.
void TimeCallback(const fs::path& tune, int rate, int loopMs, double seconds) {
  const std::shared_ptr<kit::MusicStream> stream = OpenedStream(tune, rate);
  if (!stream) return;
  stream->SetLoopFrame(static_cast<uint64_t>(loopMs) * static_cast<uint64_t>(rate) / 1000);
  kit::MusicPlayer player;
  if (!player.StartFeeding()) return;
  player.Add(stream);
  stream->Play(true, true);
  player.Wake();

  const auto period = std::chrono::nanoseconds(static_cast<int64_t>(kCallbackFrames) * 1000000000 / rate);
  const size_t calls = static_cast<size_t>(seconds * rate / kCallbackFrames);
  std::vector<int16_t> out(kCallbackFrames * 2);
  std::vector<double> times;
  times.reserve(calls);
  const double cpuBefore = CpuSeconds(RUSAGE_SELF) - CpuSeconds(RUSAGE_THREAD);
  const auto begin = Clock::now();
  auto next = begin;
  for (size_t i = 0; i < calls; ++i) {
    std::this_thread::sleep_until(next);
    next += period;
    std::fill(out.begin(), out.end(), int16_t{0});
    const auto start = Clock::now();
    player.Mix(out.data(), kCallbackFrames);
    times.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
  }
  const double wall = std::chrono::duration<double>(Clock::now() - begin).count();
  const double feederCpu = CpuSeconds(RUSAGE_SELF) - CpuSeconds(RUSAGE_THREAD) - cpuBefore;
  const uint64_t missed = stream->missedFrames();
  player.Clear();
  player.StopFeeding();
  std::sort(times.begin(), times.end());
  std::printf("callback %s %d p50_us %.1f p99_us %.1f max_us %.1f period_us %.0f missed_frames %llu "
              "feeder_cpu_pct %.2f feeder_raised %d\n",
              tune.filename().c_str(), rate, times[times.size() / 2], times[times.size() * 99 / 100],
              times.back(), std::chrono::duration<double, std::micro>(period).count(),
              static_cast<unsigned long long>(missed), 100.0 * feederCpu / wall, player.FeederRaised() ? 1 : 0);
  std::fflush(stdout);
}

// `tune` looping at loopFrame(its length), started and fed and mixed by hand
// until heardFrame(its length) frames are heard; null when it cannot be
// opened or is shorter than four seconds.
using FrameOfLength = uint64_t (*)(uint64_t end);
std::shared_ptr<kit::MusicStream> PlayedTo(const fs::path& tune, FrameOfLength loopFrame, FrameOfLength heardFrame) {
  std::shared_ptr<kit::MusicStream> stream = OpenedStream(tune, kRate);
  if (!stream || stream->frames() < 4 * static_cast<uint64_t>(kRate)) return nullptr;
  const uint64_t end = stream->frames();
  stream->SetLoopFrame(loopFrame(end));
  stream->Play(true, true);
  std::vector<int16_t> out(kCallbackFrames * 2);
  for (uint64_t at = 0; at + kCallbackFrames <= heardFrame(end); at += kCallbackFrames) {
    stream->Feed();
    stream->Mix(out.data(), kCallbackFrames);
  }
  return stream;
}

// `tune` looping two seconds before its end, heard from a second before the
// end through a player on the clock for about `seconds`, over a wrap every
// two seconds: the frames the mixing step found missing. Then looping
// halfway, with the decoder a few thousand frames before the end and the
// ring made room in, given to a player's feeder, which wraps and, for a
// source that seeks by reading, sets out to read the piece up to the loop
// frame again: how long removing it waits 20 ms later.
void TimeLateLoop(const fs::path& tune, double seconds) {
  std::shared_ptr<kit::MusicStream> stream =
      PlayedTo(tune, [](uint64_t end) { return end - 2 * static_cast<uint64_t>(kRate); },
               [](uint64_t end) { return end - static_cast<uint64_t>(kRate); });
  if (!stream) return;
  const uint64_t missedBefore = stream->missedFrames();
  kit::MusicPlayer player;
  if (!player.StartFeeding()) return;
  player.Add(stream);
  player.Wake();
  const auto period = std::chrono::nanoseconds(static_cast<int64_t>(kCallbackFrames) * 1000000000 / kRate);
  const size_t calls = static_cast<size_t>(std::max(seconds, 3.0) * kRate / kCallbackFrames);
  std::vector<int16_t> out(kCallbackFrames * 2);
  auto next = Clock::now();
  for (size_t i = 0; i < calls; ++i) {
    std::this_thread::sleep_until(next);
    next += period;
    player.Mix(out.data(), kCallbackFrames);
  }
  const uint64_t missed = stream->missedFrames() - missedBefore;
  player.Remove(stream.get());
  stream = PlayedTo(tune, [](uint64_t end) { return end / 2; },
                    [](uint64_t end) { return end - kit::MusicStream::kRingFrames - 4096; });
  if (!stream) return;
  std::vector<int16_t> room(8192 * 2);
  stream->Mix(room.data(), 8192);
  player.Add(stream);
  player.Wake();
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  const auto start = Clock::now();
  player.Remove(stream.get());
  const double removeMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  player.StopFeeding();
  std::printf("late_loop %s frames %llu played_frames %zu missed_frames %llu remove_ms %.2f\n",
              tune.filename().c_str(), static_cast<unsigned long long>(stream->frames()),
              calls * kCallbackFrames, static_cast<unsigned long long>(missed), removeMs);
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("SDL_RENDER_DRIVER", "software", 0);
  const fs::path root = TAVRINEK_SOURCE_DIR;
  const double seconds = std::getenv("BENCH_MUSIC_SECONDS") ? std::atof(std::getenv("BENCH_MUSIC_SECONDS")) : 8.0;

  std::string scratch = (fs::temp_directory_path() / "bench-music-XXXXXX").string();
  if (!mkdtemp(scratch.data())) return 1;
  std::vector<fs::path> tunes;
  if (argc > 1) {
    for (const auto& entry : fs::directory_iterator(argv[1])) {
      const std::string ext = entry.path().extension().string();
      if (ext == ".ogg" || ext == ".wav" || ext == ".mp3") tunes.push_back(fs::absolute(entry.path()));
    }
    std::sort(tunes.begin(), tunes.end());
  } else {
    const std::vector<int16_t> title = DecodedTitle(root);
    const fs::path ogg = fs::path(scratch) / "four_minutes.ogg";
    const fs::path wav = fs::path(scratch) / "four_minutes.wav";
    const fs::path gsm = fs::path(scratch) / "five_minutes_gsm.wav";
    if (title.empty() || !WriteTune(ogg, SF_FORMAT_OGG | SF_FORMAT_VORBIS, title) ||
        !WriteTune(wav, SF_FORMAT_WAV | SF_FORMAT_PCM_16, title) || !WriteGsmTune(gsm, 300, title)) {
      std::fprintf(stderr, "bench_music: cannot write the tunes into %s\n", scratch.c_str());
      return 1;
    }
    tunes = {ogg, wav, gsm};
  }

  kit::InstallBackend(kit::MakeSdlBackend());
  if (kit::StartPlatform() != 0) {
    std::fprintf(stderr, "bench_music: the platform did not start\n");
    return 1;
  }
  for (const fs::path& tune : tunes) {
    std::printf("load_ms %s %.2f\n", tune.filename().c_str(), LoadMs(tune));
    std::fflush(stdout);
  }
  kit::EndPlatform();

  std::vector<std::string> kinds;
  for (const fs::path& tune : tunes) {
    const std::string ext = tune.extension().string();
    if (std::find(kinds.begin(), kinds.end(), ext) != kinds.end()) continue;
    kinds.push_back(ext);
    TimeCallback(tune, kRate, 0, seconds);
  }
  // The title music loops 3,648 ms in, after 18 s: a change of rate and
  // a loop in every run of over 18 s.
  TimeCallback(root / "data/sound/BGM/bgm_title.ogg", 48000, 3648, std::max(seconds, 20.0));
  for (const fs::path& tune : tunes) TimeLateLoop(tune, seconds);

  std::error_code ignored;
  fs::remove_all(scratch, ignored);
  return 0;
}
