// The MPEG audio reader, over libmpg123, giving signed 16-bit samples in the
// first frame's channel count and rate. The declared length is libmpg123's:
// from the stream's own header where it has one, else estimated from the
// file's size.
#include <mpg123.h>

#include <mutex>

#include "kit/sdl/sound_source.h"

namespace kit {

namespace {

ssize_t ReadFile(void* file, void* buffer, size_t bytes) {
  return static_cast<ssize_t>(SDL_RWread(static_cast<SDL_RWops*>(file), buffer, 1, bytes));
}

off_t SeekFile(void* file, off_t offset, int whence) {
  const int from = whence == SEEK_SET ? RW_SEEK_SET : whence == SEEK_CUR ? RW_SEEK_CUR : RW_SEEK_END;
  const Sint64 at = SDL_RWseek(static_cast<SDL_RWops*>(file), offset, from);
  return at < 0 ? -1 : static_cast<off_t>(at);
}

class Mp3Source final : public SoundSource {
 public:
  ~Mp3Source() override {
    if (!decoder_) return;
    mpg123_close(decoder_);
    mpg123_delete(decoder_);
  }

  bool Open(SDL_RWops* file) {
    static std::once_flag initialised;
    std::call_once(initialised, [] { mpg123_init(); });
    decoder_ = mpg123_new(nullptr, nullptr);
    if (!decoder_) return false;
    mpg123_param(decoder_, MPG123_ADD_FLAGS, MPG123_QUIET, 0.0);
    // Signed 16-bit at whatever rate and channel count the stream has.
    const long* rates = nullptr;
    size_t count = 0;
    mpg123_rates(&rates, &count);
    mpg123_format_none(decoder_);
    for (size_t i = 0; i < count; ++i) {
      mpg123_format(decoder_, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
    }
    long streamRate = 0;
    int streamChannels = 0, encoding = 0;
    if (mpg123_replace_reader_handle(decoder_, ReadFile, SeekFile, nullptr) != MPG123_OK ||
        mpg123_open_handle(decoder_, file) != MPG123_OK ||
        mpg123_getformat(decoder_, &streamRate, &streamChannels, &encoding) != MPG123_OK ||
        encoding != MPG123_ENC_SIGNED_16) {
      return false;
    }
    // Later frames of another rate or channel count are converted to this.
    mpg123_format_none(decoder_);
    mpg123_format(decoder_, streamRate, streamChannels, encoding);
    format = AUDIO_S16SYS;
    channels = streamChannels;
    rate = static_cast<int>(streamRate);
    const off_t length = mpg123_length(decoder_);
    declaredFrames = length > 0 ? static_cast<uint64_t>(length) : 0;
    return true;
  }

  int Read(void* buffer, int bytes) override {
    const size_t wanted = static_cast<size_t>(bytes - bytes % (channels * 2));
    // A new format is announced once per change, with no samples.
    for (int tries = 0; tries < 16; ++tries) {
      size_t done = 0;
      const int result = mpg123_read(decoder_, buffer, wanted, &done);
      if (result == MPG123_NEW_FORMAT && done == 0) continue;
      if (result == MPG123_OK || result == MPG123_DONE || result == MPG123_NEW_FORMAT) {
        return static_cast<int>(done);
      }
      return done > 0 ? static_cast<int>(done) : -1;
    }
    return -1;
  }

 private:
  mpg123_handle* decoder_ = nullptr;
};

}  // namespace

std::unique_ptr<SoundSource> OpenMp3Source(SDL_RWops* file) {
  auto source = std::make_unique<Mp3Source>();
  if (!source->Open(file)) return nullptr;
  return source;
}

}  // namespace kit
