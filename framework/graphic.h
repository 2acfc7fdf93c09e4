// The keyed image store: every picture of the game, loaded once at start-up
// from the image folder and its sub-folders, addressed by its bare file name.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "framework/vect.h"

namespace Vamt {

struct GraphEntry {
  int handle = -1;  // the kit's image, -1 when the file failed to load
  Vect<int> size;   // (width, height, 0); (0, 0, 0) when it failed to load
};

class Graphic {
 public:
  // Loads every png, jpg and bmp file below the folder of `pattern` (a path
  // ending in "/*"), depth first in the order the file layer lists them. The
  // first file met under a name wins.
  void LoadFolder(std::string_view pattern);

  // Loads the file under `key` unless the key is already stored. A file that
  // fails to load is stored too, with handle -1 and size (0, 0, 0).
  void LoadGraph(std::string_view key, std::string_view path);

  bool HasKey(std::string_view key) const;
  // The entry of a key, or nullptr; writes no warning.
  const GraphEntry* Find(std::string_view key) const;
  // The handle of a key; -1 and a warning (once per key) for an unknown key.
  int GetGraphHandleMap(std::string_view key) const;

 private:
  std::map<std::string, GraphEntry, std::less<>> entries_;
};

// Whether a bare file name is an image the store loads: its extension (the
// text after the last '.', or the whole name without one) is exactly "png",
// "jpg" or "bmp", case-sensitively.
bool IsImageFileName(std::string_view name);

}  // namespace Vamt
