// SHA-256 (FIPS 180-4), used to make the archive keys K32 and the per-file
// keys of version 7.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace archive {

using Sha256Hash = std::array<uint8_t, 32>;

// The running state: eight 32-bit words.
using Sha256State = std::array<uint32_t, 8>;

// The initial state of every digest.
Sha256State Sha256Initial();

// Compresses one 64-byte block into the running state.
void Sha256Block(Sha256State& state, const uint8_t* block);

// The digest of `length` bytes, in the standard byte order.
Sha256Hash Sha256Digest(const void* data, size_t length);

}  // namespace archive
