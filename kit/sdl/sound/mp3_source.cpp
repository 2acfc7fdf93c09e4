// The MPEG audio reader, over libmpg123, giving signed 16-bit samples in the
// first frame's channel count and rate. A file is MPEG audio only when it
// begins, after its ID3v2 tags, with frames chained one after another (see
// mpeg_frame_chain.h); free-format streams are refused. The sound ends where
// the stream does: after the frames its length frame (Xing or Info) counts,
// at a frame of another rate or channel count (what follows either is
// another stream stitched on), or at anything that is no frame where the
// next one should be (padding or a tag after the last frame, damage): the
// frames before it are the sound. Its length is always that of the frames
// counted by their headers, without decoding, by the same rules, up to just
// past the limit: what a length frame claims never settles it alone. It is
// libmpg123's position after them, which leaves out what decoding leaves
// out. Where a LAME tag in the length frame gives the encoder's delay and
// padding, those and the decoder's delay are left out (libmpg123's gapless
// decoding), so the sound is exactly what was encoded. Where nothing gives
// the encoder's delay (no length frame, or one without a LAME tag), nothing
// is left out: a length frame then changes only where the sound ends, never
// its samples. A VBRI length frame, which libmpg123 would decode as a frame
// of sound, is passed over, and the frames after it are read as they are
// without it; its counts and delay are not used. libmpg123 may seek in the
// file but never looks at its end or its size, so it never estimates a
// length from the size, in which tags and pictures count too.
#include <mpg123.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>
#include <numeric>
#include <optional>
#include <vector>

#include "kit/sdl/sound/mpeg_frame_chain.h"
#include "kit/sdl/sound/sound_source.h"

namespace kit {

namespace {

// The file as libmpg123 sees it: starting at the sound's first byte.
struct FileFrom {
  SDL_RWops* file = nullptr;
  Sint64 start = 0;
};

ssize_t ReadFile(void* from, void* buffer, size_t bytes) {
  return static_cast<ssize_t>(SDL_RWread(static_cast<FileFrom*>(from)->file, buffer, 1, bytes));
}

// Seeks from the start or the current position; never from the end, which
// libmpg123 is told not to look at.
off_t SeekFile(void* from, off_t offset, int whence) {
  const FileFrom& f = *static_cast<FileFrom*>(from);
  Sint64 at = -1;
  if (whence == SEEK_SET) at = SDL_RWseek(f.file, f.start + offset, RW_SEEK_SET);
  if (whence == SEEK_CUR) at = SDL_RWseek(f.file, offset, RW_SEEK_CUR);
  return at < f.start ? -1 : static_cast<off_t>(at - f.start);
}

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

