// The keys of a PAK archive and the XOR ciphering that applies them.
//
// Ciphering and deciphering are the same operation: byte i of a range whose
// first byte has key position p is XORed with key byte (p + i) modulo the
// key's length. Which key and which position each part of an archive uses
// depends on the archive's version (see pak_format.h).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "archive/pak_constants.h"

namespace archive {

using PakKey12 = std::array<uint8_t, kKey12Bytes>;
using PakKey32 = std::array<uint8_t, kKey32Bytes>;

// K12 from a key text (up to its terminator). No key text, or an empty one,
// gives the default key made from the fill byte.
PakKey12 PakMakeKey12(const char* keyText);
PakKey12 PakMakeKey12(std::string_view keyText);

// The fallback key: 12 bytes of the fallback byte, not scrambled.
PakKey12 PakFallbackKey12();

// K32: SHA-256 of the key text, or of the default key text when it is empty.
PakKey32 PakMakeKey32(std::string_view keyText);

// XOR `length` bytes in place, the first byte at `keyPosition`.
void PakXorKey12(void* bytes, size_t length, uint64_t keyPosition, const PakKey12& key);
void PakXorKey32(void* bytes, size_t length, uint64_t keyPosition, const PakKey32& key);

// Reads up to `length` bytes at `fileOffset` of the open descriptor and
// XORs the bytes read. For PakReadXorKey12 a key position of -1 stands for
// the file offset. Returns the number of bytes read (fewer at the end of
// the file), or -1 when the read fails.
int64_t PakReadXorKey12(void* buffer, size_t length, int descriptor, uint64_t fileOffset,
                        const PakKey12& key, int64_t keyPosition);
int64_t PakReadXorKey32(void* buffer, size_t length, int descriptor, uint64_t fileOffset,
                        const PakKey32& key, uint64_t keyPosition);

}  // namespace archive
