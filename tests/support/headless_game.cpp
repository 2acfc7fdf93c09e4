/*
 * The constructor body runs after dir_ has made and entered the fresh folder, so "data",
 * "data.dat" and "save" are all created there, relative to the new working directory.
 */
#include "support/headless_game.h"

#include <filesystem>
#include <stdexcept>

#include "kit/backend.h"
#include "kit/log.h"
#include "support/packer.h"

namespace test_support {

HeadlessGameFolder::HeadlessGameFolder(Data data) {
  const std::filesystem::path dataSet = std::filesystem::path(TAVRINEK_SOURCE_DIR) / "data";
  if (data == Data::kArchive) {
    // A failed pack throws, which ends the test before the game is pointed at a missing archive.
    if (RunPacker({dataSet.string(), "data.dat"}) != 0) {
      throw std::runtime_error("the data set could not be packed into data.dat");
    }
  } else {
    std::filesystem::create_directory_symlink(dataSet, "data");
  }
  std::filesystem::create_directory("save");
  kit::test::SetLogFileEnabled(false);
  kit::test::ClearLoggedLines();
  kit::SdlOptions options;
  options.headless = true;
  kit::SetSdlOptions(options);
  kit::InstallBackend(kit::MakeSdlBackend());
}

}  // namespace test_support
