#include "kit/sdl/sound/vorbis_setup_check.h"

#include <ogg/ogg.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace kit {

namespace {

// Reads a Vorbis header's fields, which are packed from each byte's least
// significant bit up. A read past the end gives 0 and marks the reader,
// as every header that libvorbis takes ends with a framing bit after all its
// fields.
class BitReader {
 public:
  BitReader(const unsigned char* data, size_t bytes) : data_(data), bits_(static_cast<uint64_t>(bytes) * 8) {}

  // The next `count` bits, 0 to 32.
  uint32_t Read(int count) {
    if (static_cast<uint64_t>(count) > bits_ - position_) {
      position_ = bits_;
      overrun_ = true;
      return 0;
    }
    uint32_t value = 0;
    for (int done = 0; done < count;) {
      const int shift = static_cast<int>(position_ % 8);
      const int take = std::min(count - done, 8 - shift);
      const uint32_t part = (static_cast<uint32_t>(data_[position_ / 8]) >> shift) & ((1u << take) - 1);
      value |= part << done;
      done += take;
      position_ += static_cast<uint64_t>(take);
    }
    return value;
  }

  uint64_t left() const { return bits_ - position_; }
  bool overrun() const { return overrun_; }

 private:
  const unsigned char* data_;
  uint64_t bits_;
  uint64_t position_ = 0;
  bool overrun_ = false;
};

// The bits that hold `value`: 0 for 0, 1 for 1, 2 for 2 and 3, and so on.
int BitsOf(uint32_t value) {
  int bits = 0;
  for (; value != 0; value >>= 1) ++bits;
  return bits;
}

bool ReadPacketStart(BitReader& bits, uint32_t type) {
  if (bits.Read(8) != type) return false;
  for (const char c : std::string_view("vorbis")) {
    if (bits.Read(8) != static_cast<unsigned char>(c)) return false;
  }
  return true;
}

// What the rest of the setup needs to know of a codebook.
struct Book {
  uint32_t dimensions = 0;
  uint32_t entries = 0;
  uint32_t lookupType = 0;
};

// Whether base^exponent <= limit.
bool PowerAtMost(uint64_t base, uint32_t exponent, uint64_t limit) {
  uint64_t product = 1;
  for (uint32_t i = 0; i < exponent; ++i) {
    product *= base;
    if (product > limit) return false;
  }
  return true;
}

// The values per dimension of a lookup of type 1: the greatest count whose
// power of the dimensions is at most the entries. libvorbis reads none for a
// book of dimension 0 or without entries.
uint64_t TypeOneValues(uint32_t entries, uint32_t dimensions) {
  if (entries == 0 || dimensions == 0) return 0;
  uint64_t low = 1;
  uint64_t high = entries;
  while (low < high) {
    const uint64_t middle = low + (high - low + 1) / 2;
    if (PowerAtMost(middle, dimensions, entries)) {
      low = middle;
    } else {
      high = middle - 1;
    }
  }
  return low;
}

constexpr uint64_t kWholeTree = uint64_t{1} << 32;

VorbisHeaderFault ReadBook(BitReader& bits, Book* book) {
  if (bits.Read(24) != 0x564342) return VorbisHeaderFault::kMalformed;
  book->dimensions = bits.Read(16);
  book->entries = bits.Read(24);
  if (bits.overrun() || BitsOf(book->dimensions) + BitsOf(book->entries) > 24) {
    return VorbisHeaderFault::kMalformed;
  }
  // The codewords' share of the tree, each of length l taking 2^(32-l) of
  // 2^32; libvorbis builds a code only of complete trees, and of one entry
  // of length 1.
  uint64_t share = 0;
  uint32_t used = 0;
  uint32_t lastLength = 0;
  const auto use = [&](uint32_t length) {
    share += kWholeTree >> length;
    ++used;
    lastLength = length;
  };
  if (bits.Read(1) == 0) {
    const bool sparse = bits.Read(1) != 0;
    if (bits.left() < static_cast<uint64_t>(book->entries) * (sparse ? 1 : 5)) {
      return VorbisHeaderFault::kMalformed;
    }
    for (uint32_t i = 0; i < book->entries; ++i) {
      if (!sparse || bits.Read(1) != 0) use(bits.Read(5) + 1);
    }
  } else {
    uint32_t length = bits.Read(5) + 1;
    for (uint32_t i = 0; i < book->entries;) {
      const uint32_t count = bits.Read(BitsOf(book->entries - i));
      if (bits.overrun() || length > 32 || count > book->entries - i ||
          (count > 0 && ((count - 1) >> (length - 1)) > 1)) {
        return VorbisHeaderFault::kMalformed;
      }
      for (uint32_t j = 0; j < count; ++j, ++i) use(length);
      ++length;
    }
  }
  book->lookupType = bits.Read(4);
  if (book->lookupType == 1 || book->lookupType == 2) {
    bits.Read(32);  // the least value
    bits.Read(32);  // the step
    const uint32_t valueBits = bits.Read(4) + 1;
    bits.Read(1);  // whether the values add up
    const uint64_t values = book->lookupType == 1
                                ? TypeOneValues(book->entries, book->dimensions)
                                : static_cast<uint64_t>(book->entries) * book->dimensions;
    if (bits.overrun() || bits.left() < values * valueBits) return VorbisHeaderFault::kMalformed;
    for (uint64_t i = 0; i < values; ++i) bits.Read(static_cast<int>(valueBits));
  } else if (book->lookupType != 0) {
    return VorbisHeaderFault::kMalformed;
  }
  if (bits.overrun()) return VorbisHeaderFault::kMalformed;
  if (used > 0 && share != kWholeTree && !(used == 1 && lastLength == 1)) {
    return VorbisHeaderFault::kIncompleteCode;
  }
  if (used > 0 && book->lookupType == 1 && book->dimensions == 0) {
    return VorbisHeaderFault::kLookupWithoutDimension;
  }
  return VorbisHeaderFault::kNone;
}

VorbisHeaderFault ReadFloor(BitReader& bits, const std::vector<Book>& books) {
  const uint32_t type = bits.Read(16);
  if (type == 0) {
    const uint32_t order = bits.Read(8);
    const uint32_t rate = bits.Read(16);
    const uint32_t barkMap = bits.Read(16);
    bits.Read(6);  // amplitude bits
    bits.Read(8);  // amplitude offset
    const uint32_t bookCount = bits.Read(4) + 1;
    if (order < 1 || rate < 1 || barkMap < 1) return VorbisHeaderFault::kMalformed;
    for (uint32_t i = 0; i < bookCount; ++i) {
      const uint32_t book = bits.Read(8);
      if (bits.overrun() || book >= books.size() || books[book].lookupType == 0) {
        return VorbisHeaderFault::kMalformed;
      }
      // Each vector of the book advances the curve's coefficients by its
      // dimension; libvorbis takes none of dimension 0 either.
      if (books[book].dimensions == 0) return VorbisHeaderFault::kFloorBookWithoutDimension;
    }
    return VorbisHeaderFault::kNone;
  }
  if (type != 1) return VorbisHeaderFault::kMalformed;
  const uint32_t partitions = bits.Read(5);
  uint32_t classOf[31];
  int classes = 0;
  for (uint32_t i = 0; i < partitions; ++i) {
    classOf[i] = bits.Read(4);
    classes = std::max(classes, static_cast<int>(classOf[i]) + 1);
  }
  uint32_t classDimensions[16];
  for (int c = 0; c < classes; ++c) {
    classDimensions[c] = bits.Read(3) + 1;
    const uint32_t subclassBits = bits.Read(2);
    if (subclassBits != 0 && bits.Read(8) >= books.size()) return VorbisHeaderFault::kMalformed;
    for (uint32_t k = 0; k < (1u << subclassBits); ++k) {
      if (bits.Read(8) > books.size()) return VorbisHeaderFault::kMalformed;  // book + 1, or 0 for none
    }
  }
  bits.Read(2);  // multiplier
  const int rangeBits = static_cast<int>(bits.Read(4));
  // The positions, with the two ends; two alike would make a line of no
  // width, which libvorbis divides by, and refuses at open.
  std::vector<uint32_t> positions = {0, 1u << rangeBits};
  for (uint32_t i = 0; i < partitions; ++i) {
    for (uint32_t k = 0; k < classDimensions[classOf[i]]; ++k) positions.push_back(bits.Read(rangeBits));
    if (positions.size() > 65) return VorbisHeaderFault::kMalformed;
  }
  if (bits.overrun()) return VorbisHeaderFault::kMalformed;
  std::sort(positions.begin(), positions.end());
  if (std::adjacent_find(positions.begin(), positions.end()) != positions.end()) {
    return VorbisHeaderFault::kMalformed;
  }
  return VorbisHeaderFault::kNone;
}

VorbisHeaderFault ReadResidue(BitReader& bits, const std::vector<Book>& books) {
  if (bits.Read(16) > 2) return VorbisHeaderFault::kMalformed;
  bits.Read(24);  // begin
  bits.Read(24);  // end
  bits.Read(24);  // partition size - 1
  const uint32_t classifications = bits.Read(6) + 1;
  const uint32_t classBook = bits.Read(8);
  int valueBooks = 0;
  for (uint32_t i = 0; i < classifications; ++i) {
    uint32_t cascade = bits.Read(3);
    if (bits.Read(1) != 0) cascade |= bits.Read(5) << 3;
    for (; cascade != 0; cascade >>= 1) valueBooks += static_cast<int>(cascade & 1);
  }
  VorbisHeaderFault fault = VorbisHeaderFault::kNone;
  for (int i = 0; i < valueBooks; ++i) {
    const uint32_t book = bits.Read(8);
    if (book >= books.size() || books[book].lookupType == 0) return VorbisHeaderFault::kMalformed;
    // A residue of type 0 divides a partition by the book's dimension; the
    // others read vectors that fill nothing.
    if (books[book].dimensions == 0) fault = VorbisHeaderFault::kResidueBookWithoutDimension;
  }
  if (bits.overrun() || classBook >= books.size()) return VorbisHeaderFault::kMalformed;
  // The classifications of as many partitions as the class book's dimension
  // are one of its entries; every residue divides by that dimension.
  const Book& classes = books[classBook];
  if (classes.dimensions == 0) return VorbisHeaderFault::kResidueBookWithoutDimension;
  if (!PowerAtMost(classifications, classes.dimensions, classes.entries)) return VorbisHeaderFault::kMalformed;
  return fault;
}

bool ReadMapping(BitReader& bits, uint32_t channels, uint32_t floors, uint32_t residues) {
  if (bits.Read(16) != 0) return false;
  const uint32_t submaps = bits.Read(1) != 0 ? bits.Read(4) + 1 : 1;
  if (bits.Read(1) != 0) {
    const uint32_t steps = bits.Read(8) + 1;
    const int channelBits = BitsOf(channels - 1);
    for (uint32_t i = 0; i < steps; ++i) {
      const uint32_t magnitude = bits.Read(channelBits);
      const uint32_t angle = bits.Read(channelBits);
      if (magnitude == angle || magnitude >= channels || angle >= channels) return false;
    }
  }
  if (bits.Read(2) != 0) return false;
  if (submaps > 1) {
    for (uint32_t i = 0; i < channels; ++i) {
      if (bits.Read(4) >= submaps) return false;
    }
  }
  for (uint32_t i = 0; i < submaps; ++i) {
    bits.Read(8);  // unused
    if (bits.Read(8) >= floors || bits.Read(8) >= residues) return false;
  }
  return !bits.overrun();
}

// The fields of the identification header that the setup depends on, or
// false for one that libvorbis refuses.
bool ReadIdentification(BitReader& bits, uint32_t* channels) {
  if (!ReadPacketStart(bits, 1) || bits.Read(32) != 0) return false;
  *channels = bits.Read(8);
  const uint32_t rate = bits.Read(32);
  for (int i = 0; i < 3; ++i) bits.Read(32);  // bitrates
  const uint32_t shortBlock = bits.Read(4);
  const uint32_t longBlock = bits.Read(4);
  return bits.Read(1) == 1 && !bits.overrun() && *channels >= 1 && rate >= 1 && shortBlock >= 6 &&
         longBlock >= shortBlock && longBlock <= 13;
}

// One link's identification and setup headers as libvorbisfile reads them:
// the first three packets of the logical stream `serial` in the pages from
// `offset` on.
bool ReadLinkHeaders(SDL_RWops* file, int64_t offset, long serial, std::string* identification,
                     std::string* setup) {
  if (SDL_RWseek(file, offset, RW_SEEK_SET) < 0) return false;
  ogg_sync_state sync;
  ogg_stream_state stream;
  ogg_sync_init(&sync);
  ogg_stream_init(&stream, static_cast<int>(serial));
  int packets = 0;
  bool begun = false;
  bool broken = false;
  while (packets < 3 && !broken) {
    ogg_page page;
    const int found = ogg_sync_pageseek(&sync, &page);
    if (found < 0) continue;  // bytes skipped
    if (found == 0) {
      constexpr int kChunk = 4096;
      char* buffer = ogg_sync_buffer(&sync, kChunk);
      const size_t got = buffer ? SDL_RWread(file, buffer, 1, kChunk) : 0;
      if (got == 0 || ogg_sync_wrote(&sync, static_cast<long>(got)) != 0) broken = true;
      continue;
    }
    if (ogg_page_serialno(&page) != static_cast<int>(serial)) continue;
    if (!begun && !ogg_page_bos(&page)) continue;
    begun = true;
    if (ogg_stream_pagein(&stream, &page) != 0) break;
    ogg_packet packet;
    int out;
    while (packets < 3 && (out = ogg_stream_packetout(&stream, &packet)) != 0) {
      if (out < 0) {
        broken = true;
        break;
      }
      const std::string bytes(reinterpret_cast<const char*>(packet.packet), static_cast<size_t>(packet.bytes));
      if (packets == 0) *identification = bytes;
      if (packets == 2) *setup = bytes;
      ++packets;
    }
  }
  ogg_stream_clear(&stream);
  ogg_sync_clear(&sync);
  return packets == 3;
}

}  // namespace

