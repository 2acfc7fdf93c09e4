// An SDL_RWops over a file opened through the FileAccessTable, so that
// SDL_image and SDL_mixer read data files (plain or archived) through the
// kit's file layer. The RWops keeps the table it was opened with, so a table
// installed later never receives its handle.
#include <SDL.h>

#include <string>

#include "kit/file_access.h"
#include "kit/utf16.h"

namespace kit {

namespace {

struct OpenFile {
  FileAccessTable table;
  uint32_t handle;
};

OpenFile& FileOf(SDL_RWops* context) {
  return *static_cast<OpenFile*>(context->hidden.unknown.data1);
}

Sint64 Size(SDL_RWops* context) {
  const OpenFile& file = FileOf(context);
  const int64_t position = file.table.Tell(file.handle);
  if (position < 0 || file.table.Seek(file.handle, 0, 2) != 0) return -1;
  const int64_t size = file.table.Tell(file.handle);
  file.table.Seek(file.handle, position, 0);
  return size;
}

Sint64 Seek(SDL_RWops* context, Sint64 offset, int whence) {
  const OpenFile& file = FileOf(context);
  if (file.table.Seek(file.handle, offset, whence) != 0) return SDL_SetError("data file: bad seek");
  return file.table.Tell(file.handle);
}

size_t Read(SDL_RWops* context, void* buffer, size_t size, size_t count) {
  const OpenFile& file = FileOf(context);
  const int64_t read = file.table.Read(buffer, size, count, file.handle);
  return read > 0 ? static_cast<size_t>(read) : 0;
}

size_t Write(SDL_RWops*, const void*, size_t, size_t) {
  SDL_SetError("data files are read-only");
  return 0;
}

int Close(SDL_RWops* context) {
  if (!context) return 0;
  auto* file = static_cast<OpenFile*>(context->hidden.unknown.data1);
  const int result = file->table.Close(file->handle) == 0 ? 0 : -1;
  delete file;
  SDL_FreeRW(context);
  return result;
}

}  // namespace

SDL_RWops* OpenDataFileRW(const char* path) {
  if (!path) return nullptr;
  const FileAccessTable& table = GetFileAccessTable();
  const std::u16string wide = Utf8ToUtf16(path);
  const uint32_t handle = table.Open(wide.c_str(), 0, 1, 0);
  if (handle == 0) return nullptr;
  SDL_RWops* context = SDL_AllocRW();
  if (!context) {
    table.Close(handle);
    return nullptr;
  }
  context->type = SDL_RWOPS_UNKNOWN;
  context->size = Size;
  context->seek = Seek;
  context->read = Read;
  context->write = Write;
  context->close = Close;
  context->hidden.unknown.data1 = new OpenFile{table, handle};
  return context;
}

}  // namespace kit
