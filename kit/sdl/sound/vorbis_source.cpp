// The Ogg Vorbis reader, over libvorbisfile; the samples come as signed
// 16-bit. A chained stream is its leading links of the first one's channel
// count and rate: it ends at a link that changes either. The length is that
// of those links, each from its last page's position.
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstdint>

#include "kit/sdl/sound/sound_source.h"
#include "kit/sdl/sound/vorbis_setup_check.h"

namespace kit {

namespace {

size_t ReadFile(void* buffer, size_t size, size_t count, void* file) {
  return SDL_RWread(static_cast<SDL_RWops*>(file), buffer, size, count);
}

int SeekFile(void* file, ogg_int64_t offset, int whence) {
  const int from = whence == SEEK_SET ? RW_SEEK_SET : whence == SEEK_CUR ? RW_SEEK_CUR : RW_SEEK_END;
  return SDL_RWseek(static_cast<SDL_RWops*>(file), offset, from) < 0 ? -1 : 0;
}

long TellFile(void* file) { return static_cast<long>(SDL_RWtell(static_cast<SDL_RWops*>(file))); }

class VorbisSource final : public SoundSource {
 public:
  ~VorbisSource() override {
    if (open_) ov_clear(&vorbis_);
  }

  bool Open(SDL_RWops* file) {
    const ov_callbacks callbacks{ReadFile, SeekFile, nullptr, TellFile};
    const Sint64 start = SDL_RWtell(file);
    // A stream that does not open is cleared by the library itself.
    if (ov_open_callbacks(file, &vorbis_, nullptr, 0, callbacks) != 0) return false;
    open_ = true;
    // Headers that libvorbis takes but cannot decode by: refused before
    // anything is decoded.
    if (!VorbisLinksAreSafe(file, vorbis_, start)) return false;
    const vorbis_info* info = ov_info(&vorbis_, 0);
    if (!info) return false;
    channels = info->channels;
    rate = static_cast<int>(info->rate);
    format = AUDIO_S16SYS;
    for (int link = 0; link < ov_streams(&vorbis_); ++link) {
      const vorbis_info* linkInfo = ov_info(&vorbis_, link);
      const ogg_int64_t frames = ov_pcm_total(&vorbis_, link);
      if (!linkInfo || linkInfo->channels != channels || linkInfo->rate != info->rate || frames < 0) break;
      // Capped, so that forged positions of 63 bits never wrap round.
      lengthFrames = std::min<uint64_t>(lengthFrames + static_cast<uint64_t>(frames), INT64_MAX);
    }
    // Opening a chained stream ends with a raw seek to the first link's
    // first audio page, made in the state that reading the last link's
    // headers left: the seek does not take that page for a link's first,
    // and where it is also the link's last (a link of a page or so) it
    // drops the page's packets, so that reading would begin at the second
    // link. A seek to frame 0 takes the page as the first: a page read
    // more, for chains only.
    return ov_streams(&vorbis_) == 1 || ov_pcm_seek(&vorbis_, 0) == 0;
  }

  int Read(void* buffer, int bytes) override {
    char* out = static_cast<char*>(buffer);
    const int frameBytes = channels * 2;
    const int wanted = bytes - bytes % frameBytes;
    for (;;) {
      int link = 0;
      const long got = ov_read(&vorbis_, out, wanted, SDL_BYTEORDER == SDL_BIG_ENDIAN, 2, 1, &link);
      if (got == OV_HOLE) continue;  // a gap in the data: go on after it
      if (got < 0) return -1;
      const vorbis_info* info = ov_info(&vorbis_, link);
      if (!info || info->channels != channels || info->rate != rate) return 0;
      return static_cast<int>(got);
    }
  }

  // libvorbisfile decodes the packet before the frame too, so that the
  // frames from there are those of reading through.
  bool Seek(uint64_t frame) override {
    return frame <= static_cast<uint64_t>(INT64_MAX) &&
           ov_pcm_seek(&vorbis_, static_cast<ogg_int64_t>(frame)) == 0;
  }

 private:
  OggVorbis_File vorbis_{};
  bool open_ = false;
};

}  // namespace

std::unique_ptr<SoundSource> OpenVorbisSource(SDL_RWops* file) {
  auto source = std::make_unique<VorbisSource>();
  if (!source->Open(file)) return nullptr;
  return source;
}

}  // namespace kit
