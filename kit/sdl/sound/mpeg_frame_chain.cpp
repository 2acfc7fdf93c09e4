#include "kit/sdl/sound/mpeg_frame_chain.h"

#include <cstring>

namespace kit {

namespace {

// Frames chained one after another that prove a file MPEG audio. A header
// found by chance is a sync word and fields of allowed values, about one in
// five thousand four-byte places of other data; each frame after it must
// also begin exactly where that one's size says, with the same version,
// layer and rate, about one in a hundred thousand more. Four frames are
// beyond any chance, and are at most a few kilobytes to read. A file of
// fewer frames is taken when its chain reaches the end of the file or a tag
// that tools write after the last frame.
constexpr int kProvingFrames = 4;

// Bitrates in kbit/s by index 1..14: MPEG-1 layers I, II, III, then MPEG-2
// and 2.5 layer I, and their layers II and III.
constexpr int kBitrates[5][14] = {
    {32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},
    {32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},
    {32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320},
    {32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},
    {8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},
};

// An ID3v2 tag's size as its header gives it (syncsafe: seven bits a byte),
// header and footer included; 0 when the ten bytes are no tag header.
Sint64 Id3v2TagBytes(const unsigned char h[10]) {
  if (std::memcmp(h, "ID3", 3) != 0 || h[3] == 0xFF || h[4] == 0xFF) return 0;
  Sint64 size = 0;
  for (int i = 6; i < 10; ++i) {
    if (h[i] & 0x80) return 0;
    size = (size << 7) | h[i];
  }
  const bool footer = (h[5] & 0x10) != 0;
  return 10 + size + (footer ? 10 : 0);
}

// A tag that tools write after the last frame: ID3v1, APEv2 or an appended ID3v2.
bool IsTrailingTag(const unsigned char* bytes, size_t count) {
  return (count >= 3 && std::memcmp(bytes, "TAG", 3) == 0) ||
         (count >= 8 && std::memcmp(bytes, "APETAGEX", 8) == 0) ||
         (count >= 3 && std::memcmp(bytes, "ID3", 3) == 0);
}

}  // namespace

std::optional<MpegFrameHeader> ParseMpegFrameHeader(const unsigned char bytes[4]) {
  if (bytes[0] != 0xFF || (bytes[1] & 0xE0) != 0xE0) return std::nullopt;
  const int versionBits = (bytes[1] >> 3) & 3;  // 0: 2.5, 1: reserved, 2: 2, 3: 1
  const int layerBits = (bytes[1] >> 1) & 3;    // 0: reserved, 1: III, 2: II, 3: I
  const int bitrateIndex = bytes[2] >> 4;
  const int rateIndex = (bytes[2] >> 2) & 3;
  const int padding = (bytes[2] >> 1) & 1;
  if (versionBits == 1 || layerBits == 0 || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3) {
    return std::nullopt;
  }
  MpegFrameHeader header;
  header.version = versionBits == 3 ? 1 : versionBits == 2 ? 2 : 25;
  header.layer = 4 - layerBits;
  constexpr int kRates[3] = {44100, 48000, 32000};
  header.rate = kRates[rateIndex] >> (header.version == 1 ? 0 : header.version == 2 ? 1 : 2);
  const int table = header.version == 1 ? header.layer - 1 : header.layer == 1 ? 3 : 4;
  const int bitrate = kBitrates[table][bitrateIndex - 1] * 1000;
  if (header.layer == 1) {
    header.bytes = (12 * bitrate / header.rate + padding) * 4;
  } else {
    // A layer III frame of MPEG-2 and 2.5 holds half the samples.
    const int factor = header.layer == 3 && header.version != 1 ? 72 : 144;
    header.bytes = factor * bitrate / header.rate + padding;
  }
  return header;
}

bool BeginsWithMpegFrames(SDL_RWops* file, Sint64* firstFrame) {
  Sint64 position = SDL_RWtell(file);
  if (position < 0) return false;
  // Tags back to back, each as long as its header says.
  for (;;) {
    unsigned char head[10];
    if (SDL_RWseek(file, position, RW_SEEK_SET) != position ||
        SDL_RWread(file, head, 1, sizeof head) != sizeof head) {
      break;
    }
    const Sint64 tag = Id3v2TagBytes(head);
    if (tag == 0) break;
    position += tag;
  }
  std::optional<MpegFrameHeader> first;
  const Sint64 start = position;
  for (int frames = 0; frames < kProvingFrames; ++frames) {
    unsigned char bytes[8];
    // A seek past the end lands there, or at the end, and reads nothing.
    const Sint64 at = SDL_RWseek(file, position, RW_SEEK_SET);
    if (at < 0) return false;
    const size_t count = at == position ? SDL_RWread(file, bytes, 1, sizeof bytes) : 0;
    if (frames > 0 && (count == 0 || IsTrailingTag(bytes, count))) break;
    if (count < 4) return false;
    const std::optional<MpegFrameHeader> header = ParseMpegFrameHeader(bytes);
    if (!header || (first && !header->SameStream(*first))) return false;
    if (!first) first = header;
    position += header->bytes;
  }
  if (firstFrame) *firstFrame = start;
  return true;
}

}  // namespace kit
