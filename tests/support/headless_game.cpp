#include "support/headless_game.h"

#include <filesystem>

#include "kit/backend.h"
#include "kit/log.h"

namespace test_support {

HeadlessGameFolder::HeadlessGameFolder() {
  std::filesystem::create_directory_symlink(std::filesystem::path(TAVRINEK_SOURCE_DIR) / "data",
                                            "data");
  std::filesystem::create_directory("save");
  kit::test::SetLogFileEnabled(false);
  kit::test::ClearLoggedLines();
  kit::SdlOptions options;
  options.headless = true;
  kit::SetSdlOptions(options);
  kit::InstallBackend(kit::MakeSdlBackend());
}

}  // namespace test_support
