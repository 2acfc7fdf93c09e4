// An in-memory file system installed as the kit's FileAccessTable, for tests
// of loaders and folder walks that need no disk. While an object lives, every
// data-file function of the kit reads from it; the previous table comes back
// when it is destroyed. Only one may live at a time.
//
// Paths use "/" or "\" and match exactly (case included). Folders exist
// implicitly above every file; searches list "." and ".." and then the
// folder's entries in the plain file access's order (kit::NameBefore).
#pragma once

#include <string>

namespace test {

class MemoryFileTable {
 public:
  MemoryFileTable();
  ~MemoryFileTable();
  MemoryFileTable(const MemoryFileTable&) = delete;
  MemoryFileTable& operator=(const MemoryFileTable&) = delete;

  void AddFile(const std::string& path, std::string bytes);
  // Files open now, and opens since the table was installed.
  int openFiles() const;
  int opens() const;
};

}  // namespace test