  // Opens the stream at the file's position up to its first frame; with
  // `gapless`, leaving out the delays and the padding that a LAME tag gives.
  bool Open(FileFrom* file, bool gapless) {
    static std::once_flag initialised;
    std::call_once(initialised, [] { mpg123_init(); });
    handle = mpg123_new(nullptr, nullptr);
    if (!handle) return false;
    // A stream ends after the frames its length frame counts. Seekable,
    // for Seek, without the look at the file's end that would also take
    // its size.
    mpg123_param(handle, MPG123_ADD_FLAGS,
                 MPG123_QUIET | MPG123_NO_FRANKENSTEIN | MPG123_NO_PEEK_END | MPG123_FORCE_SEEKABLE, 0.0);
    if (!gapless) mpg123_param(handle, MPG123_REMOVE_FLAGS, MPG123_GAPLESS, 0.0);
    // Seek chooses how far before a frame decoding starts (see there).
    mpg123_param(handle, MPG123_PREFRAMES, 1, 0.0);
    // Signed 16-bit at whatever rate and channel count the stream has.
    const long* rates = nullptr;
    size_t count = 0;
    mpg123_rates(&rates, &count);
    mpg123_format_none(handle);
    for (size_t i = 0; i < count; ++i) {
      mpg123_format(handle, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
    }
    int encoding = 0;
    return mpg123_replace_reader_handle(handle, ReadFile, SeekFile, nullptr) == MPG123_OK &&
           mpg123_open_handle(handle, file) == MPG123_OK &&
           mpg123_getformat(handle, &rate, &channels, &encoding) == MPG123_OK &&
           encoding == MPG123_ENC_SIGNED_16;
  }

  // Whether the stream's length frame gave the encoder's delay and padding
  // (in a LAME tag); known once Open has read the first frame.
  bool KnowsEncoderDelay() {
    long delay = -1, padding = -1;
    double unused = 0;
    return mpg123_getstate(handle, MPG123_ENC_DELAY, &delay, &unused) == MPG123_OK &&
           mpg123_getstate(handle, MPG123_ENC_PADDING, &padding, &unused) == MPG123_OK && delay >= 0 &&
           padding >= 0;
  }

  // After MPG123_NEW_FORMAT: whether the frames still have the first ones'
  // rate and channel count.
  bool SameFormat() {
    long newRate = 0;
    int newChannels = 0, encoding = 0;
    return mpg123_getformat(handle, &newRate, &newChannels, &encoding) == MPG123_OK &&
           newRate == rate && newChannels == channels;
  }

  // The bytes of the frame just read that hold its main data: what is left
  // after the header, the checksum and the side information.
  int MainDataBytes() {
    mpg123_frameinfo info{};
    if (mpg123_info(handle, &info) != MPG123_OK) return 0;
    const bool mpeg1 = info.version == MPG123_1_0;
    const int side = info.mode == MPG123_M_MONO ? (mpeg1 ? 17 : 9) : (mpeg1 ? 32 : 17);
    return info.framesize - 4 - 2 - side;
  }

  // The samples that decoding the stream gives, up to its end, a change of
  // format or data that is no frame: its frames read by their headers, no
  // further than just past `limit`. *smallest becomes the fewest bytes of
  // main data in a frame.
  uint64_t Count(uint64_t limit, int* smallest) {
    // The first frame, read by Open, is counted in the position already. The
    // frames' own samples pass the position by at most the delays and the
    // padding left out (twelve bits each in a length frame, and the
    // decoder's delay), far less than kSlack: however libmpg123 places
    // them, the count ends.
    constexpr uint64_t kSlack = 1 << 16;
    *smallest = MainDataBytes();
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
      *smallest = std::min(*smallest, MainDataBytes());
    }
    return limit + 1;
  }
};

class Mp3Source final : public SoundSource {
 public:
  bool Open(SDL_RWops* file, int maxSeconds) {
    from_ = {file, SDL_RWtell(file)};
    Sint64 firstFrame = 0;
    if (from_.start < 0 || !BeginsWithMpegFrames(file, &firstFrame) || !PassVbriFrame(firstFrame)) return false;
    // Gapless decoding leaves out the decoder's delay wherever a length
    // frame counts the frames, even where nothing gives the encoder's; the
    // decoder is opened again without it then, as every later one is.
    decoder_ = OpenDecoder();
    if (decoder_ && !decoder_->KnowsEncoderDelay()) {
      gapless_ = false;
      decoder_ = OpenDecoder();
    }
    if (!decoder_) return false;
    mpg123_handle* handle = decoder_->handle;
    format = AUDIO_S16SYS;
    channels = decoder_->channels;
    rate = static_cast<int>(decoder_->rate);
    firstFrame_ = mpg123_tellframe(handle);
    mpg123_frameinfo info{};
    if (firstFrame_ < 0 || mpg123_info(handle, &info) != MPG123_OK) return false;
    const uint64_t limit = static_cast<uint64_t>(std::max(maxSeconds, 0)) * static_cast<uint64_t>(rate);
    int smallest = 0;
    lengthFrames = decoder_->Count(limit, &smallest);
    SetSeekMargins(info, mpg123_spf(handle), smallest);
    // Past the limit the source is refused; otherwise decoding starts from
    // the beginning as any seek does, with the frame index the count made.
    return lengthFrames > limit || lengthFrames == 0 || (FindFrames() && Seek(0));
  }

  // A decoder opened afresh is given the index of frame positions that the
  // count made, seeks through it and decodes from a frame some way before
  // the frame that holds `frame`, leaving out what that gives before
  // `frame`: a few milliseconds at most, whatever the file's length. Decoding from a
  // frame in the middle gives exactly the samples that reading through
  // gives when two things hold. The frames before the one the samples come
  // from must be decoded in full: layer III takes a frame's main data from
  // up to 511 bytes (255 in MPEG-2 and 2.5) of the frames before it, the
  // bit reservoir, and the transform of each granule overlaps the one
  // before. And the synthesis filter must be at the same turn of its ring
  // of sixteen slots, one slot a 32 samples: its vectorised sums add the
  // same products in an order that follows the turn, and sums of floats in
  // another order differ in the last bit. A frame of MPEG-2 layer III
  // turns the ring by 18, so decoding from an odd frame rather than an
  // even one gives samples a unit off here and there. libmpg123 keeps the
  // turn across its own seeks, hence the fresh decoder, whose ring starts
  // where reading through starts it.
  bool Seek(uint64_t frame) override {
    if (frame >= lengthFrames) return false;
    std::unique_ptr<Decoder> fresh = OpenDecoder();
    if (!fresh || fresh->rate != rate || fresh->channels != channels ||
        (!index_.empty() &&
         mpg123_set_index(fresh->handle, index_.data(), indexStep_, index_.size()) != MPG123_OK)) {
      return false;
    }
    decoder_ = std::move(fresh);
    mpg123_handle* handle = decoder_->handle;
    const off_t wanted = static_cast<off_t>(frame);
    // The frame that holds it.
    const off_t holding = wanted < secondAt_ ? firstHolding_ : firstHolding_ + 1 + (wanted - secondAt_) / samplesPerFrame_;
    off_t start = holding - marginFrames_;
    start = start <= firstFrame_ ? firstFrame_ : start - (start - firstFrame_) % turnFrames_;
    // libmpg123 decodes from the frame before the one sought and keeps that
    // one's samples back. From the first frame the fresh decoder reads on.
    const off_t sought = start + 1;
    if (start > firstFrame_ && mpg123_seek_frame(handle, sought, SEEK_SET) < 0) return false;
    off_t at = mpg123_tell(handle);
    if (at < 0 || at > wanted) return false;
    ended_ = false;
    unsigned char skipped[16 * 1024];
    const off_t frameBytes = channels * 2;
    while (at < wanted) {
      const int bytes = Read(skipped, static_cast<int>(std::min<off_t>((wanted - at) * frameBytes, sizeof skipped)));
      if (bytes <= 0) return false;
      at += bytes / frameBytes;
    }
    return true;
  }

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
  // When the first frame, at `firstFrame`, is a VBRI frame (of layer III,
  // its tag 32 bytes after the header whatever the version and mode), the
  // sound starts after it. False when the file cannot be read there.
  bool PassVbriFrame(Sint64 firstFrame) {
    unsigned char bytes[40];
    if (SDL_RWseek(from_.file, firstFrame, RW_SEEK_SET) != firstFrame) return false;
    if (SDL_RWread(from_.file, bytes, 1, sizeof bytes) != sizeof bytes) return true;
    const std::optional<MpegFrameHeader> header = ParseMpegFrameHeader(bytes);
    if (header && header->layer == 3 && std::memcmp(bytes + 36, "VBRI", 4) == 0) {
      from_.start = firstFrame + header->bytes;
    }
    return true;
  }

