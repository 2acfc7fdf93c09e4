// The anonymous temporary files of large packed files: made in $TMPDIR or
// else /var/tmp or /tmp without a name left behind, and refused where the folder cannot take
// one.
#include "archive/temporary_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "archive_test_helpers.h"
#include "support/scoped_environment.h"

namespace {

using test_support::ScopedEnvironment;
using archive_test::TempFolder;

// The folder is empty while the descriptor is open and after it is closed; the bytes written at
// offset 0 are read back whole.
TEST(TemporaryFile, IsMadeInTheTemporaryFolderWithoutAName) {
  TempFolder folder;
  const ScopedEnvironment tmpdir("TMPDIR", folder.Path().c_str());
  const int descriptor = archive::OpenTemporaryFile();
  ASSERT_GE(descriptor, 0);
  EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
  const std::string bytes = "written and read back";
  EXPECT_EQ(pwrite(descriptor, bytes.data(), bytes.size(), 0), static_cast<ssize_t>(bytes.size()));
  std::string back(bytes.size(), '\0');
  EXPECT_EQ(pread(descriptor, back.data(), back.size(), 0), static_cast<ssize_t>(back.size()));
  EXPECT_EQ(back, bytes);
  EXPECT_EQ(close(descriptor), 0);
  EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
}

TEST(TemporaryFile, WithoutTmpdirIsMadeInTheSystemsFolder) {
  const ScopedEnvironment tmpdir("TMPDIR", nullptr);
  const int descriptor = archive::OpenTemporaryFile();
  ASSERT_GE(descriptor, 0);
  close(descriptor);
  // This inner setting is undone first, when the scope ends, before the outer one that unset
  // TMPDIR.
  const ScopedEnvironment empty("TMPDIR", "");
  const int again = archive::OpenTemporaryFile();
  ASSERT_GE(again, 0);
  close(again);
}

TEST(TemporaryFile, AFolderThatCannotTakeOneIsRefused) {
  TempFolder folder;
  archive_test::WriteFile(folder / "plain", "a file, not a folder");
  // A folder that does not exist and a path that names a plain file both give -1.
  for (const std::string& path : {folder / "missing", folder / "plain"}) {
    const ScopedEnvironment tmpdir("TMPDIR", path.c_str());
    EXPECT_EQ(archive::OpenTemporaryFile(), -1) << path;
  }
}

}  // namespace
