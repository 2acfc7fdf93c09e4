// The game's two sound folders loaded into a sound store, for the tests of
// the files the store refuses and the cautions it writes for them.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "framework/sound_control.h"
#include "kit/log.h"

namespace kit::testing {

// Loads data/sound/BGM/* as music and data/sound/SE/* as effects into
// `store`; the lines logged while doing so, sorted.
inline std::vector<std::string> LoadSoundFolders(Vamt::SoundControl& store) {
  kit::test::ClearLoggedLines();
  store.LoadBGMFolder("data/sound/BGM/*");
  store.LoadSEFolder("data/sound/SE/*");
  std::vector<std::string> lines = kit::test::LoggedLines();
  std::sort(lines.begin(), lines.end());
  return lines;
}

}  // namespace kit::testing
