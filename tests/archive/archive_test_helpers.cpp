/*
 * Helpers shared by the archive tests: plain file input and output, running the packer, opening
 * archives and files inside them by UTF-8 paths, deterministic test content, and PlainArchive.
 * Decipher works out the key from the first four bytes, deciphers the header (the whole file for
 * versions up to 4), parses the header for the table block's range and then deciphers that block.
 * Recipher XORs the same ranges again, so a test can change fields in between through the
 * little-endian field accessors. Those accessors go through std::string::at, so an offset past the
 * bytes throws std::out_of_range.
 */
#include "archive_test_helpers.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "archive/pak_format.h"
#include "archive/pak_keys.h"
#include "kit/code_page.h"
#include "support/packer.h"

namespace archive_test {

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // A fatal assertion here returns from this helper only; the calling test goes on.
  ASSERT_TRUE(out.good()) << path;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // A file that does not open gives an empty string.
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void MakeFolder(const std::string& path) { std::filesystem::create_directories(path); }

int RunPacker(const std::vector<std::string>& arguments) {
  return test_support::RunPacker(arguments);
}

int OpenArchive(archive::PakArchive* archive, const std::string& path, const char* keyText) {
  std::u16string wide;
  // The path goes through UTF-16 so that it can be encoded again in the archive's own code page.
  kit::CodePageToUtf16(kit::kCodePageUtf8, path, &wide);
  return archive->OpenFile(wide, keyText);
}

std::string ArchivePath(const archive::PakArchive& archive, const std::string& utf8) {
  std::u16string wide;
  kit::CodePageToUtf16(kit::kCodePageUtf8, utf8, &wide);
  // Separators are swapped in UTF-16, where each "/" is a whole character: "GRAPH/X.PNG" becomes
  // "GRAPH\X.PNG" before the conversion.
  for (char16_t& c : wide) {
    if (c == u'/') c = u'\\';
  }
  std::string out;
  kit::Utf16ToCodePage(archive.CodePage(), wide, &out);
  return out;
}

bool ReadArchiveFile(archive::PakArchive& archive, const std::string& utf8Path, std::string* out) {
  archive::PakFileStream stream;
  if (stream.Open(archive, ArchivePath(archive, utf8Path)) != 0) return false;
  out->assign(stream.Size(), '\0');
  const int64_t got = stream.Read(out->data(), out->size());
  // Success needs the whole size read, a further one-byte read giving 0, and Eof() reporting -1 at
  // the end.
  return got == static_cast<int64_t>(out->size()) && stream.Read(out->data(), 1) == 0 && stream.Eof() == -1;
}

std::string CompressibleBytes(size_t size, uint32_t seed) {
  static const std::string kWords[] = {"ship ", "deck ", "runner ", "cabbage ", "wave ", "\x00\x01\x02\x03"};
  std::string out;
  // The same seed always yields the same bytes.
  uint32_t state = seed * 2654435761u + 1;
  while (out.size() < size) {
    state = state * 1103515245u + 12345u;
    // Picks below 6 append the matching entry of kWords; 6 and 7 append one byte taken from bits
    // 8-15 of the state.
    const uint32_t pick = (state >> 16) % 8;
    if (pick < 6) {
      out += kWords[pick];
    } else {
      out.push_back(static_cast<char>(state >> 8));
    }
  }
  // The last word may run past the size, so the result is cut to exactly size bytes.
  out.resize(size);
  return out;
}

PlainArchive PlainArchive::Decipher(const std::string& archiveBytes, const std::string& keyText) {
  PlainArchive plain;
  plain.bytes = archiveBytes;
  plain.keyText = keyText;
  // The version lies in bytes 2-3: deciphered with K32 for version 7, else K12.
  const archive::PakKey12 k12 = archive::PakMakeKey12(keyText);
  const archive::PakKey32 k32 = archive::PakMakeKey32(keyText);
  std::string head = archiveBytes.substr(0, 4);
  // Key probe: if the first two bytes deciphered with K32 are not the magic, the same four bytes
  // are deciphered with K12 instead; with neither matching, the K12 result is used as it is.
  archive::PakXorKey32(head.data(), head.size(), 0, k32);
  if (archive::LoadU16(reinterpret_cast<const uint8_t*>(head.data())) != archive::kPakMagic) {
    head = archiveBytes.substr(0, 4);
    archive::PakXorKey12(head.data(), head.size(), 0, k12);
  }
  plain.version = archive::LoadU16(reinterpret_cast<const uint8_t*>(head.data()) + 2);
  plain.headerBytes = archive::PakHeaderBytes(plain.version);
  // tableSize is still 0 here, so for versions above 4 only the header range is deciphered; for
  // versions up to 4 the whole file is.
  plain.bytes = plain.Recipher();  // XOR is its own inverse
  const archive::PakHeader h =
      archive::ParsePakHeader(reinterpret_cast<const uint8_t*>((plain.bytes + std::string(48, '\0')).data()));
  plain.tableOffset = h.tableBlockOffset;
  plain.tableSize = h.tableBlockSize;
  // Versions up to 4 need nothing more, as their table was deciphered with the whole file.
  if (plain.version > 4) {
    // Now the table ranges are known, decipher the table block too.
    char* table = plain.bytes.data() + plain.tableOffset;
    if (plain.version == 7) {
      archive::PakXorKey32(table, plain.tableSize, 0, k32);
    } else {
      archive::PakXorKey12(table, plain.tableSize, 0, k12);
    }
  }
  return plain;
}

std::string PlainArchive::Recipher() const {
  std::string out = bytes;
  const archive::PakKey12 k12 = archive::PakMakeKey12(keyText);
  const archive::PakKey32 k32 = archive::PakMakeKey32(keyText);
  // Every range starts at key position 0, the table block included.
  if (version <= 4) {
    archive::PakXorKey12(out.data(), out.size(), 0, k12);
    return out;
  }
  if (version == 7) {
    archive::PakXorKey32(out.data(), headerBytes, 0, k32);
  } else {
    archive::PakXorKey12(out.data(), headerBytes, 0, k12);
  }
  // A zero tableSize, as during Decipher, leaves the table untouched.
  if (tableSize != 0) {
    char* table = out.data() + tableOffset;
    if (version == 7) {
      archive::PakXorKey32(table, tableSize, 0, k32);
    } else {
      archive::PakXorKey12(table, tableSize, 0, k12);
    }
  }
  return out;
}

namespace {

// Little-endian value of width bytes starting at at; width is at most 8.
uint64_t Load(const std::string& bytes, uint64_t at, int width) {
  uint64_t v = 0;
  for (int i = 0; i < width; ++i) v |= uint64_t{static_cast<uint8_t>(bytes.at(at + i))} << (8 * i);
  return v;
}

void Store(std::string* bytes, uint64_t at, int width, uint64_t value) {
  for (int i = 0; i < width; ++i) bytes->at(at + i) = static_cast<char>((value >> (8 * i)) & 0xFF);
}

}  // namespace

uint64_t PlainArchive::TableField(uint64_t offset, int width) const {
  return Load(bytes, tableOffset + offset, width);
}
void PlainArchive::SetTableField(uint64_t offset, int width, uint64_t value) {
  Store(&bytes, tableOffset + offset, width, value);
}
// Header offsets count from the start of the file, table offsets from tableOffset.
uint64_t PlainArchive::HeaderField(uint64_t offset, int width) const { return Load(bytes, offset, width); }
void PlainArchive::SetHeaderField(uint64_t offset, int width, uint64_t value) {
  Store(&bytes, offset, width, value);
}

}  // namespace archive_test
