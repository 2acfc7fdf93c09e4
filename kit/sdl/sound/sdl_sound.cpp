// Sound: music pieces decoded while they play, from their files, and mixed in
// the mixer's music hook (sample-exact loop points); effects decoded whole
// when loaded and played on mixer channels, each with a limited number of
// overlapping plays. Each file is read by the decoder its name says and
// refused when it is longer than any piece or effect of the game, at its own
// rate. Without an audio device the sounds are not decoded: their lengths
// are those the files give (counted where a file cannot tell it otherwise),
// and the sounds that pass play silently.
#include <algorithm>

#include "kit/file_access.h"
#include "kit/sdl/sdl_backend.h"
#include "kit/sdl/sound/sound_decode.h"
#include "kit/sdl/sound/sound_source.h"

namespace kit {

namespace {

constexpr int kRate = 44100;
constexpr int kMixChannels = 64;
constexpr int kDefaultBuffers = 3;
// Far longer than any piece or effect, at the file's own rate: an effect's
// decoded samples stay within 10.6 MB at 44.1 kHz stereo, however small its
// file.
constexpr int kMaxMusicSeconds = 10 * 60;
constexpr int kMaxEffectSeconds = 60;

}  // namespace

void SdlBackend::OpenSound() {
  if (Mix_OpenAudio(kRate, AUDIO_S16SYS, 2, 1024) != 0) {
    WriteLog("Caution!! sound is off: the audio device could not be opened (%s)\n",
             Mix_GetError());
    return;
  }
  int rate = kRate, channels = 2;
  Uint16 format = AUDIO_S16SYS;
  Mix_QuerySpec(&rate, &format, &channels);
  if (format != AUDIO_S16SYS) {
    WriteLog("Caution!! sound is off: the audio device has an unusable sample format\n");
    Mix_CloseAudio();
    return;
  }
  audioRate_ = rate;
  audioChannels_ = channels;
  music_.SetChannels(channels);
  if (!music_.StartFeeding()) {
    WriteLog("Caution!! sound is off: the music's feeder thread could not be started\n");
    Mix_CloseAudio();
    return;
  }
  Mix_AllocateChannels(kMixChannels);
  Mix_HookMusic(&SdlBackend::MixMusicHook, this);
  audioOpen_ = true;
}

void SdlBackend::CloseSound() {
  if (audioOpen_) {
    Mix_HookMusic(nullptr, nullptr);
    Mix_HaltChannel(-1);
  }
  music_.Clear();
  music_.StopFeeding();
  sounds_.ForEach([this](int, Sound& sound) { FreeSound(sound); });
  sounds_.Clear();
  if (audioOpen_) Mix_CloseAudio();
  audioOpen_ = false;
}

void SdlBackend::MixMusicHook(void* self, Uint8* stream, int length) {
  auto* backend = static_cast<SdlBackend*>(self);
  const size_t frameBytes = sizeof(int16_t) * static_cast<size_t>(backend->audioChannels_);
  backend->music_.Mix(reinterpret_cast<int16_t*>(stream), static_cast<size_t>(length) / frameBytes);
}

SdlBackend::Sound::~Sound() {
  if (chunk) Mix_FreeChunk(chunk);
}

std::unique_ptr<SdlBackend::Sound> SdlBackend::LoadSound(const char* path, int maxSeconds) {
  if (!path) return nullptr;
  SDL_RWops* file = OpenDataFileRW(path);
  if (!file) return nullptr;
  auto sound = std::make_unique<Sound>();
  bool loaded = false;
  if (!audioOpen_) {
    sound->lengthMs = CheckSoundLength(file, path, maxSeconds);
    loaded = sound->lengthMs >= 0;
  } else {
    DecodedSound decoded;
    loaded = DecodeSoundWithin(file, path, maxSeconds, audioRate_, audioChannels_, &decoded);
    if (loaded) {
      sound->samples = std::move(decoded.samples);
      sound->lengthMs = decoded.lengthMs;
      // The chunk only points at the samples, which the sound owns.
      sound->chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(sound->samples.data()),
                                       static_cast<Uint32>(sound->samples.size() * sizeof(int16_t)));
      loaded = sound->chunk != nullptr;
    }
  }
  SDL_RWclose(file);
  return loaded ? std::move(sound) : nullptr;
}

std::unique_ptr<SdlBackend::Sound> SdlBackend::LoadStreamedMusic(const char* path) {
  if (!path) return nullptr;
  SDL_RWops* file = OpenDataFileRW(path);
  if (!file) return nullptr;
  const Sint64 start = SDL_RWtell(file);
  std::unique_ptr<SoundSource> source = OpenSoundWithin(file, path, kMaxMusicSeconds);
  const uint64_t frames = source ? SettledFrames(*source, kMaxMusicSeconds) : 0;
  if (source && frames > 0 && source->lengthFrames == 0) {
    // Read out while its frames were counted: opened again, now knowing them.
    source.reset();
    if (start >= 0 && SDL_RWseek(file, start, RW_SEEK_SET) == start) {
      source = OpenSoundWithin(file, path, kMaxMusicSeconds);
    }
    if (source) source->lengthFrames = frames;
  }
  const int lengthMs = source && frames > 0 ? CheckSourceLength(*source, kMaxMusicSeconds) : -1;
  if (lengthMs < 0) {
    source.reset();
    SDL_RWclose(file);
    return nullptr;
  }
  // The stream owns the file from here on, and reads it while it plays.
  auto music = std::make_shared<MusicStream>(file, std::move(source), kMaxMusicSeconds, audioRate_,
                                             audioChannels_);
  if (!music->Open()) return nullptr;
  auto sound = std::make_unique<Sound>();
  sound->lengthMs = lengthMs;
  sound->music = std::move(music);
  sound->path = path;
  return sound;
}

