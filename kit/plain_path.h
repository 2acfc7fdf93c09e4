// How the plain file access maps the kit's paths onto the Linux file system:
// both "\" and "/" separate folders, and a path that does not exist as
// written is looked up again without regard to ASCII letter case, one
// component at a time (the game's data was made for a file system that
// ignores case, and the archive layer upper-cases the paths it tries).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kit {

// a-z to A-Z; every other byte (UTF-8 lead and trail bytes too) unchanged.
inline char UpperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// UTF-16 path -> UTF-8 path with "/" separators.
std::string NativePath(std::u16string_view path);

// The path itself when it exists; otherwise each component that does not
// exist as written is replaced by the entry of its real parent folder that
// matches it without regard to ASCII case (the first in NameBefore order).
// A component that matches nothing leaves the path as given, so opening it
// fails in the ordinary way.
std::string ResolvePathIgnoringCase(const std::string& path);

// Listing order: byte order of the upper-cased names (a-z only), then the
// names' own bytes, so that the order is total and does not depend on the
// file system.
bool NameBefore(std::string_view a, std::string_view b);

// The names in a folder without "." and "..", in NameBefore order. Empty when
// the folder cannot be read.
std::vector<std::string> ListFolderSorted(const std::string& folder);

}  // namespace kit
