// SHA-256 (FIPS 180-4), used to make the archive keys K32 and the per-file
// keys of version 7, and by the headless driver to digest its run traces.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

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

// A digest as 64 lowercase hexadecimal digits.
std::string Sha256Text(const Sha256Hash& digest);

// A digest of a message that comes in pieces: Update with each piece in
// order, Final for the digest of all the bytes so far. It holds at most one
// block, however long the message.
class Sha256Stream {
 public:
  void Update(const void* data, size_t size);
  // The digest of the bytes given so far; more may follow.
  Sha256Hash Final() const;

 private:
  Sha256State state_ = Sha256Initial();
  std::array<uint8_t, 64> pending_{};  // the bytes of an unfinished block
  size_t pendingSize_ = 0;
  uint64_t length_ = 0;
};

}  // namespace archive
