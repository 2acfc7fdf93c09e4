// A sound file read by the decoder its name says: Ogg Vorbis for ".ogg",
// WAVE for ".wav", MPEG audio for ".mp3" (the extension in any case). The
// content never chooses the decoder, so a file that is not what its name says
// fails to open instead of going to a decoder that takes anything. Opening
// reads only the header: the format and the length the file declares, which
// can be checked before anything is decoded.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

namespace kit {

enum class SoundType { kOggVorbis, kWave, kMp3 };

// The type the name's extension says, or none for any other name.
std::optional<SoundType> SoundTypeOfName(std::string_view path);

class SoundSource {
 public:
  virtual ~SoundSource() = default;
  // The samples Read gives: interleaved, in this SDL format, channel count
  // and rate, each within what SDL's converter takes.
  SDL_AudioFormat format = AUDIO_S16SYS;
  int channels = 0;
  int rate = 0;
  // The length in frames that the header declares (0 when it does not say).
  // A file may hold more or less than this; readers must not trust it.
  uint64_t declaredFrames = 0;
  // Reads up to `bytes` bytes of samples (whole frames) into `buffer`: the
  // count read, 0 at the end, -1 when the data is broken.
  virtual int Read(void* buffer, int bytes) = 0;
};

// Opens the sound at the file's current position with the decoder of `type`;
// nullptr when the file is not a sound of that type. The file must stay open
// while the source lives; the source does not close it.
std::unique_ptr<SoundSource> OpenSoundSource(SDL_RWops* file, SoundType type);

// The three readers.
std::unique_ptr<SoundSource> OpenWaveSource(SDL_RWops* file);
std::unique_ptr<SoundSource> OpenVorbisSource(SDL_RWops* file);
std::unique_ptr<SoundSource> OpenMp3Source(SDL_RWops* file);

}  // namespace kit
