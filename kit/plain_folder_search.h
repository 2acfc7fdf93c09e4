// Folder searches of the plain file access: FindFirst, FindNext and FindClose
// of PlainFileAccessTable().
//
// A pattern is a folder and a last component with "*" and "?" (matched
// without regard to ASCII case), e.g. "data/graph/*". The listing is taken
// when the search starts: "." and ".." first, then the other names sorted by
// NameBefore, so "first found wins" and the order of dated names do not
// depend on the file system. Symbolic links to folders are never reported
// (nor are dangling links): a recursive walk over the results can therefore
// never run in a circle. Links to files are reported as the files they name.
// Find handles are small positive indices, -1 is failure.
#pragma once

#include "kit/file_access.h"

namespace kit {

int PlainFindFirst(const char16_t* pattern, WideDataFileInfo* info);
int PlainFindNext(int findHandle, WideDataFileInfo* info);
int PlainFindClose(int findHandle);

// Whether a name matches a pattern component ("*" any run, "?" one
// character), ASCII letters compared without regard to case.
bool MatchesNamePattern(std::string_view name, std::string_view pattern);

}  // namespace kit
