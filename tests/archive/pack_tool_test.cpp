// tavrinek-pack's command line: bad options and unreadable folders fail.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "archive_test_helpers.h"

namespace {

using archive_test::RunPacker;

TEST(PackTool, RejectsBadCommandLines) {
  archive_test::TempFolder tree;
  archive_test::TempFolder out;
  archive_test::WriteFile(tree / "a.txt", "a");
  const std::string archive = out / "x.dat";
  // Each of these is a usage error and must exit with 2.
  const std::vector<std::vector<std::string>> bad = {
      {},
      {tree.Path()},
      {"--version", "8", tree.Path(), archive},
      {"--version", "x", tree.Path(), archive},
      {"--version"},
      {"--code-page", "1200", "--version", "3", tree.Path(), archive},
      {"--code-page", "437", tree.Path(), archive},
      {"--bogus", tree.Path(), archive},
      {tree.Path(), archive, "extra"},
  };
  for (const auto& args : bad) {
    EXPECT_EQ(RunPacker(args), 2) << (args.empty() ? "" : args[0]);
  }
  // None of the refused runs created the archive.
  EXPECT_FALSE(std::filesystem::exists(archive));
  // Input that cannot be packed exits with 1: a missing source folder, a file given as the source,
  // an output folder that does not exist.
  EXPECT_EQ(RunPacker({out / "missing", archive}), 1);
  EXPECT_EQ(RunPacker({tree / "a.txt", archive}), 1);  // a file, not a folder
  EXPECT_EQ(RunPacker({tree.Path(), out / "no/such/folder/x.dat"}), 1);
  // The same tree and archive path succeed, so the failures above came from the arguments.
  EXPECT_EQ(RunPacker({tree.Path(), archive}), 0);
}

TEST(PackTool, RejectsNamesTheArchiveCannotTellApart) {
  archive_test::TempFolder tree;
  archive_test::TempFolder out;
  archive_test::WriteFile(tree / "a.txt", "a");
  archive_test::WriteFile(tree / "A.TXT", "b");
  // a.txt and A.TXT differ only in case, so the pack fails with 1.
  EXPECT_EQ(RunPacker({tree.Path(), out / "x.dat"}), 1);
  archive_test::TempFolder latin;
  archive_test::WriteFile(latin / "\xC3\xA9t\xC3\xA9", "e");  // été is not in code page 932
  EXPECT_EQ(RunPacker({latin.Path(), out / "y.dat"}), 1);
  // The same name packs with version 4 and code page 65001.
  EXPECT_EQ(RunPacker({"--version", "4", "--code-page", "65001", latin.Path(), out / "y.dat"}), 0);
}

}  // namespace
