// Damaged archives fail cleanly: at the open, at the lookup or at the open
// of a file stream, never by reading outside memory or looping for ever.
#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "archive/pak_archive.h"
#include "archive/pak_file_stream.h"
#include "archive_test_helpers.h"
#include "kit/code_page.h"

namespace {

using archive::PakArchive;
using archive::PakFileStream;
using archive_test::CompressibleBytes;
using archive_test::OpenArchive;
using archive_test::PlainArchive;
using archive_test::TempFolder;

// Entries, breadth first: 0 root, 1 A.TXT, 2 DIR, 3 DIR/B.TXT, 4 DIR/INNER,
// 5 DIR/INNER/C.TXT. Folders: 0 root, 1 DIR, 2 INNER.
class PakDamageTest : public ::testing::Test {
 protected:
  // Three files of compressible content, sizes 2000, 3000 and 1000 with seeds 1 to 3; B.TXT's
  // content is checked again in StoredReadCountsTheBytesRead.
  void SetUp() override {
    archive_test::MakeFolder(tree_ / "Dir/Inner");
    archive_test::WriteFile(tree_ / "a.txt", CompressibleBytes(2000, 1));
    archive_test::WriteFile(tree_ / "Dir/b.txt", CompressibleBytes(3000, 2));
    archive_test::WriteFile(tree_ / "Dir/Inner/c.txt", CompressibleBytes(1000, 3));
  }

  // Each call packs the tree again to source.dat with a fixed time and returns it deciphered, so
  // every case starts from an undamaged copy.
  PlainArchive Packed(int version, bool store = false) {
    std::vector<std::string> args{"--fixed-time", "--version", std::to_string(version)};
    if (store) args.push_back("--store");
    args.insert(args.end(), {tree_.Path(), work_ / "source.dat"});
    EXPECT_EQ(archive_test::RunPacker(args), 0);
    return PlainArchive::Decipher(archive_test::ReadFile(work_ / "source.dat"));
  }

  // Every damaged archive goes to the same path, overwriting the one before.
  std::string Write(const std::string& bytes) {
    const std::string path = work_ / "damaged.dat";
    archive_test::WriteFile(path, bytes);
    return path;
  }

