// A folder to run the whole game in on the SDL back end without a display:
// a fresh working directory whose "data" leads to the committed data set,
// (or packed into "data.dat"), with an empty "save", the kit's log kept in memory (and cleared), and the
// headless SDL back end installed. Left again at the end of the scope.
#pragma once

#include "support/temp_dir.h"

namespace test_support {

class HeadlessGameFolder {
 public:
  // Where the data set lies: a "data" folder, or packed into "data.dat"
  // with no loose folder beside it.
  enum class Data { kFolder, kArchive };

  explicit HeadlessGameFolder(Data data = Data::kFolder);

 private:
  ScopedTempDir dir_{true};
};

}  // namespace test_support
