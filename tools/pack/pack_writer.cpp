/*
 * Lays out the whole archive in memory: a header, a data area holding every file's bytes (packed
 * when that is smaller) and ciphered, and a table of names, file entries and folder entries.
 * BuildArchive numbers entries and folders breadth first so that each folder's children sit in a
 * row. It then appends the names, builds the data area, writes the entries with offsets from
 * LayoutOf's strides, and checks the sizes before building and ciphering the header. The version
 * decides the field widths, whether files may be packed, and which key and key position cipher
 * each part.
 */
#include "tools/pack/pack_writer.h"

#include <cstdint>
#include <vector>

#include "archive/pak_constants.h"
#include "kit/code_page.h"
#include "tools/pack/pack_cipher.h"
#include "tools/pack/pack_compressor.h"

namespace pack {
namespace {

constexpr uint64_t kAllOnes = ~uint64_t{0};
constexpr size_t kFileKeyTextBytes = 2047;

struct EntrySlot {
  const PackNode* node = nullptr;
  size_t folderOfParent = 0;   // index into the folders (none for the root)
  size_t ownFolder = 0;        // for a folder: its index into the folders
  uint64_t nameOffset = 0;
  uint64_t dataOffset = 0;     // a file's data in the data area
  // All ones means the file is stored unpacked.
  uint64_t packedSize = kAllOnes;
};

struct FolderSlot {
  size_t entry = 0;
  // All ones marks the root.
  uint64_t parent = kAllOnes;  // index into the folders
  size_t first = 0;
  size_t count = 0;
};

struct Layout {
  bool wide = false;  // 64-bit table fields
  size_t headerBytes = 0;
  size_t entryStride = 0;
  size_t folderStride = 0;
};

Layout LayoutOf(int version) {
  Layout l;
  l.wide = version >= 6;
  l.headerBytes = version <= 3 ? 24 : version <= 5 ? 28 : 48;
  l.entryStride = version <= 1 ? 40 : version <= 5 ? 44 : 64;
  l.folderStride = l.wide ? 32 : 16;
  return l;
}

void Put(std::string* out, uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out->push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// A table field: 32 bits below version 6 (all ones stays all ones).
void PutField(std::string* out, uint64_t value, const Layout& l) { Put(out, value, l.wide ? 8 : 4); }

void AppendName(std::string* names, const PackNode& node, int codePage) {
  const size_t length = node.upper.size();
  // units counts 4-byte groups, leaving at least one zero byte after the upper name: length 8
  // gives 3 units and 4 zero bytes, length 7 gives 2 units and 1 zero byte.
  const uint64_t units = length / 4 + 1;
  uint16_t sum = 0;
  // A 16-bit sum of the upper name's bytes that wraps on overflow.
  for (char c : node.upper) sum = static_cast<uint16_t>(sum + static_cast<uint8_t>(c));
  Put(names, units, 2);
  Put(names, sum, 2);
  names->append(node.upper);
  names->append(units * 4 - length, '\0');
  names->append(node.name);
  // The stored name ends with a zero unit as wide as one unit of the code page, as
  // kit::CodePageUnitBytes reports.
  names->append(kit::CodePageUnitBytes(codePage), '\0');
}

}  // namespace

bool BuildArchive(const PackNode& root, const WriteOptions& options, std::string* archiveBytes,
                  std::string* error) {
  const int version = options.version;
  const Layout layout = LayoutOf(version);
  const PackKeys keys = MakePackKeys(options.keyText);

  // Breadth first: the root's entry first, then each folder's entries in a
  // row, folders in the order they were met.
  std::vector<EntrySlot> entries{{&root, 0, 0}};
  // Folder 0 is the root's own folder, with no parent.
  std::vector<FolderSlot> folders{{0, kAllOnes, 0, 0}};
  // folders grows inside the loop, and each new folder is visited after the ones before it, which
  // gives breadth-first order.
  for (size_t f = 0; f < folders.size(); ++f) {
    const PackNode& node = *entries[folders[f].entry].node;
    folders[f].first = entries.size();
    folders[f].count = node.children.size();
    for (const PackNode& child : node.children) {
      // ownFolder stays 0 for files.
      EntrySlot slot{&child, f, 0};
      if (child.folder) {
        slot.ownFolder = folders.size();
        folders.push_back({entries.size(), f, 0, 0});
      }
      entries.push_back(slot);
    }
  }

  std::string names;
  for (EntrySlot& e : entries) {
    e.nameOffset = names.size();
    AppendName(&names, *e.node, options.codePage);
  }

  // The data area, each file's bytes ciphered from its own key position.
  std::string data;
  // Starts at 1 because entry 0 is the root folder.
  for (size_t i = 1; i < entries.size(); ++i) {
    EntrySlot& e = entries[i];
    const PackNode& node = *e.node;
    if (node.folder) continue;
    e.dataOffset = data.size();
    const uint64_t size = node.data.size();
    std::string bytes = node.data;
    // Versions 0 and 1 always store. Data larger than UINT32_MAX is also stored, since its size
    // does not fit the block's 32-bit size fields.
    if (version >= 2 && !options.store && size <= UINT32_MAX) {
      std::string block = CompressBlock(node.data);
      // The packed block is kept only when strictly smaller; otherwise packedSize stays all ones.
      if (block.size() < bytes.size()) {
        bytes = std::move(block);
        e.packedSize = bytes.size();
      }
    }
    if (version == 7) {
      // The text is the archive key text, then the file's upper name, then the upper names of its
      // folders from the nearest outward, leaving out the root. For key "k" and A.TXT in folder B,
      // it is "kA.TXTB".
      std::string keyText = keys.keyText + node.upper;
      for (size_t f = e.folderOfParent; folders[f].parent != kAllOnes; f = folders[f].parent) {
        keyText += entries[folders[f].entry].node->upper;
      }
      if (keyText.size() > kFileKeyTextBytes) keyText.resize(kFileKeyTextBytes);
      // The key position is the file's unpacked size, whether or not the bytes were packed.
      XorFrom(&bytes, 0, bytes.size(), MakeFileKey(keyText), size);
    } else {
      // Up to version 4, ciphering starts from the bytes' absolute offset in the archive; versions
      // 5 and 6 start from the file's unpacked size.
      const uint64_t position = version <= 4 ? layout.headerBytes + e.dataOffset : size;
      XorFrom(&bytes, 0, bytes.size(), keys.key12, position);
    }
    data += bytes;
  }

  std::string table = names;
  const uint64_t fileTableOffset = table.size();
  for (const EntrySlot& e : entries) {
    const PackNode& node = *e.node;
    PutField(&table, e.nameOffset, layout);
    PutField(&table, node.folder ? archive::kPakFolderAttribute : archive::kPakFileAttribute, layout);
    Put(&table, node.creationTime, 8);  // times are 64-bit in every version
    Put(&table, node.accessTime, 8);
    Put(&table, node.writeTime, 8);
    // A folder's entry points to the byte offset of its row in the folder table; a file's entry
    // points to its offset in the data area.
    PutField(&table, node.folder ? e.ownFolder * layout.folderStride : e.dataOffset, layout);
    PutField(&table, node.folder ? 0 : node.data.size(), layout);
    if (version >= 2) PutField(&table, node.folder ? kAllOnes : e.packedSize, layout);
  }
  const uint64_t folderTableOffset = table.size();
  for (const FolderSlot& f : folders) {
    // References between the tables are byte offsets, index times stride, not indices.
    PutField(&table, f.entry * layout.entryStride, layout);
    PutField(&table, f.parent == kAllOnes ? kAllOnes : f.parent * layout.folderStride, layout);
    PutField(&table, f.count, layout);
    PutField(&table, f.first * layout.entryStride, layout);
  }

  const uint64_t dataAreaOffset = layout.headerBytes;
  const uint64_t tableOffset = dataAreaOffset + data.size();
  // The table size is always a 4-byte header field. Narrow layouts also need the table's absolute
  // end to fit in 32 bits.
  if (table.size() > UINT32_MAX || (!layout.wide && tableOffset + table.size() > UINT32_MAX)) {
    *error = "the folder is too large for an archive of version " + std::to_string(version);
    return false;
  }

  std::string header;
  Put(&header, archive::kPakMagic, 2);
  Put(&header, static_cast<uint64_t>(version), 2);
  // Written in 4 bytes in every version, which is why the check above applies to all of them.
  Put(&header, table.size(), 4);
  PutField(&header, dataAreaOffset, layout);
  PutField(&header, tableOffset, layout);
  PutField(&header, fileTableOffset, layout);
  PutField(&header, folderTableOffset, layout);
  if (version >= 4) PutField(&header, static_cast<uint64_t>(options.codePage), layout);

  const std::vector<uint8_t>& headerKey = version == 7 ? keys.key32 : keys.key12;
  // The header is ciphered from key position 0.
  XorFrom(&header, 0, header.size(), headerKey, 0);
  // Up to version 4, the table is ciphered from its absolute offset; later versions start it at
  // position 0.
  const uint64_t tablePosition = version <= 4 ? tableOffset : 0;
  XorFrom(&table, 0, table.size(), version == 7 ? keys.key32 : keys.key12, tablePosition);

  *archiveBytes = header + data + table;
  return true;
}

}  // namespace pack
