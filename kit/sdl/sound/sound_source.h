// A sound file read by the decoder its name says: Ogg Vorbis for ".ogg",
// WAVE for ".wav", MPEG audio for ".mp3" (the extension in any case). The
// content never chooses the decoder, so a file that is not what its name says
// fails to open instead of going to a decoder that takes anything. Opening
// learns the format and the length without decoding, so that the length can
// be checked first.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

namespace kit {

enum class SoundType { kOggVorbis, kWave, kMp3 };

// The most channels a sound may have: as many as SDL's converter takes.
constexpr int kMaxSoundChannels = 8;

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
  // The length in frames as the file gives it without decoding, never from a
  // size that may be a placeholder: a WAVE's samples as far as the file holds
  // them, an MPEG stream's frames counted by their headers (or its length
  // frame's count where that alone passes the limit), the last positions of
  // an Ogg Vorbis stream's links that Read gives; 0 when it cannot be told.
  // A damaged or forged file may give Read more or fewer: the sound is this
  // long all the same, and no reader may hold more than the limit for it.
  uint64_t lengthFrames = 0;
  // Reads up to `bytes` bytes of samples (whole frames) into `buffer`, from
  // the sound's first frame once it is opened: the count read, 0 at the
  // end, -1 when the data is broken.
  virtual int Read(void* buffer, int bytes) = 0;
  // Moves to frame `frame` (below lengthFrames) so that Read goes on with
  // the frames that reading from the start would give from there, sample
  // for sample; false when the source cannot.
  virtual bool Seek(uint64_t frame) = 0;

  // Whether Seek gets to a frame only by decoding on to it: from where the
  // source stands when the frame lies at or ahead of it, else from the
  // start. Such a seek takes as long as decoding the frames skipped, so
  // that a few frames at a time make a seek in steps.
  virtual bool SeeksByReading() const { return false; }
  // For a source that seeks by reading: a second reader of the same sound
  // over the same file, at its start, that reads and seeks on its own; the
  // two may be used in turn from one thread. Null when it cannot be opened.
  virtual std::unique_ptr<SoundSource> OpenAnother() { return nullptr; }
};

// Opens the sound at the file's current position with the decoder of `type`;
// nullptr when the file is not a sound of that type. Where the length is only
// learnt by counting, the count stops once past maxSeconds. The file must
// stay open while the source lives; the source does not close it.
std::unique_ptr<SoundSource> OpenSoundSource(SDL_RWops* file, SoundType type, int maxSeconds);

// The three readers.
std::unique_ptr<SoundSource> OpenWaveSource(SDL_RWops* file);
std::unique_ptr<SoundSource> OpenVorbisSource(SDL_RWops* file);
std::unique_ptr<SoundSource> OpenMp3Source(SDL_RWops* file, int maxSeconds);

}  // namespace kit
