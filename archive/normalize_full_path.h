// Turns any path handed to the file layer into one absolute path, so that the
// archive layer can compare paths and build archive candidates from their
// leading folders.
//
// Form of the result: "/" for the root, then the components joined with "\"
// ("/game\data\graph\x.png"). "\" and "/" both separate components in the
// source; a source that begins with either is absolute, any other is taken
// relative to the current directory. Empty components and "." are dropped,
// ".." removes the component before it and never climbs above the root.
// The last component is kept as it stands, so a final "." or ".." stays
// ("/game/data/.." gives "/game\data\..").
//
// Wide text is UTF-16; a surrogate pair is always copied whole.
#pragma once

#include <cstddef>

namespace archive {

// The most characters one component may hold.
constexpr size_t kMaxPathComponentChars = 1535;

// Writes the normalised `source` into `destination` (`destinationBytes`
// bytes, terminator included). `currentDirectory` may be nullptr: it is then
// read through the kit's file-access table. No source gives the current
// directory itself.
//
// 0, or -1 when the result or one of its components does not fit, or when
// a relative source meets no absolute current directory. On -1 the
// destination holds an empty text: a shortened path is never handed on, as
// it would name some other file.
int NormalizeFullPath(const char16_t* source, char16_t* destination, size_t destinationBytes,
                      const char16_t* currentDirectory);

}  // namespace archive
