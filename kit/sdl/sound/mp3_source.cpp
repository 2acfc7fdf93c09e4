// The MPEG audio reader, over libmpg123, giving signed 16-bit samples in the
// first frame's channel count and rate. The sound ends where the stream does:
// after the frames its length frame (Xing, Info or VBRI) counts, at a frame
// of another rate or channel count (what follows either is another stream
// stitched on), or at anything that is no frame where the next one should be
// (padding or a tag after the last frame, damage): the frames before it are
// the sound. A length frame that counts more than the limit refuses the
// stream at once; otherwise the frames are counted by their headers, without
// decoding, by the same rules, and the length is libmpg123's position after
// them, which leaves out the decoder's delay and the encoder's delay and
// padding as decoding does. The file is read as a stream, never seeked, so
// that libmpg123 never estimates a length from the file's size, in which
// tags and pictures count too.
#include <mpg123.h>

#include <algorithm>
#include <memory>
#include <mutex>

#include "kit/sdl/sound/sound_source.h"

namespace kit {

namespace {

ssize_t ReadFile(void* file, void* buffer, size_t bytes) {
  return static_cast<ssize_t>(SDL_RWread(static_cast<SDL_RWops*>(file), buffer, 1, bytes));
}

off_t NoSeek(void*, off_t, int) { return -1; }

struct Decoder {
  mpg123_handle* handle = nullptr;
  long rate = 0;
  int channels = 0;

  Decoder() = default;
  Decoder(const Decoder&) = delete;
  Decoder& operator=(const Decoder&) = delete;
  ~Decoder() {
    if (!handle) return;
    mpg123_close(handle);
    mpg123_delete(handle);
  }

  // Opens the stream at the file's position up to its first frame.
  bool Open(SDL_RWops* file) {
    static std::once_flag initialised;
    std::call_once(initialised, [] { mpg123_init(); });
    handle = mpg123_new(nullptr, nullptr);
    if (!handle) return false;
    // A stream ends after the frames its length frame counts.
    mpg123_param(handle, MPG123_ADD_FLAGS, MPG123_QUIET | MPG123_NO_FRANKENSTEIN, 0.0);
    // Signed 16-bit at whatever rate and channel count the stream has.
    const long* rates = nullptr;
    size_t count = 0;
    mpg123_rates(&rates, &count);
    mpg123_format_none(handle);
    for (size_t i = 0; i < count; ++i) {
      mpg123_format(handle, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
    }
    int encoding = 0;
    return mpg123_replace_reader_handle(handle, ReadFile, NoSeek, nullptr) == MPG123_OK &&
           mpg123_open_handle(handle, file) == MPG123_OK &&
           mpg123_getformat(handle, &rate, &channels, &encoding) == MPG123_OK &&
           encoding == MPG123_ENC_SIGNED_16;
  }

  // After MPG123_NEW_FORMAT: whether the frames still have the first ones'
  // rate and channel count.
  bool SameFormat() {
    long newRate = 0;
    int newChannels = 0, encoding = 0;
    return mpg123_getformat(handle, &newRate, &newChannels, &encoding) == MPG123_OK &&
           newRate == rate && newChannels == channels;
  }

  // The samples that decoding the stream gives, up to its end, a change of
  // format or data that is no frame: its frames read by their headers, no
  // further than just past `limit`.
  uint64_t Count(uint64_t limit) {
    // The first frame, read by Open, is counted in the position already. The
    // frames' own samples pass the position by at most the delays and the
    // padding left out (twelve bits each in a length frame, and the
    // decoder's delay), far less than kSlack: however libmpg123 places
    // them, the count ends.
    constexpr uint64_t kSlack = 1 << 16;
    for (uint64_t read = 0; read <= limit + kSlack;
         read += static_cast<uint64_t>(std::max(mpg123_spf(handle), 1))) {
      const off_t at = mpg123_tell(handle);
      if (at < 0) return 0;
      if (static_cast<uint64_t>(at) > limit) return static_cast<uint64_t>(at);
      const int result = mpg123_framebyframe_next(handle);
      if ((result != MPG123_OK && result != MPG123_NEW_FORMAT) ||
          (result == MPG123_NEW_FORMAT && !SameFormat())) {
        const off_t end = mpg123_tell(handle);
        return end > 0 ? static_cast<uint64_t>(end) : 0;
      }
    }
    return limit + 1;
  }
};

class Mp3Source final : public SoundSource {
 public:
  bool Open(SDL_RWops* file, int maxSeconds) {
    const Sint64 start = SDL_RWtell(file);
    decoder_ = std::make_unique<Decoder>();
    if (start < 0 || !decoder_->Open(file)) return false;
    format = AUDIO_S16SYS;
    channels = decoder_->channels;
    rate = static_cast<int>(decoder_->rate);
    const uint64_t limit = static_cast<uint64_t>(std::max(maxSeconds, 0)) * static_cast<uint64_t>(rate);
    // Known only from a length frame: the file unseekable, libmpg123 guesses none.
    const off_t told = mpg123_length(decoder_->handle);
    if (told > 0 && static_cast<uint64_t>(told) > limit) {
      lengthFrames = static_cast<uint64_t>(told);
      return true;
    }
    lengthFrames = decoder_->Count(limit);
    // Decoding starts again from the beginning.
    decoder_ = std::make_unique<Decoder>();
    return SDL_RWseek(file, start, RW_SEEK_SET) == start && decoder_->Open(file) &&
           decoder_->rate == rate && decoder_->channels == channels;
  }

  // Not yet: music is still decoded whole.
  bool Seek(uint64_t) override { return false; }

  int Read(void* buffer, int bytes) override {
    if (ended_) return 0;
    const size_t wanted = static_cast<size_t>(bytes - bytes % (channels * 2));
    // A change of format is announced once, after the samples before it.
    for (int tries = 0; tries < 16; ++tries) {
      size_t done = 0;
      const int result = mpg123_read(decoder_->handle, buffer, wanted, &done);
      if (result == MPG123_NEW_FORMAT) {
        if (!decoder_->SameFormat()) ended_ = true;
        if (done == 0 && !ended_) continue;
      } else if (result != MPG123_OK) {
        ended_ = true;  // MPG123_DONE, or an error: the sound is the frames before
      }
      return static_cast<int>(done);
    }
    return 0;
  }

 private:
  std::unique_ptr<Decoder> decoder_;
  bool ended_ = false;
};

}  // namespace

std::unique_ptr<SoundSource> OpenMp3Source(SDL_RWops* file, int maxSeconds) {
  auto source = std::make_unique<Mp3Source>();
  if (!source->Open(file, maxSeconds)) return nullptr;
  return source;
}

}  // namespace kit
