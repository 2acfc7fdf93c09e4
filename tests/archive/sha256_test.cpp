#include "archive/sha256.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>

namespace {

std::string DigestOf(const std::string& text) {
  return archive::Sha256Text(archive::Sha256Digest(text.data(), text.size()));
}

// FIPS 180-4 example messages; the 55/56/64-byte lengths cross the padding
// boundaries.
struct Vector {
  std::string message;
  const char* digest;
};
const Vector kVectors[] = {
    {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
    {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
    {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
     "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
    {"abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqrlmnopqrs"
     "mnopqrstnopqrstu",
     "cf5b16a778af8380036ce59e7b0492370b249b11e8f07a51afac45037afee9d1"},
    {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    {std::string(55, 'x'), "d5e285683cd4efc02d021a5c62014694958901005d6f71e89e0989fac77e4072"},
    {std::string(56, 'x'), "04c26261370ee7541549d16dee320c723e3fd14671e66a099afe0a377c16888e"},
    {std::string(64, 'x'), "7ce100971f64e7001e8fe5a51973ecdfe1ced42befe7ee8d5fd6219506b5393c"},
};

TEST(Sha256, StandardVectors) {
  for (const Vector& v : kVectors) {
    EXPECT_EQ(DigestOf(v.message), v.digest) << v.message.size();
  }
}

// A message fed in pieces of uneven sizes (across and inside blocks) has the
// digest of the whole; Final in the middle leaves the stream going on.
TEST(Sha256, StreamFedInPiecesDigestsTheWholeMessage) {
  const size_t pieces[] = {1, 63, 2, 64, 65, 7, 1000, 129};
  for (const Vector& v : kVectors) {
    archive::Sha256Stream stream;
    size_t done = 0;
    for (size_t k = 0; done < v.message.size(); ++k) {
      const size_t size = std::min(pieces[k % std::size(pieces)], v.message.size() - done);
      stream.Update(v.message.data() + done, size);
      done += size;
      if (k == 1) {
        EXPECT_EQ(archive::Sha256Text(stream.Final()), DigestOf(v.message.substr(0, done)));
      }
    }
    EXPECT_EQ(archive::Sha256Text(stream.Final()), v.digest) << v.message.size();
  }
}

TEST(Sha256, DefaultKeyTextDigest) {
  EXPECT_EQ(DigestOf("QMTYV"), "ad8f6acacaa12c5f98d82177d376e3d3e1fc281180428e911a74a20367c9e79e");
}

TEST(Sha256, BlockCompressesIntoTheRunningState) {
  // One padded block of "abc" through Sha256Block gives the digest's words.
  uint8_t block[64] = {'a', 'b', 'c', 0x80};
  block[63] = 24;
  archive::Sha256State state = archive::Sha256Initial();
  archive::Sha256Block(state, block);
  EXPECT_EQ(state[0], 0xba7816bfu);
  EXPECT_EQ(state[7], 0xf20015adu);
}

}  // namespace