void SdlBackend::TellMusicTrouble(Sound& sound) {
  if (sound.music && sound.music->TakeTrouble()) {
    WriteLog("Caution!! %sを読み込めません\n", sound.path.c_str());
  }
}

void SdlBackend::FreeSound(Sound& sound) {
  if (sound.music) music_.Remove(sound.music.get());
  sound.music.reset();
  for (const EffectPlay& play : sound.plays) {
    if (Mix_GetChunk(play.channel) == sound.chunk) Mix_HaltChannel(play.channel);
  }
  sound.plays.clear();
  if (sound.chunk) Mix_FreeChunk(sound.chunk);
  sound.chunk = nullptr;
  sound.samples = {};
}

int SdlBackend::LoadMusic(const char* path) {
  std::unique_ptr<Sound> sound = audioOpen_ ? LoadStreamedMusic(path) : LoadSound(path, kMaxMusicSeconds);
  if (!sound) return -1;
  std::shared_ptr<MusicStream> music = sound->music;
  const int handle = sounds_.Add(std::move(sound));
  if (handle >= 0 && music) music_.Add(std::move(music));
  return handle;
}

int SdlBackend::LoadSoundEffect(const char* path, int buffers) {
  std::unique_ptr<Sound> sound = LoadSound(path, kMaxEffectSeconds);
  if (!sound) return -1;
  sound->buffers = buffers > 0 ? std::min(buffers, kMixChannels) : kDefaultBuffers;
  return sounds_.Add(std::move(sound));
}

int SdlBackend::GetSoundLength(int handle) {
  const Sound* sound = sounds_.Find(handle);
  return sound ? sound->lengthMs : -1;
}

int SdlBackend::PlaySoundHandle(int handle, int playType, int fromStart) {
  Sound* sound = sounds_.Find(handle);
  if (!sound) return -1;
  if (sound->music) {
    TellMusicTrouble(*sound);
    sound->music->Play(playType == kPlayLoop, fromStart != 0);
    music_.Wake();
    return 0;
  }
  if (!sound->chunk) return 0;  // sound is off
  // Forget plays whose channel has finished or now plays something else.
  std::erase_if(sound->plays, [&](const EffectPlay& p) {
    return !Mix_Playing(p.channel) || Mix_GetChunk(p.channel) != sound->chunk;
  });
  const int loops = playType == kPlayLoop ? -1 : 0;
  int channel = -1;
  if (static_cast<int>(sound->plays.size()) < sound->buffers) {
    channel = Mix_PlayChannel(-1, sound->chunk, loops);
  }
  if (channel < 0 && !sound->plays.empty()) {
    // All buffers busy (or no free channel): restart the oldest play.
    channel = sound->plays.front().channel;
    sound->plays.pop_front();
    Mix_HaltChannel(channel);
    channel = Mix_PlayChannel(channel, sound->chunk, loops);
  }
  if (channel < 0) return -1;
  sound->plays.push_back(EffectPlay{channel});
  return 0;
}

int SdlBackend::IsSoundPlaying(int handle) {
  Sound* sound = sounds_.Find(handle);
  if (!sound) return -1;
  if (sound->music) {
    TellMusicTrouble(*sound);
    return sound->music->Playing() ? 1 : 0;
  }
  for (const EffectPlay& p : sound->plays) {
    if (Mix_Playing(p.channel) && Mix_GetChunk(p.channel) == sound->chunk) return 1;
  }
  return 0;
}

int SdlBackend::StopSoundHandle(int handle) {
  Sound* sound = sounds_.Find(handle);
  if (!sound) return -1;
  if (sound->music) {
    sound->music->Stop();
    return 0;
  }
  for (const EffectPlay& p : sound->plays) {
    if (Mix_Playing(p.channel) && Mix_GetChunk(p.channel) == sound->chunk) {
      Mix_HaltChannel(p.channel);
    }
  }
  sound->plays.clear();
  return 0;
}

int SdlBackend::SetSoundLoopPoint(int milliseconds, int handle) {
  Sound* sound = sounds_.Find(handle);
  if (!sound) return -1;
  if (!sound->music) return 0;
  const uint64_t ms = static_cast<uint64_t>(std::max(milliseconds, 0));
  sound->music->SetLoopFrame(ms * static_cast<uint64_t>(audioRate_) / 1000);
  return 0;
}

int SdlBackend::SetSoundVolume(int volume, int handle) {
  Sound* sound = sounds_.Find(handle);
  if (!sound) return -1;
  sound->volume = std::clamp(volume, 0, 255);
  if (sound->music) {
    sound->music->SetVolume(sound->volume);
  } else if (sound->chunk) {
    Mix_VolumeChunk(sound->chunk, sound->volume * MIX_MAX_VOLUME / 255);
  }
  return 0;
}

int SdlBackend::DeleteAllSounds() {
  sounds_.ForEach([this](int, Sound& sound) { FreeSound(sound); });
  sounds_.Clear();
  return 0;
}

std::vector<int> SdlBackend::EffectChannels(int handle) {
  std::vector<int> channels;
  if (const Sound* sound = sounds_.Find(handle)) {
    for (const EffectPlay& p : sound->plays) channels.push_back(p.channel);
  }
  return channels;
}

}  // namespace kit