VorbisHeaderFault CheckVorbisHeaders(const unsigned char* identification, size_t identificationBytes,
                                     const unsigned char* setup, size_t setupBytes) {
  BitReader id(identification, identificationBytes);
  uint32_t channels = 0;
  if (!ReadIdentification(id, &channels)) return VorbisHeaderFault::kMalformed;

  BitReader bits(setup, setupBytes);
  if (!ReadPacketStart(bits, 5)) return VorbisHeaderFault::kMalformed;
  // A malformation ends the reading at once; the first other fault is kept
  // while the rest is read, which may yet be malformed.
  VorbisHeaderFault fault = VorbisHeaderFault::kNone;
  const auto keep = [&fault](VorbisHeaderFault found) {
    if (fault == VorbisHeaderFault::kNone) fault = found;
  };

  std::vector<Book> books(bits.Read(8) + 1);
  for (Book& book : books) {
    const VorbisHeaderFault found = ReadBook(bits, &book);
    if (found == VorbisHeaderFault::kMalformed) return found;
    keep(found);
  }
  const uint32_t transforms = bits.Read(6) + 1;
  for (uint32_t i = 0; i < transforms; ++i) {
    if (bits.Read(16) != 0) return VorbisHeaderFault::kMalformed;
  }
  const uint32_t floors = bits.Read(6) + 1;
  for (uint32_t i = 0; i < floors; ++i) {
    const VorbisHeaderFault found = ReadFloor(bits, books);
    if (found == VorbisHeaderFault::kMalformed) return found;
    keep(found);
  }
  const uint32_t residues = bits.Read(6) + 1;
  for (uint32_t i = 0; i < residues; ++i) {
    const VorbisHeaderFault found = ReadResidue(bits, books);
    if (found == VorbisHeaderFault::kMalformed) return found;
    keep(found);
  }
  const uint32_t mappings = bits.Read(6) + 1;
  for (uint32_t i = 0; i < mappings; ++i) {
    if (!ReadMapping(bits, channels, floors, residues)) return VorbisHeaderFault::kMalformed;
  }
  const uint32_t modes = bits.Read(6) + 1;
  for (uint32_t i = 0; i < modes; ++i) {
    bits.Read(1);  // long blocks or short
    if (bits.Read(16) != 0 || bits.Read(16) != 0 || bits.Read(8) >= mappings) {
      return VorbisHeaderFault::kMalformed;
    }
  }
  if (bits.Read(1) != 1 || bits.overrun()) return VorbisHeaderFault::kMalformed;
  return fault;
}

bool VorbisLinksAreSafe(SDL_RWops* file, const OggVorbis_File& vorbis, int64_t start) {
  if (!vorbis.seekable || vorbis.links < 1 || !vorbis.offsets || !vorbis.serialnos) return false;
  const Sint64 position = SDL_RWtell(file);
  if (position < 0) return false;
  bool safe = true;
  for (int link = 0; link < vorbis.links && safe; ++link) {
    std::string identification;
    std::string setup;
    safe = ReadLinkHeaders(file, link == 0 ? start : vorbis.offsets[link], vorbis.serialnos[link],
                           &identification, &setup) &&
           CheckVorbisHeaders(reinterpret_cast<const unsigned char*>(identification.data()),
                              identification.size(), reinterpret_cast<const unsigned char*>(setup.data()),
                              setup.size()) == VorbisHeaderFault::kNone;
  }
  return SDL_RWseek(file, position, RW_SEEK_SET) == position && safe;
}

}  // namespace kit
