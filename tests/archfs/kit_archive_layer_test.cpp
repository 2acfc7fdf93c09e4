// The kit's data-file functions run through the archive layer once the file
// layer has started: with data.dat beside the data folder, a file in both
// is read from the archive and a folder search lists the archive.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "archfs_fixture.h"
#include "archive/archive_file_system.h"
#include "kit/file_access.h"
#include "kit/kit.h"

namespace {

using KitArchiveLayer = archfs_test::GameFolderTest;

TEST_F(KitArchiveLayer, DataFilesComeFromTheArchiveFirst) {
  MakeGameFolder();
  kit::StartFileLayer();
  EXPECT_EQ(kit::GetFileAccessTable().Open, archive::ArchiveFileAccessTable().Open);
  kit::SetArchiveExtension("dat");

  char line[64];
  const int inArchive = kit::OpenDataFile("data/graph/x.png");
  ASSERT_NE(inArchive, 0);
  EXPECT_EQ(kit::ReadDataLine(inArchive, line, sizeof(line)), 0);
  EXPECT_STREQ(line, "x from the archive");
  EXPECT_NE(kit::IsDataFileEnd(inArchive), 0);
  EXPECT_EQ(kit::CloseDataFile(inArchive), 0);

  const int loose = kit::OpenDataFile("data/graph/loose.png");
  ASSERT_NE(loose, 0);
  EXPECT_EQ(kit::ReadDataLine(loose, line, sizeof(line)), 0);
  EXPECT_STREQ(line, "loose only");
  EXPECT_EQ(kit::CloseDataFile(loose), 0);

  std::vector<std::string> names;
  kit::DataFileInfo info;
  const int find = kit::FindFirstDataFile("data/graph/*.png", &info);
  for (int more = find; more >= 0; more = kit::FindNextDataFile(find, &info)) names.emplace_back(info.name);
  kit::FindCloseDataFile(find);
  EXPECT_EQ(names, (std::vector<std::string>{"x.png", "y.png", "\xE3\x83\xA2.png"}));
  kit::EndFileLayer();
}

TEST(KitArchiveExtension, ReachesTheArchiveLayer) {
  kit::SetArchiveExtension("dat");
  EXPECT_EQ(archive::ArchiveFileSystem::Process().Extension(), u"dat");
  kit::SetArchiveExtension(std::string(64, 'e').c_str());
  EXPECT_EQ(kit::ArchiveExtension(), u"");
  kit::SetArchiveExtension(std::string(63, 'e').c_str());
  EXPECT_EQ(kit::ArchiveExtension(), std::u16string(63, u'e'));
  kit::SetArchiveExtension(nullptr);
  EXPECT_EQ(kit::ArchiveExtension(), u"");
}

}  // namespace
