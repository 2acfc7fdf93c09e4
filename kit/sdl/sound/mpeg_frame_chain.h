// What tells MPEG audio from other data that happens to hold bytes like a
// frame header: after its ID3v2 tags, an MPEG audio file begins with frames
// that follow one another, each header exactly where the frame before it
// ends, all of one MPEG version, layer and rate. libmpg123 takes anything,
// searching for frame-like bytes inside a WAVE's samples or an Ogg page and
// decoding them, so a file is first checked here.
#pragma once

#include <SDL.h>

#include <optional>

namespace kit {

// A frame header's fields that a chain of frames shares, and the frame's size.
struct MpegFrameHeader {
  int version = 0;  // 1 (MPEG-1), 2 (MPEG-2) or 25 (MPEG-2.5)
  int layer = 0;    // 1, 2 or 3
  int rate = 0;     // in Hz
  int bytes = 0;    // the whole frame, header included

  bool SameStream(const MpegFrameHeader& other) const {
    return version == other.version && layer == other.layer && rate == other.rate;
  }
};

// The header of the four bytes, or none when they are no frame header: no
// sync word, a reserved version, layer, rate or bitrate, or the free format
// (bitrate index 0), whose frames have no size that the header tells.
std::optional<MpegFrameHeader> ParseMpegFrameHeader(const unsigned char bytes[4]);

// Whether the file, from its current position, is MPEG audio: past any ID3v2
// tags, a chain of frames as above. When it is, *firstFrame (if given)
// becomes the first frame's position. The file's position afterwards is
// anywhere.
bool BeginsWithMpegFrames(SDL_RWops* file, Sint64* firstFrame = nullptr);

}  // namespace kit
