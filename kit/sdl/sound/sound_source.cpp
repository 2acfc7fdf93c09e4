#include "kit/sdl/sound/sound_source.h"

#include <cctype>

namespace kit {

namespace {

// What SDL's converter takes: up to kMaxSoundChannels, and rates up to the
// highest that any sound file uses. Rates below kMinRate are no sound one
// hears; they are refused, so that bringing a file to the mixer's rate, which
// multiplies its frames by the rates' ratio, never makes a few bytes a
// buffer of hundreds of megabytes.
constexpr int kMinRate = 100;
constexpr int kMaxRate = 384000;

bool ExtensionIs(std::string_view path, std::string_view extension) {
  if (path.size() <= extension.size() || path[path.size() - extension.size() - 1] != '.') {
    return false;
  }
  const std::string_view tail = path.substr(path.size() - extension.size());
  for (size_t i = 0; i < extension.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(tail[i])) != extension[i]) return false;
  }
  return true;
}

}  // namespace

std::optional<SoundType> SoundTypeOfName(std::string_view path) {
  if (ExtensionIs(path, "ogg")) return SoundType::kOggVorbis;
  if (ExtensionIs(path, "wav")) return SoundType::kWave;
  if (ExtensionIs(path, "mp3")) return SoundType::kMp3;
  return std::nullopt;
}

std::unique_ptr<SoundSource> OpenSoundSource(SDL_RWops* file, SoundType type, int maxSeconds) {
  std::unique_ptr<SoundSource> source;
  switch (type) {
    case SoundType::kOggVorbis:
      source = OpenVorbisSource(file);
      break;
    case SoundType::kWave:
      source = OpenWaveSource(file);
      break;
    case SoundType::kMp3:
      source = OpenMp3Source(file, maxSeconds);
      break;
  }
  if (!source || source->channels < 1 || source->channels > kMaxSoundChannels || source->rate < kMinRate ||
      source->rate > kMaxRate) {
    return nullptr;
  }
  return source;
}

}  // namespace kit
