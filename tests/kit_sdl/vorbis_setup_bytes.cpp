#include "vorbis_setup_bytes.h"

#include "file_bytes.h"

namespace kit::testing {

namespace {

// The values a lookup of type 1 holds in each dimension: the most whose
// power of the dimensions is at most the entries.
int TypeOneValues(int entries, int dimensions) {
  if (entries == 0 || dimensions == 0) return 0;
  int values = 1;
  for (;; ++values) {
    long long power = 1;
    for (int i = 0; i < dimensions && power <= entries; ++i) power *= values + 1;
    if (power > entries) return values;
  }
}

void PutBook(VorbisBits& b, const VorbisBookBits& book) {
  const int entries = static_cast<int>(book.lengths.size());
  b.Put(0x564342, 24);
  b.Put(static_cast<uint32_t>(book.dimensions), 16);
  b.Put(static_cast<uint32_t>(entries), 24);
  b.Put(0, 1);  // not ordered
  bool sparse = false;
  for (int length : book.lengths) sparse = sparse || length == 0;
  b.Put(sparse ? 1 : 0, 1);
  for (int length : book.lengths) {
    if (sparse) b.Put(length > 0 ? 1 : 0, 1);
    if (length > 0) b.Put(static_cast<uint32_t>(length - 1), 5);
  }
  b.Put(static_cast<uint32_t>(book.lookupType), 4);
  if (book.lookupType == 0) return;
  b.Put(0, 32);  // least value
  b.Put(0, 32);  // step
  b.Put(0, 4);   // values of one bit
  b.Put(0, 1);   // not added up
  const int values = book.lookupType == 1 ? TypeOneValues(entries, book.dimensions) : entries * book.dimensions;
  for (int i = 0; i < values; ++i) b.Put(static_cast<uint32_t>(i & 1), 1);
}

void PutFloor(VorbisBits& b, const VorbisFloorBits& floor) {
  b.Put(static_cast<uint32_t>(floor.type), 16);
  if (floor.type == 0) {
    b.Put(2, 8);      // order
    b.Put(22050, 16);  // rate
    b.Put(64, 16);    // Bark map size
    b.Put(6, 6);      // amplitude bits
    b.Put(80, 8);     // amplitude offset
    b.Put(static_cast<uint32_t>(floor.books.size() - 1), 4);
    for (int book : floor.books) b.Put(static_cast<uint32_t>(book), 8);
    return;
  }
  const bool partition = !floor.books.empty();
  b.Put(partition ? 1 : 0, 5);
  if (partition) {
    b.Put(0, 4);  // of class 0:
    b.Put(0, 3);  // one position,
    b.Put(1, 2);  // two subclasses, chosen by
    b.Put(static_cast<uint32_t>(floor.books[0]), 8);
    b.Put(static_cast<uint32_t>(floor.books[1] + 1), 8);  // one of a book
    b.Put(0, 8);                                          // and one of none
  }
  b.Put(0, 2);   // multiplier 1
  b.Put(12, 4);  // positions of 12 bits, half a block
  if (partition) b.Put(1000, 12);
}

void PutResidue(VorbisBits& b, const VorbisResidueBits& residue) {
  b.Put(static_cast<uint32_t>(residue.type), 16);
  b.Put(0, 24);     // begin
  b.Put(static_cast<uint32_t>(residue.end), 24);
  b.Put(31, 24);    // partitions of 32
  b.Put(0, 6);      // one classification
  b.Put(static_cast<uint32_t>(residue.classBook), 8);
  const uint32_t passes = (1u << residue.valueBooks.size()) - 1;
  b.Put(passes & 7, 3);
  b.Put(passes > 7 ? 1 : 0, 1);
  if (passes > 7) b.Put(passes >> 3, 5);
  for (int book : residue.valueBooks) b.Put(static_cast<uint32_t>(book), 8);
}

}  // namespace

std::string VorbisSetupHeader(const VorbisSetupBits& setup) {
  VorbisBits b;
  b.Put(5, 8);
  b.Text("vorbis");
  b.Put(static_cast<uint32_t>(setup.books.size() - 1), 8);
  for (const VorbisBookBits& book : setup.books) PutBook(b, book);
  b.Put(0, 6);   // one time-domain transform,
  b.Put(0, 16);  // of type 0
  b.Put(static_cast<uint32_t>(setup.floors.size() - 1), 6);
  for (const VorbisFloorBits& floor : setup.floors) PutFloor(b, floor);
  b.Put(static_cast<uint32_t>(setup.residues.size() - 1), 6);
  for (const VorbisResidueBits& residue : setup.residues) PutResidue(b, residue);
  b.Put(0, 6);   // one mapping,
  b.Put(0, 16);  // of type 0,
  b.Put(0, 1);   // one submap,
  b.Put(0, 1);   // no coupling,
  b.Put(0, 2);
  b.Put(0, 8);   // the submap's unused time configuration,
  b.Put(0, 8);   // floor 0
  b.Put(0, 8);   // and residue 0
  b.Put(0, 6);   // one mode:
  b.Put(0, 1);   // short blocks,
  b.Put(0, 16);  // window type 0,
  b.Put(0, 16);  // transform type 0,
  b.Put(0, 8);   // mapping 0
  b.Put(1, 1);   // framing
  return b.bytes();
}

}  // namespace kit::testing