  TempFolder tree_;
  TempFolder work_;
};

// Where the damage tests find header and table fields: versions from 6 on use 8-byte fields,
// earlier ones 4-byte fields, and the file and folder table offsets are header fields at 24 and 32
// when wide, 16 and 20 otherwise.
struct Fields {
  explicit Fields(const PlainArchive& a)
      : wide(a.version >= 6),
        entryStride(a.version <= 1 ? 40 : a.version <= 5 ? 44 : 64),
        folderStride(wide ? 32 : 16),
        width(wide ? 8 : 4),
        fileTable(a.HeaderField(wide ? 24 : 16, width)),
        folderTable(a.HeaderField(wide ? 32 : 20, width)) {}
  bool wide;
  uint64_t entryStride, folderStride;
  int width;
  uint64_t fileTable, folderTable;
  // Offsets inside the table block of an entry's and a folder's fields.
  uint64_t Entry(int index, int field) const {
    // Narrow offsets of fields 0 to 7; fields 2 to 4 lie 8 bytes apart.
    static const int narrow[] = {0, 4, 8, 16, 24, 32, 36, 40};
    // Example: entry 3's data offset is fileTable + 3 * 44 + 32 in version 3 and fileTable + 3 *
    // 64 + 40 in version 6.
    return fileTable + index * entryStride + (wide ? field * 8 : narrow[field]);
  }
  // Example: folder 1's count lies at folderTable + 16 + 8 when narrow and at folderTable + 32 +
  // 16 when wide.
  uint64_t Folder(int index, int field) const { return folderTable + index * folderStride + field * width; }
};
// Only the fields the tests change; the same indices serve the narrow and the wide layout.
enum EntryField { kName = 0, kAttributes = 1, kData = 5, kSize = 6, kPacked = 7 };
// Folder fields hold offsets into the tables: a parent of folderStride * 2 means folder 2, an own
// entry of entryStride means entry 1.
enum FolderField { kOwn = 0, kParent = 1, kCount = 2, kFirst = 3 };

// Opens everything reachable, as a reader of an unknown archive would.
void Walk(PakArchive& archive, const std::string& folder, int depth) {
  // The depth bound and the 64 entries per folder keep the walk finite even when the archive's
  // folders loop.
  if (depth > 6) return;
  const std::string pattern = folder + "*";
  kit::WideDataFileInfo info;
  auto state = archive.FindFirst(pattern, &info);
  for (int n = 0; state && n < 64; ++n) {
    std::string name;
    kit::Utf16ToCodePage(archive.CodePage(), info.name, &name);
    if (name != "." && name != "..") {
      if (info.isDirectory) {
        Walk(archive, folder + name + "\\", depth + 1);
      } else {
        PakFileStream stream;
        if (stream.Open(archive, folder + name) == 0) {
          std::vector<char> buffer(4096);
          // Reading each file to its end makes the stream go through all of its data.
          while (stream.Read(buffer.data(), buffer.size()) > 0) {
          }
        }
      }
    }
    // A failed FindNext ends the listing; after each success the caller advances the search index.
    if (archive.FindNext(*state, &info) != 0) break;
    ++state->nextIndex;
  }
}

// Where a damage must show: OpenArchive returns -1, or the archive opens and the stream to path
// returns -1.
enum class Fails { kOpen, kStream };

// One corpus case: a name for the trace, the version packed, the change made to the deciphered
// bytes, and where it must fail.
struct Damage {
  const char* what;
  int version;
  std::function<void(PlainArchive&, const Fields&)> mutate;
  Fails fails;
  const char* path = "DIR\\B.TXT";  // the file whose stream must not open
};

TEST_F(PakDamageTest, Corpus) {
  // Far past the size of any archive this fixture packs.
  const uint64_t kHuge = 0x7FFFFFF0;
  const Damage corpus[] = {
      {"table block offset past the end", 3,
       [](PlainArchive& a, const Fields&) { a.SetHeaderField(12, 4, a.bytes.size()); }, Fails::kOpen},
      {"table block size past the end", 3, [&](PlainArchive& a, const Fields&) { a.SetHeaderField(4, 4, kHuge); },
       Fails::kOpen},
      {"table block size past the end, 64-bit", 6,
       [&](PlainArchive& a, const Fields&) { a.SetHeaderField(4, 4, 0xFFFFFFFF); }, Fails::kOpen},
      {"table block offset wraps, 64-bit", 7,
       [](PlainArchive& a, const Fields&) { a.SetHeaderField(16, 8, ~uint64_t{0} - 4); }, Fails::kOpen},
      {"data area past the end", 6, [](PlainArchive& a, const Fields&) { a.SetHeaderField(8, 8, 1ull << 40); },
       Fails::kOpen},
      {"file table past the block", 3, [](PlainArchive& a, const Fields&) { a.SetHeaderField(16, 4, a.tableSize + 1); },
       Fails::kOpen},
      {"root does not fit the folder table", 5,
       [](PlainArchive& a, const Fields&) { a.SetHeaderField(20, 4, a.tableSize - 8); }, Fails::kOpen},
      {"root count past the file table", 3,
       [&](PlainArchive& a, const Fields& f) { a.SetTableField(f.Folder(0, kCount), 4, kHuge); }, Fails::kOpen},
      {"folder count past the file table", 6,
       [](PlainArchive& a, const Fields& f) { a.SetTableField(f.Folder(1, kCount), 8, 1ull << 61); },
       Fails::kStream},
      {"folder's first entry past the table", 7,
       [](PlainArchive& a, const Fields& f) { a.SetTableField(f.Folder(1, kFirst), 8, ~uint64_t{0} - 16); },
       Fails::kStream},
      {"folder entry's directory offset past the table", 3,
       [](PlainArchive& a, const Fields& f) { a.SetTableField(f.Entry(2, kData), 4, 0xFFFFFFF0); }, Fails::kStream},
      {"name offset past the block", 4,
       [](PlainArchive& a, const Fields& f) { a.SetTableField(f.Entry(3, kName), 4, a.tableSize - 2); },
       Fails::kStream},
      {"name units past the block", 6,
       [](PlainArchive& a, const Fields& f) {
         // In version 6 the entry's name field holds the offset of its name record; the record's
         // first two bytes, its unit count, become 0xFFFF.
         a.SetTableField(a.TableField(f.Entry(3, kName), 8), 2, 0xFFFF);
       },
       Fails::kStream},
      {"stored name without its zero character", 3,
       // The last folder entry's count and first entry read as units 1 and a
       // 4-byte name, with nothing left for the stored name.
       [](PlainArchive& a, const Fields& f) { a.SetTableField(f.Entry(5, kName), 4, a.tableSize - 8); },
       Fails::kStream, "DIR\\INNER\\C.TXT"},
      {"data offset past the end", 3,
       [](PlainArchive& a, const Fields& f) { a.SetTableField(f.Entry(3, kData), 4, 0xFFFFFF00); }, Fails::kStream},
      {"packed size past the end", 6,
       [](PlainArchive& a, const Fields& f) { a.SetTableField(f.Entry(3, kPacked), 8, a.bytes.size()); },
       Fails::kStream},
      {"packed size below 9", 3, [](PlainArchive& a, const Fields& f) { a.SetTableField(f.Entry(3, kPacked), 4, 5); },
       Fails::kStream},
      {"expanded size not the entry's", 6,
       [](PlainArchive& a, const Fields& f) { a.SetTableField(f.Entry(3, kSize), 8, 3001); }, Fails::kStream},
      {"huge size from a small block", 7,
       [](PlainArchive& a, const Fields& f) { a.SetTableField(f.Entry(3, kSize), 8, 0xFFFFFFFF); }, Fails::kStream},
      {"block's own packed size differs", 3,
       [](PlainArchive& a, const Fields& f) {
         // The block lies at the data area offset (header field 8) plus the entry's data offset;
         // its bytes 0-3 hold the expanded size, its packed size starts at byte 4, byte 8 is the
         // escape and the tokens follow.
         const uint64_t block = a.HeaderField(8, 4) + a.TableField(f.Entry(3, kData), 4);
         a.bytes[block + 4] = static_cast<char>(a.bytes[block + 4] - 1);
       },
       Fails::kStream},
      {"width code 3 in the block", 4,
       [](PlainArchive& a, const Fields& f) {
         // The first back-reference of B.TXT gets k = 3.
         const uint64_t block = a.HeaderField(8, 4) + a.TableField(f.Entry(3, kData), 4);
         // Tokens start at byte 9; an escape followed by an escape is a literal and is stepped
         // over, and the first escape followed by anything else starts a back-reference.
         const uint8_t escape = static_cast<uint8_t>(a.bytes[block + 8]);
         for (uint64_t i = block + 9;; ++i) {
           if (static_cast<uint8_t>(a.bytes[i]) != escape) continue;
           if (static_cast<uint8_t>(a.bytes[i + 1]) == escape) {
             ++i;
             continue;
           }
           // The byte written never equals the escape, which would turn the reference into a
           // literal: 3, or 4 when the escape is 3 or less.
           a.bytes[i + 1] = static_cast<char>(3 < escape ? 3 : 4);
           break;
         }
       },
       Fails::kStream},
      {"reference before the start of the output", 2,
       [](PlainArchive& a, const Fields& f) {
         // Tokens of B.TXT replaced by one reference of distance 1 at once.
         const uint64_t block = a.HeaderField(8, 4) + a.TableField(f.Entry(3, kData), 4);
         const uint8_t escape = static_cast<uint8_t>(a.bytes[block + 8]);
         // Byte 9 becomes the escape, byte 10 a byte other than the escape and byte 11 zero, so
         // the first token is a reference while no output exists yet.
         a.bytes[block + 9] = static_cast<char>(escape);
         a.bytes[block + 10] = static_cast<char>(escape == 0 ? 1 : 0);
         a.bytes[block + 11] = 0;
       },
       Fails::kStream},
      {"parent links in a cycle", 7,
       [](PlainArchive& a, const Fields& f) { a.SetTableField(f.Folder(2, kParent), 8, f.folderStride * 2); },
       Fails::kStream, "DIR\\INNER\\C.TXT"},
      {"two folders each other's parent", 7,
       [](PlainArchive& a, const Fields& f) { a.SetTableField(f.Folder(1, kParent), 8, f.folderStride * 2); },
       Fails::kStream, "DIR\\INNER\\C.TXT"},
      {"parent past the folder table", 7,
       [](PlainArchive& a, const Fields& f) { a.SetTableField(f.Folder(2, kParent), 8, 1ull << 50); },
       Fails::kStream, "DIR\\INNER\\C.TXT"},
  };
  // Each case damages a fresh deciphered copy, ciphers it again and writes it out.
  for (const Damage& d : corpus) {
    SCOPED_TRACE(d.what);
    PlainArchive plain = Packed(d.version);
    d.mutate(plain, Fields(plain));
    const std::string path = Write(plain.Recipher());
    PakArchive archive;
    const int opened = OpenArchive(&archive, path);
    if (d.fails == Fails::kOpen) {
      EXPECT_EQ(opened, -1);
      continue;
    }
    ASSERT_EQ(opened, 0);
    PakFileStream stream;
    // The named file must fail at its stream open; a walk of everything still reachable must then
    // end.
    EXPECT_EQ(stream.Open(archive, d.path), -1);
    Walk(archive, "", 0);
    // No lookup or search may leave the archive's current folder off the root.
    EXPECT_TRUE(archive.CurrentFolder().IsRoot());
  }
}

// The damage of a packed block refused in a file large enough to be
// expanded into a temporary file, as in a small one, wherever in the block
// the damage lies.
TEST_F(PakDamageTest, LargePackedBlocksAreRefusedAsSmallOnes) {
  // Start of B.TXT's block, as in the corpus: data area offset plus entry 3's data offset, both
  // read 4 bytes wide.
  const auto block = [](const PlainArchive& a, const Fields& f) {
    return a.HeaderField(8, 4) + a.TableField(f.Entry(3, kData), 4);
  };
  const struct {
    const char* what;
    int version;
    std::function<void(PlainArchive&, const Fields&)> mutate;
  } damages[] = {
      {"packed size past the end", 6,
       [](PlainArchive& a, const Fields& f) { a.SetTableField(f.Entry(3, kPacked), 8, a.bytes.size()); }},
      {"expanded size not the entry's", 6,
       [](PlainArchive& a, const Fields& f) {
         // One more than the real size, whichever file size is packed.
         a.SetTableField(f.Entry(3, kSize), 8, a.TableField(f.Entry(3, kSize), 8) + 1);
       }},
      {"block's own packed size differs", 3,
       [&](PlainArchive& a, const Fields& f) {
         const uint64_t at = block(a, f) + 4;
         a.bytes[at] = static_cast<char>(a.bytes[at] - 1);
       }},
      {"reference before the start of the output", 2,
       [&](PlainArchive& a, const Fields& f) {
         const uint64_t at = block(a, f);
         const uint8_t escape = static_cast<uint8_t>(a.bytes[at + 8]);
         a.bytes[at + 9] = static_cast<char>(escape);
         a.bytes[at + 10] = static_cast<char>(escape == 0 ? 1 : 0);
         a.bytes[at + 11] = 0;
       }},
      {"tokens end before the expanded size", 4,
       // The block and the entry both say one byte more than the tokens give.
       [&](PlainArchive& a, const Fields& f) {
         const uint64_t at = block(a, f);
         uint32_t expanded = 0;
         for (int i = 0; i < 4; ++i) expanded |= uint32_t{static_cast<uint8_t>(a.bytes[at + i])} << (8 * i);
         ++expanded;
         for (int i = 0; i < 4; ++i) a.bytes[at + i] = static_cast<char>(expanded >> (8 * i));
         // Version 4 entries are narrow, so the size is written 4 bytes wide.
         a.SetTableField(f.Entry(3, kSize), 4, expanded);
       }},
  };
  // 3000 bytes expand in memory and kPakExpandInMemoryBytes + 100 into a temporary file, so each
  // damage is checked on both paths.
  for (const size_t size : {size_t{3000}, size_t{archive::kPakExpandInMemoryBytes + 100}}) {
    archive_test::WriteFile(tree_ / "Dir/b.txt", CompressibleBytes(size, 2));
    for (const auto& d : damages) {
      SCOPED_TRACE(std::string(d.what) + ", " + std::to_string(size) + " bytes");
      PlainArchive plain = Packed(d.version);
      {
        PakArchive archive;
        ASSERT_EQ(OpenArchive(&archive, Write(plain.Recipher())), 0);
        PakFileStream stream;
        ASSERT_EQ(stream.Open(archive, "DIR\\B.TXT"), 0);
        ASSERT_TRUE(stream.IsPacked());
        ASSERT_EQ(stream.IsExpandedToFile(), size > archive::kPakExpandInMemoryBytes);
      }
      d.mutate(plain, Fields(plain));
      PakArchive archive;
      ASSERT_EQ(OpenArchive(&archive, Write(plain.Recipher())), 0);
      PakFileStream stream;
      EXPECT_EQ(stream.Open(archive, "DIR\\B.TXT"), -1);
    }
  }
}

TEST_F(PakDamageTest, CutShortFailsTheOpen) {
  for (int version : {3, 6, 7}) {
    Packed(version);
    const std::string whole = archive_test::ReadFile(work_ / "source.dat");
    // Cuts inside the header, from 0 to 47 bytes, and one byte short of the whole file must all
    // fail the open.
    for (size_t cut : {size_t{0}, size_t{1}, size_t{3}, size_t{10}, size_t{23}, size_t{47}, whole.size() - 1}) {
      PakArchive archive;
      EXPECT_EQ(OpenArchive(&archive, Write(whole.substr(0, cut))), -1) << version << " cut at " << cut;
    }
  }
}

TEST_F(PakDamageTest, FolderThatHoldsItselfStillEnds) {
  PlainArchive plain = Packed(3);
  const Fields f(plain);
  // INNER's entry leads back to DIR's folder.
  plain.SetTableField(f.Entry(4, kData), 4, f.folderStride * 1);
  PakArchive archive;
  ASSERT_EQ(OpenArchive(&archive, Write(plain.Recipher())), 0);
  // With INNER leading to folder 1, DIR\INNER\INNER\INNER is DIR itself, which holds B.TXT.
  EXPECT_TRUE(archive.FindFileEntryOld("DIR\\INNER\\INNER\\INNER\\B.TXT").has_value());
  EXPECT_NE(archive.FindFirst("DIR\\INNER\\INNER\\*", nullptr), nullptr);
  // The walk's own depth bound keeps this finite.
  Walk(archive, "", 0);
}

// Every name a recursive walk of the listings reaches, as the stores walk a
// data folder (no depth bound of its own); it gives up after 100 searches.
void ListAll(PakArchive& archive, const std::string& folder, std::vector<std::string>* seen, int* searches) {
  // The cap of 100 searches keeps a looping listing finite; the expected lists below are far
  // shorter, so none of the cases loops.
  if (++*searches > 100) return;
  seen->push_back(folder);
  kit::WideDataFileInfo info;
  auto state = archive.FindFirst(folder + "*", &info);
  // The pre-increment's value is nonzero, so it only advances the search index after a successful
  // FindNext.
  for (bool more = state != nullptr; more; more = archive.FindNext(*state, &info) == 0 && ++state->nextIndex) {
    std::string name;
    kit::Utf16ToCodePage(archive.CodePage(), info.name, &name);
    if (name == "." || name == "..") continue;
    if (info.isDirectory) {
      ListAll(archive, folder + name + "\\", seen, searches);
    } else {
      seen->push_back(folder + name);
    }
  }
}

// A folder entry is listed only when it leads to its own child folder: one
// that leads back up or to a folder listed elsewhere, or a second folder of
// the same name, would make a walk of the listings loop or grow without end.
TEST_F(PakDamageTest, DamagedFolderEntriesAreNotListed) {
  struct Case {
    const char* what;
    std::function<void(PlainArchive&, const Fields&)> mutate;
    std::vector<std::string> seen;
  };
  // Expected names keep the case the listings return, and each folder path ends in a backslash.
  const Case cases[] = {
      {"INNER leads back to DIR",
       [](PlainArchive& a, const Fields& f) { a.SetTableField(f.Entry(4, kData), f.width, f.folderStride); },
       {"", "a.txt", "Dir\\", "Dir\\b.txt"}},
      {"INNER leads to the root",
       [](PlainArchive& a, const Fields& f) { a.SetTableField(f.Entry(4, kData), f.width, 0); },
       {"", "a.txt", "Dir\\", "Dir\\b.txt"}},
      {"A.TXT made a second way into DIR",
       [](PlainArchive& a, const Fields& f) {
         // Attribute 0x10 makes A.TXT a folder and its data offset leads to folder 1, a second way
         // into DIR; DIR is listed once and A.TXT not at all.
         a.SetTableField(f.Entry(1, kAttributes), f.width, 0x10);
         a.SetTableField(f.Entry(1, kData), f.width, f.folderStride);
       },
       {"", "Dir\\", "Dir\\b.txt", "Dir\\Inner\\", "Dir\\Inner\\c.txt"}},
      {"A.TXT made a second folder named DIR",
       [](PlainArchive& a, const Fields& f) {
         // A.TXT takes DIR's name record and becomes a folder leading to folder 2, whose own entry
         // and parent are set to match it; that first entry named DIR is listed with c.txt, and
         // the real DIR, a second folder of that name, is not.
         a.SetTableField(f.Entry(1, kName), f.width, a.TableField(f.Entry(2, kName), f.width));
         a.SetTableField(f.Entry(1, kAttributes), f.width, 0x10);
         a.SetTableField(f.Entry(1, kData), f.width, f.folderStride * 2);
         a.SetTableField(f.Folder(2, kOwn), f.width, f.entryStride);
         a.SetTableField(f.Folder(2, kParent), f.width, 0);
       },
       {"", "Dir\\", "Dir\\c.txt"}},
      {"A.TXT made a folder listed as Dir, its upper-cased name kept",
       [](PlainArchive& a, const Fields& f) {
         const uint64_t name = a.TableField(f.Entry(1, kName), f.width);
         // Only the stored name in A.TXT's record becomes Dir; the listing shows just the real DIR
         // with b.txt, and neither A.TXT nor INNER, whose folder now names entry 1 as its own.
         a.SetTableField(name + 4 + 8, 4, 0x00726944);  // stored "Dir"
         a.SetTableField(f.Entry(1, kAttributes), f.width, 0x10);
         a.SetTableField(f.Entry(1, kData), f.width, f.folderStride * 2);
         a.SetTableField(f.Folder(2, kOwn), f.width, f.entryStride);
         a.SetTableField(f.Folder(2, kParent), f.width, 0);
       },
       {"", "Dir\\", "Dir\\b.txt"}},
  };
  // Version 3 checks the narrow layout, version 6 the wide one.
  for (int version : {3, 6}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + ", version " + std::to_string(version));
      PlainArchive plain = Packed(version);
      c.mutate(plain, Fields(plain));
      PakArchive archive;
      ASSERT_EQ(OpenArchive(&archive, Write(plain.Recipher())), 0);
      std::vector<std::string> seen;
      int searches = 0;
      ListAll(archive, "", &seen, &searches);
      EXPECT_EQ(seen, c.seen);
    }
  }
}

