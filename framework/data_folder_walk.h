// The depth-first walk of a data folder that the stores load themselves
// with: every file below the folder of a search pattern, in the order the
// file layer lists them.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

namespace Vamt {

// Calls onFile(name, path) for every file found by `pattern` (a folder path
// ending in "/*") and, recursively, in each of its sub-folders at the place
// where the sub-folder is listed ("." and "..", and names that are empty or
// hold a separator, are not entered). `path` is the
// pattern's folder followed by the name. Returns the kit's result of ending
// the top search, or -1 when the folder cannot be searched.
int WalkDataFolder(std::string_view pattern,
                   const std::function<void(std::string_view name, const std::string& path)>& onFile);

// Whether the extension of a bare file name (the text after its last '.',
// or the whole name when it has none) is exactly one of `extensions`,
// letter case included.
bool HasExtension(std::string_view name, std::initializer_list<std::string_view> extensions);

// What a store does with a file of its folder that the kit could not load
// (a damaged picture or sound): a "Caution!! " line naming the file in the
// log, once for each load; the store keeps the -1 handle and goes on.
void WarnUnreadableDataFile(const std::string& path);

}  // namespace Vamt
