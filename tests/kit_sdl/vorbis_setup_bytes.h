// Vorbis setup headers written from a short description, for the tests of
// the header check and for the streams of silence: codebooks of any
// dimension, codeword lengths and lookup, floors and residues that use them,
// one mapping and one mode.
#pragma once

#include <string>
#include <vector>

namespace kit::testing {

struct VorbisBookBits {
  int dimensions = 1;
  std::vector<int> lengths = {1, 1};  // one an entry; 0 for an entry unused
  int lookupType = 0;                 // 0, or 1 or 2 with values of one bit
};

struct VorbisFloorBits {
  int type = 1;
  // Type 1: none, or a class book and a subclass book for one partition of
  // one position. Type 0: its books.
  std::vector<int> books;
};

struct VorbisResidueBits {
  int type = 0;
  int classBook = 0;
  std::vector<int> valueBooks;  // the one classification's, one a pass
  int end = 4096;               // where it ends; it begins at 0
};

struct VorbisSetupBits {
  std::vector<VorbisBookBits> books = {{}};
  std::vector<VorbisFloorBits> floors = {{}};
  std::vector<VorbisResidueBits> residues = {{}};
};

// The setup header; its mapping uses floor 0 and residue 0 for every
// channel.
std::string VorbisSetupHeader(const VorbisSetupBits& setup);

}  // namespace kit::testing
