// The packer's compressor: an LZ77 coder whose back-references are found
// through hash chains, written as one packed block (expanded size, packed
// size, escape byte, tokens).
#pragma once

#include <string>
#include <string_view>

namespace pack {

// The packed block of `data`.
std::string CompressBlock(std::string_view data);

}  // namespace pack
