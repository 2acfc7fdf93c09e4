// The file layer under every data-file function of the kit: images, music,
// effects, text files and folder searches all go through the thirteen
// operations of the FileAccessTable and never open a file themselves. At
// start the kit fills the table with the archive layer's operations (which
// fall back to the plain access below), and a test may install its own.
//
// Paths and names at this layer are UTF-16 wide text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "kit/kit.h"

struct SDL_RWops;

namespace kit {

// The record a folder search fills, in wide text.
struct WideDataFileInfo {
  char16_t name[260] = {};  // as stored, with its case, zero-terminated
  int32_t isDirectory = 0;
  int64_t size = 0;
  DateTime creationTime;
  DateTime lastWriteTime;
};

struct FileAccessTable {
  // A file handle (slot index OR 0xF0000000), 0 on failure.
  uint32_t (*Open)(const char16_t* path, int readCache, int unused, int asynchronous);
  // 0, or -1 for an invalid handle.
  int (*Close)(uint32_t handle);
  // Position, -1 for an invalid handle.
  int64_t (*Tell)(uint32_t handle);
  // origin 0 start, 1 current, 2 end; 0, or -1.
  int (*Seek)(uint32_t handle, int64_t offset, int origin);
  // Whole elements read, -1 for an invalid handle.
  int64_t (*Read)(void* buffer, uint64_t elementSize, uint64_t count, uint32_t handle);
  // -1 when the end flag is set, 0 when not; -1 for an invalid handle.
  int (*Eof)(uint32_t handle);
  // 1 when no read is pending, 0 while one is, -1 for an invalid handle.
  int (*IdleCheck)(uint32_t handle);
  // The process's working directory. All three return 0 whatever happens;
  // the getters write at most 1024 characters and a terminating zero (the
  // bounded one never more than bufferBytes), and "" when the directory does
  // not fit, since a cut path would name another folder.
  int (*ChangeDirectory)(const char16_t* path);
  int (*GetDirectory)(char16_t* buffer);
  int (*GetDirectoryBounded)(char16_t* buffer, size_t bufferBytes);
  // A find handle (a small index), -1 when nothing is found.
  int (*FindFirst)(const char16_t* pattern, WideDataFileInfo* info);
  // 0, -1 when nothing more is found.
  int (*FindNext)(int findHandle, WideDataFileInfo* info);
  int (*FindClose)(int findHandle);
};

// The table every loader calls through (the plain access until one is set).
// Operations a table leaves empty refuse (0 / -1).
const FileAccessTable& GetFileAccessTable();
void SetFileAccessTable(const FileAccessTable& table);
// The kit's own read-only access to plain files (PlainFileAccess).
const FileAccessTable& PlainFileAccessTable();

// Called by StartPlatform: initialises the file layer, fills the table and
// saves the current directory. EndPlatform restores the directory and ends
// the file layer.
void StartFileLayer();
void EndFileLayer();

// An SDL_RWops over a path opened through the table (nullptr when it cannot
// be opened); closing the RWops closes the file.
SDL_RWops* OpenDataFileRW(const char* path);

// The archive extension as SetArchiveExtension stored it (wide text without
// the dot); empty when none is set, which means the default "PAK" (and so
// after an extension of 64 characters or more).
const std::u16string& ArchiveExtension();

}  // namespace kit
