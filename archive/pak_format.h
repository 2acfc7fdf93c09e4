// The layout of a PAK archive, versions 0 to 7 (all numbers little-endian).
//
// File: a header at offset 0, the data area, and the table block, each at
// the offset the header gives.
//
// Header (versions 0-5: 24 bytes, 28 from version 4; versions 6-7: 48):
//   0 u16 magic 0x5844   2 u16 version   4 u32 table block size
//   versions 0-5: 8 u32 data area, 12 u32 table block, 16 u32 file table,
//                 20 u32 folder table, 24 u32 code page (versions 4-5; else 932)
//   versions 6-7: 8 u64 data area, 16 u64 table block, 24 u64 file table,
//                 32 u64 folder table, 40 u64 code page (low 32 bits used)
// File and folder table offsets count from the start of the table block,
// whose offset 0 starts the name table.
//
// Name entry: u16 units, u16 checksum (sum of the upper-cased name's bytes),
// units * 4 bytes of upper-cased name padded with zeros (at least one), then
// the name in its stored case ending with a zero character.
//
// File entry (40 bytes in versions 0-1, 44 in 2-5, 64 with u64 fields in
// 6-7): name offset, attributes, creation, access and write times, data
// offset (a file's data from the data area; a folder's directory entry),
// size, packed size (versions 2 on; all ones = stored).
//
// Directory entry (4 x u32, or 4 x u64 in 6-7): own file entry, parent
// directory entry (all ones at the root), entry count, first file entry.
// The root is the directory entry at offset 0 of the folder table.
//
// Key positions (see pak_keys.h):
//   version | header from 4 | table block        | packed data          | stored byte o
//   0-4     | K12 from 4    | K12 from its offset | K12 from its offset | K12 from its file offset
//   5-6     | K12 from 4    | K12 from 0          | K12 from the size   | K12 from size + o
//   7       | K32 from 4    | K32 from 0          | file key from size  | file key from size + o
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace archive {

// All ones: no parent (the root), or a stored file's packed size. The 32-bit
// value 0xFFFFFFFF of the older versions is widened to this.
constexpr uint64_t kPakNone = ~uint64_t{0};

constexpr size_t kPakLargestHeaderBytes = 48;

constexpr bool PakUses32BitTables(int version) { return version <= 5; }
constexpr bool PakHasPackedSize(int version) { return version >= 2; }
constexpr bool PakHasCodePage(int version) { return version >= 4; }
constexpr size_t PakHeaderBytes(int version) { return version <= 3 ? 24 : version <= 5 ? 28 : 48; }
constexpr size_t PakFileEntryStride(int version) { return version <= 1 ? 40 : version <= 5 ? 44 : 64; }
constexpr size_t PakDirectoryEntryStride(int version) { return version <= 5 ? 16 : 32; }

constexpr uint64_t PakTableBlockKeyPosition(int version, uint64_t tableBlockOffset) {
  return version <= 4 ? tableBlockOffset : 0;
}
constexpr uint64_t PakPackedDataKeyPosition(int version, uint64_t fileOffset, uint64_t size) {
  return version <= 4 ? fileOffset : size;
}
constexpr uint64_t PakStoredDataKeyPosition(int version, uint64_t fileOffset, uint64_t size,
                                            uint64_t position) {
  return version <= 4 ? fileOffset : size + position;
}

struct PakHeader {
  uint16_t magic = 0;
  uint16_t version = 0;
  uint32_t tableBlockSize = 0;
  uint64_t dataAreaOffset = 0;
  uint64_t tableBlockOffset = 0;
  uint64_t fileTableOffset = 0;
  uint64_t folderTableOffset = 0;
  uint32_t codePage = 0;  // as stored; 932 for versions 0-3
};

// Decodes the deciphered header bytes (kPakLargestHeaderBytes, the bytes a
// version lacks being zero).
PakHeader ParsePakHeader(const uint8_t* bytes);

// One file entry, decoded; `offset` is where it lies in the file table.
struct PakFileEntry {
  uint64_t offset = 0;
  uint64_t nameOffset = 0;
  uint64_t attributes = 0;
  uint64_t creationTime = 0;
  uint64_t accessTime = 0;
  uint64_t writeTime = 0;
  uint64_t dataOffset = 0;
  uint64_t size = 0;
  uint64_t packedSize = kPakNone;

  bool IsFolder() const;
  bool IsStored() const { return packedSize == kPakNone; }
};

// One directory entry, decoded; `offset` is where it lies in the folder table.
struct PakDirectoryEntry {
  uint64_t offset = 0;
  uint64_t ownEntry = 0;
  uint64_t parent = kPakNone;
  uint64_t count = 0;
  uint64_t firstEntry = 0;

  bool IsRoot() const { return parent == kPakNone; }
};

// Reads the entry at `offset` of a table that spans `table` (from the
// table's start to the end of the table block). False when it does not lie
// wholly inside the table.
bool ReadPakFileEntry(std::span<const uint8_t> table, int version, uint64_t offset, PakFileEntry* out);
bool ReadPakDirectoryEntry(std::span<const uint8_t> table, int version, uint64_t offset,
                           PakDirectoryEntry* out);

// Little-endian readers.
uint16_t LoadU16(const uint8_t* p);
uint32_t LoadU32(const uint8_t* p);
uint64_t LoadU64(const uint8_t* p);

}  // namespace archive