// A stored read returns and advances by the bytes actually read, even when
// the archive file shrinks under an open stream.
TEST_F(PakDamageTest, StoredReadCountsTheBytesRead) {
  // Stored, so reads come straight from the archive file.
  PlainArchive plain = Packed(6, true);
  const Fields f(plain);
  // Where B.TXT's bytes start in the file: the data area offset, 8 bytes wide in version 6, plus
  // the entry's data offset.
  const uint64_t dataStart = plain.HeaderField(8, 8) + plain.TableField(f.Entry(3, kData), 8);
  const std::string path = Write(plain.Recipher());
  PakArchive archive;
  ASSERT_EQ(OpenArchive(&archive, path), 0);
  PakFileStream stream;
  ASSERT_EQ(stream.Open(archive, "DIR\\B.TXT"), 0);
  // The file is cut after the stream has opened, leaving 100 of B.TXT's 3000 bytes.
  ASSERT_EQ(truncate(path.c_str(), static_cast<off_t>(dataStart + 100)), 0);
  std::vector<char> buffer(3000);
  // A request for 3000 bytes returns only the 100 present, and the position moves by that much.
  EXPECT_EQ(stream.Read(buffer.data(), buffer.size()), 100);
  EXPECT_EQ(stream.Tell(), 100u);
  EXPECT_EQ(std::string(buffer.data(), 100), CompressibleBytes(3000, 2).substr(0, 100));
  // Nothing is left, so a further read gives 0 and the position stays at 100.
  EXPECT_EQ(stream.Read(buffer.data(), buffer.size()), 0);
  EXPECT_EQ(stream.Tell(), 100u);
  // Eof() reports 0, as 100 is short of the entry's 3000 bytes.
  EXPECT_EQ(stream.Eof(), 0);
}

}  // namespace
