// Owner of one standard file stream: opened by the constructor, closed by the
// destructor.
#pragma once

#include <cstdio>

class FileHolder {
 public:
  // Opens the file as fopen(path, mode) would ("r", "w" or "a", with "+" and
  // "b"), but only a regular file (or a link to one), and without ever
  // waiting: a named pipe, a device or a folder at the path does not open.
  // `open` tells whether a stream was obtained.
  FileHolder(const char* path, const char* mode);
  ~FileHolder();
  FileHolder(const FileHolder&) = delete;
  FileHolder& operator=(const FileHolder&) = delete;

  bool open = false;
  std::FILE* stream = nullptr;
};
