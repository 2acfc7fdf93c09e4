// Lays a folder tree out as a PAK archive: header, data area (every file
// stored or packed, ciphered), then the table block (names, file entries,
// folder entries), ciphered as the version wants.
#pragma once

#include <string>

#include "tools/pack/pack_tree.h"

namespace pack {

struct WriteOptions {
  int version = 7;
  std::string keyText;  // "" = none
  bool store = false;   // never pack
  int codePage = 932;
};

// The bytes of the archive. False with a message when the tree does not fit
// the version (32-bit offsets and sizes below version 6).
bool BuildArchive(const PackNode& root, const WriteOptions& options, std::string* archive, std::string* error);

}  // namespace pack
