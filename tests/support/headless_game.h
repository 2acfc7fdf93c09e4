// A folder to run the whole game in on the SDL back end without a display:
// a fresh working directory whose "data" leads to the committed data set,
// with an empty "save", the kit's log kept in memory (and cleared), and the
// headless SDL back end installed. Left again at the end of the scope.
#pragma once

#include "support/temp_dir.h"

namespace test_support {

class HeadlessGameFolder {
 public:
  HeadlessGameFolder();

 private:
  ScopedTempDir dir_{true};
};

}  // namespace test_support