  // A decoder opened afresh at the sound's start.
  std::unique_ptr<Decoder> OpenDecoder() {
    if (SDL_RWseek(from_.file, from_.start, RW_SEEK_SET) != from_.start) return nullptr;
    auto decoder = std::make_unique<Decoder>();
    if (!decoder->Open(&from_, gapless_)) return nullptr;
    return decoder;
  }

  // How many frames before the one that holds a sample decoding starts:
  // for layer III enough of the smallest frames to fill the bit reservoir
  // for the frame before, and that one and the one before it for the
  // overlap; for layers I and II two frames, for the synthesis filter's
  // history. Then how many frames turn the filter's ring of sixteen slots
  // round whole.
  void SetSeekMargins(const mpg123_frameinfo& info, int samplesPerFrame, int smallestMainData) {
    marginFrames_ = 2;
    if (info.layer == 3) {
      const int reservoir = info.version == MPG123_1_0 ? 511 : 255;
      marginFrames_ += (reservoir + std::max(smallestMainData, 1) - 1) / std::max(smallestMainData, 1);
    }
    const int slots = std::max(samplesPerFrame / 32, 1);
    turnFrames_ = 16 / std::gcd(slots, 16);
  }

  // Where the frames' samples lie: the frame that holds the first sample,
  // and the first sample of the frame after it; each frame after that holds
  // the same number. The delays left out at the start may take more than a
  // frame, so libmpg123 is asked.
  bool FindFrames() {
    mpg123_handle* handle = decoder_->handle;
    samplesPerFrame_ = mpg123_spf(handle);
    if (samplesPerFrame_ <= 0 || mpg123_seek(handle, 0, SEEK_SET) != 0) return false;
    firstHolding_ = mpg123_tellframe(handle);
    off_t* offsets = nullptr;
    size_t fill = 0;
    if (mpg123_index(handle, &offsets, &indexStep_, &fill) == MPG123_OK && offsets) {
      index_.assign(offsets, offsets + fill);
    }
    if (firstHolding_ < firstFrame_) return false;
    secondAt_ = static_cast<off_t>(lengthFrames);
    if (mpg123_seek_frame(handle, firstHolding_ + 1, SEEK_SET) >= 0) {
      const off_t at = mpg123_tell(handle);
      if (at > 0) secondAt_ = at;
    }
    return true;
  }

  FileFrom from_;
  // Whether decoding leaves out the delays and the padding that a LAME tag gives.
  bool gapless_ = true;
  std::unique_ptr<Decoder> decoder_;
  off_t firstFrame_ = 0;
  off_t firstHolding_ = 0;
  // The frame index the count made: the positions of every indexStep_-th frame.
  std::vector<off_t> index_;
  off_t indexStep_ = 1;
  off_t secondAt_ = 0;
  off_t samplesPerFrame_ = 1;
  off_t marginFrames_ = 2;
  off_t turnFrames_ = 1;
  bool ended_ = false;
};

}  // namespace

std::unique_ptr<SoundSource> OpenMp3Source(SDL_RWops* file, int maxSeconds) {
  auto source = std::make_unique<Mp3Source>();
  if (!source->Open(file, maxSeconds)) return nullptr;
  return source;
}

}  // namespace kit
