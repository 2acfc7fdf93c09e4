// The screen of a run for tests of its objects: the recording back end with
// an image store of chosen pictures, the run's records and a size-20 font in
// the game context, and the kit's drawing calls read back as short lines.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "kit/recording_backend.h"

namespace test_support {

struct Picture {
  std::string key;
  int width = 16;
  int height = 16;
};

class RunScreen {
 public:
  // Starts the recording back end, stores the pictures under their names,
  // gives the game context a running `current` record of the mode (counter
  // 0), zero `best` and `result` records and a font, and clears the log.
  RunScreen(std::initializer_list<Picture> pictures, int32_t mode = 0);
  // Takes the store, the records and the fonts out of the game context.
  ~RunScreen();
  RunScreen(const RunScreen&) = delete;
  RunScreen& operator=(const RunScreen&) = delete;

  kit::test::RecordingBackend& Backend() { return *backend_; }
  int FontHandle() const { return fontHandle_; }

  // The drawing calls recorded since the last clear, in order, one line each
  // (angles in degrees, rounded to six places; pictures by their key):
  //   blend MODE VALUE
  //   image KEY X Y scale S deg D flip F
  //   cell KEY X Y src SX SY scale S deg D
  //   text X Y "TEXT"
  std::vector<std::string> Drawn() const;
  // The same, only the lines that begin with `kind` ("image", "text", ...).
  std::vector<std::string> Drawn(const std::string& kind) const;
  // The maxima of the PlatformRandom calls recorded since the last clear.
  std::vector<int> RandomMaxima() const;
  void Clear() const;

 private:
  kit::test::RecordingBackend* backend_ = nullptr;
  int fontHandle_ = -1;
};

}  // namespace test_support
