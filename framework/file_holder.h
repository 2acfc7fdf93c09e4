// Owner of one standard file stream: opened by the constructor, closed by the
// destructor.
#pragma once

#include <cstdio>

class FileHolder {
 public:
  // fopen(path, mode); `open` tells whether a stream was obtained.
  FileHolder(const char* path, const char* mode);
  ~FileHolder();
  FileHolder(const FileHolder&) = delete;
  FileHolder& operator=(const FileHolder&) = delete;

  bool open = false;
  std::FILE* stream = nullptr;
};
