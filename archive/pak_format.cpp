/*
 * Decodes the little-endian header, file entries and directory entries of a PAK archive from raw
 * bytes. ParsePakHeader picks 32- or 64-bit offset fields by version. The entry readers first
 * check with Fits that the entry lies within the table span, then read fields through Field, whose
 * width also follows the version. WidenNone maps the 32-bit all-ones marker to kPakNone, so
 * callers test one value for the root's parent and for stored files.
 */
#include "archive/pak_format.h"

#include "archive/pak_constants.h"

namespace archive {
namespace {

// Checking the offset first and then subtracting keeps offset + bytes from wrapping; e.g. a
// 100-byte table holds 44 bytes at offset 56 but not at 57.
bool Fits(std::span<const uint8_t> table, uint64_t offset, uint64_t bytes) {
  return offset <= table.size() && bytes <= table.size() - offset;
}

// Field `index` of an entry whose fields are all 32 or all 64 bits wide.
uint64_t Field(const uint8_t* entry, bool narrow, size_t index) {
  return narrow ? LoadU32(entry + index * 4) : LoadU64(entry + index * 8);
}

// Only 32-bit fields are widened; a 64-bit field already holds kPakNone's all-ones value.
uint64_t WidenNone(uint64_t value, bool narrow) {
  return narrow && value == 0xFFFFFFFFu ? kPakNone : value;
}

}  // namespace

// Reading byte by byte works on unaligned pointers and gives the little-endian value on any host.
uint16_t LoadU16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

uint32_t LoadU32(const uint8_t* p) {
  return uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) | (uint32_t{p[3]} << 24);
}

uint64_t LoadU64(const uint8_t* p) { return uint64_t{LoadU32(p)} | (uint64_t{LoadU32(p + 4)} << 32); }

PakHeader ParsePakHeader(const uint8_t* bytes) {
  PakHeader h;
  h.magic = LoadU16(bytes);
  h.version = LoadU16(bytes + 2);
  h.tableBlockSize = LoadU32(bytes + 4);
  if (PakUses32BitTables(h.version)) {
    h.dataAreaOffset = LoadU32(bytes + 8);
    h.tableBlockOffset = LoadU32(bytes + 12);
    h.fileTableOffset = LoadU32(bytes + 16);
    h.folderTableOffset = LoadU32(bytes + 20);
    // Versions before 4 store no code page, so the default 932 is used.
    h.codePage = PakHasCodePage(h.version) ? LoadU32(bytes + 24) : 932;
  } else {
    h.dataAreaOffset = LoadU64(bytes + 8);
    h.tableBlockOffset = LoadU64(bytes + 16);
    h.fileTableOffset = LoadU64(bytes + 24);
    h.folderTableOffset = LoadU64(bytes + 32);
    // Only the low 32 bits of the 64-bit code page field are read.
    h.codePage = LoadU32(bytes + 40);
  }
  return h;
}

bool PakFileEntry::IsFolder() const { return (attributes & kPakFolderAttribute) != 0; }

bool ReadPakFileEntry(std::span<const uint8_t> table, int version, uint64_t offset, PakFileEntry* out) {
  if (!Fits(table, offset, PakFileEntryStride(version))) return false;
  const uint8_t* p = table.data() + offset;
  const bool narrow = PakUses32BitTables(version);
  // 32-bit entries keep their three times as u64 at 8, 16 and 24.
  out->offset = offset;
  out->nameOffset = Field(p, narrow, 0);
  out->attributes = Field(p, narrow, 1);
  // Times are 64-bit in both layouts: in the 32-bit layout they follow two 4-byte fields at 8, in
  // the 64-bit layout two 8-byte fields at 16.
  out->creationTime = LoadU64(p + (narrow ? 8 : 16));
  out->accessTime = LoadU64(p + (narrow ? 16 : 24));
  out->writeTime = LoadU64(p + (narrow ? 24 : 32));
  out->dataOffset = narrow ? LoadU32(p + 32) : LoadU64(p + 40);
  out->size = narrow ? LoadU32(p + 36) : LoadU64(p + 48);
  // Versions 0 and 1 carry no packed size, so every file in them reads as stored.
  if (!PakHasPackedSize(version)) {
    out->packedSize = kPakNone;
  } else {
    out->packedSize = WidenNone(narrow ? LoadU32(p + 40) : LoadU64(p + 56), narrow);
  }
  return true;
}

bool ReadPakDirectoryEntry(std::span<const uint8_t> table, int version, uint64_t offset,
                           PakDirectoryEntry* out) {
  if (!Fits(table, offset, PakDirectoryEntryStride(version))) return false;
  const uint8_t* p = table.data() + offset;
  const bool narrow = PakUses32BitTables(version);
  out->offset = offset;
  out->ownEntry = Field(p, narrow, 0);
  out->parent = WidenNone(Field(p, narrow, 1), narrow);
  out->count = Field(p, narrow, 2);
  out->firstEntry = Field(p, narrow, 3);
  return true;
}

}  // namespace archive
