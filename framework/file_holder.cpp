#include "framework/file_holder.h"

FileHolder::FileHolder(const char* path, const char* mode) {
  stream = std::fopen(path, mode);
  open = stream != nullptr;
}

FileHolder::~FileHolder() {
  if (open) std::fclose(stream);
}
