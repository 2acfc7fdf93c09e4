// The check of an Ogg Vorbis stream's headers that comes before libvorbis
// decodes anything. libvorbis 1.3.7 takes setup headers at open that it
// later divides by zero on or never finishes with: a residue's value book of
// dimension 0 (a residue of type 0 divides each partition by it), a lookup
// table of type 1 in a book of dimension 0 (starting the decoder searches for
// its values per dimension without end), and a book whose codeword lengths
// make no complete code (the decoder fails to start, and the next start,
// after any seek, takes the books left unbuilt as they are, all zero, and
// divides by a class book's dimension of 0). What libvorbis refuses at open
// already (a class book or a floor's book of dimension 0, a floor's positions
// alike) is refused here too. Each link's identification and setup headers
// are read with libogg and a bit reader of our own, and a stream with any
// such link is refused.
#pragma once

#include <SDL.h>
#include <vorbis/vorbisfile.h>

#include <cstddef>
#include <cstdint>

namespace kit {

// Why headers are refused; kNone when they are not.
enum class VorbisHeaderFault {
  kNone,
  kMalformed,                 // not headers libvorbis takes, or cut short
  kIncompleteCode,            // a book's lengths are no complete prefix code
  kLookupWithoutDimension,    // a type 1 lookup in a book of dimension 0
  kResidueBookWithoutDimension,  // a residue's class or value book of dimension 0
  kFloorBookWithoutDimension,    // a floor of type 0's book of dimension 0
};

// Checks one link's identification header and setup header packets.
VorbisHeaderFault CheckVorbisHeaders(const unsigned char* identification, size_t identificationBytes,
                                     const unsigned char* setup, size_t setupBytes);

// Checks the headers of every link of `vorbis`, a stream that
// ov_open_callbacks opened from `file` at byte `start`: each link's header
// pages are read again from where libvorbisfile found that link. False for
// any link refused or unreadable, and for a stream that cannot seek, whose
// later links could not be read ahead. The file is left where it was, as
// libvorbisfile expects to find it.
bool VorbisLinksAreSafe(SDL_RWops* file, const OggVorbis_File& vorbis, int64_t start);

}  // namespace kit
