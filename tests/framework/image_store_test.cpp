/*
 * Checks how Graphic loads a folder of images, how drawers from DrawControlRegistry pass draws to
 * the kit, and how GraphHandle releases an image. Image files in the folder tests are placeholders
 * in a temporary folder; what each load returns is set on the recording backend, and the kit's
 * recorded calls and logged lines are compared with exact lists. The fixture turns off the log
 * file and clears logged lines so each test sees only its own, and TearDown drops the registry's
 * store. One test swaps the kit's file-access table for a looping fake and restores it before
 * checking.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "framework/draw_control.h"
#include "framework/graph_handle.h"
#include "framework/graphic.h"
#include "kit/file_access.h"
#include "kit/kit.h"
#include "kit/log.h"
#include "kit/recording_backend.h"
#include "support/temp_dir.h"

namespace Vamt {
namespace {

namespace fs = std::filesystem;

// An image folder "graph" with the given files in a temporary directory.
class ImageFolder {
 public:
  // Each file holds one placeholder byte; the sub-folders in its name are created first.
  explicit ImageFolder(const std::vector<std::string>& files) {
    for (const std::string& file : files) {
      const fs::path path = dir_.Path() / "graph" / file;
      fs::create_directories(path.parent_path());
      std::ofstream(path) << "x";
    }
  }
  std::string Pattern() const { return (dir_.Path() / "graph").string() + "/*"; }
  std::string Path(const std::string& file) const { return (dir_.Path() / "graph" / file).string(); }

 private:
  test_support::ScopedTempDir dir_;
};

class ImageStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    backend_ = &kit::test::UseRecordingBackend();
    ASSERT_EQ(kit::StartPlatform(), 0);
    kit::test::SetLogFileEnabled(false);
    kit::test::ClearLoggedLines();
  }
  void TearDown() override { DrawControlRegistry::Instance().SetStore(nullptr); }

  kit::test::RecordingBackend* backend_ = nullptr;
};

TEST_F(ImageStoreTest, FolderWalkLoadsEachImageNameOnce) {
  const ImageFolder folder({"a/x.png", "b/x.png", "b/deep/y.jpg", "x.PNG", "z.jpeg", "png",
                            "notes.txt", "w.bmp", "broken.bmp"});
  backend_->RegisterImage("x.png", 32, 16);
  backend_->RegisterImage("y.jpg", 8, 8);
  backend_->RegisterImage("png", 4, 4);
  backend_->RegisterImage("w.bmp", 2, 2);
  backend_->SetDefaultImageSize(-1, -1);  // broken.bmp does not load

  Graphic store;
  store.LoadFolder(folder.Pattern());

  // Depth first, in the listed order; the second x.png and the upper-case and
  // long extensions are never loaded.
  std::vector<std::string> loaded;
  for (const kit::Call& call : kit::test::RecordedCalls().Named("LoadImageFile")) {
    loaded.push_back(std::get<std::string>(call.args[0]));
  }
  EXPECT_EQ(loaded, (std::vector<std::string>{folder.Path("a/x.png"), folder.Path("b/deep/y.jpg"),
                                              folder.Path("broken.bmp"), folder.Path("png"),
                                              folder.Path("w.bmp")}));
  // Keys are bare file names, so a/x.png claimed x.png and b/x.png was skipped.
  ASSERT_TRUE(store.HasKey("x.png"));
  EXPECT_EQ(store.Find("x.png")->size, Vect<int>(32, 16, 0));
  EXPECT_GT(store.Find("x.png")->handle, 0);  // no image is ever handle 0
  EXPECT_FALSE(store.HasKey("x.PNG"));
  // A file that fails to load is kept, with no image and no size, and named
  // in the log.
  ASSERT_TRUE(store.HasKey("broken.bmp"));
  EXPECT_EQ(store.Find("broken.bmp")->handle, -1);
  EXPECT_EQ(store.Find("broken.bmp")->size, Vect<int>(0, 0, 0));
  // Only one line is logged, and it names the full path of the failed file.
  EXPECT_EQ(kit::test::LoggedLines(),
            (std::vector<std::string>{"Caution!! " + folder.Path("broken.bmp") + "を読み込めません\n"}));

  // A missing folder loads nothing.
  Graphic empty;
  empty.LoadFolder(folder.Path("nothing") + "/*");
  EXPECT_FALSE(empty.HasKey("x.png"));
}

// A data archive whose image folder lists sub-folders named "", "\\" and
// "x/..": each path leads back to the same folder, as the file layer drops
// empty components and resolves "..". Every search lists that one folder;
// after 20 searches the folder is gone, so a walk that re-enters it ends.
namespace looping_archive {
// Counts FindFirst calls; past 20 each one fails.
int searches = 0;
const char16_t* const kEntries[] = {u".", u"..", u"", u"\\", u"x/..", u"a.png"};
size_t next = 0;
// Clears info, copies the next listed name into it and marks every name but a.png as a folder;
// returns -1 once the list runs out.
int Fill(kit::WideDataFileInfo* info) {
  if (next >= std::size(kEntries)) return -1;
  *info = kit::WideDataFileInfo{};
  std::u16string_view name = kEntries[next];
  name.copy(info->name, name.size());
  info->isDirectory = name == u"a.png" ? 0 : 1;
  ++next;
  return 0;
}
// Every search starts the same list over and hands back handle 1, so a walk into any listed folder
// would find it unchanged.
int FindFirst(const char16_t*, kit::WideDataFileInfo* info) {
  if (++searches > 20) return -1;
  next = 0;
  return Fill(info) == 0 ? 1 : -1;
}
int FindNext(int, kit::WideDataFileInfo* info) { return Fill(info); }
int FindClose(int) { return 0; }
}  // namespace looping_archive

TEST_F(ImageStoreTest, FolderWalkNeverReentersAFolderThroughOddNames) {
  // The old table is put back right after the walk so later tests read real files.
  const kit::FileAccessTable previous = kit::GetFileAccessTable();
  kit::FileAccessTable table{};
  table.FindFirst = looping_archive::FindFirst;
  table.FindNext = looping_archive::FindNext;
  table.FindClose = looping_archive::FindClose;
  kit::SetFileAccessTable(table);
  Graphic store;
  store.LoadFolder("data/graph/*");
  kit::SetFileAccessTable(previous);
  // One search means none of the folder entries, "." and ".." included, was searched again.
  EXPECT_EQ(looping_archive::searches, 1);
  // The one file in the listing is still loaded.
  EXPECT_TRUE(store.HasKey("a.png"));
}

TEST_F(ImageStoreTest, DrawersReachTheKitTruncatedAndInRadians) {
  // A drawer asked for before the store was set still finds the store.
  const std::shared_ptr<DrawControl> drawer = DrawControlRegistry::Instance().GetDrawControl(9);
  // With no store set, the draw fails with -1; the same drawer works once SetStore runs.
  EXPECT_EQ(drawer->DrawGraphWithKey(Vect<double>(0, 0), "early.png", 1.0, 0.0, 0), -1);

  backend_->SetDefaultImageSize(16, 16);
  auto store = std::make_shared<Graphic>();
  store->LoadGraph("early.png", "early.png");
  store->LoadGraph("ship.png", "ship.png");
  DrawControlRegistry::Instance().SetStore(store);
  // The handle is taken from the store directly and through the drawer; both serve below as the
  // expected handles.
  const int early = store->GetGraphHandleMap("early.png");
  const int ship = drawer->GetGraphHandle("ship.png");

  kit::test::RecordedCalls().Clear();
  EXPECT_EQ(drawer->DrawGraphWithKey(Vect<double>(5, 5), "early.png", 1.0, 0.0, 0), 0);
  // Coordinates are truncated toward zero, 100.9 to 100 and -0.5 to 0, and 90 degrees is sent in
  // radians.
  EXPECT_EQ(drawer->DrawGraphWithKey(Vect<double>(100.9, -0.5), "ship.png", 1.5, 90.0, 1), 0);
  // The stretched draw gets both corners truncated: (1, -2) and (30, 40).
  drawer->DrawExtendGraphWithKey("ship.png", Vect<double>(1.7, -2.2), Vect<double>(30.9, 40.1));
  const std::vector<kit::Call> expected = {
      {"DrawImageRotated",
       {int64_t{5}, int64_t{5}, 1.0, 0.0, int64_t{early}, int64_t{1}, int64_t{0}, int64_t{0}}},
      {"DrawImageRotated",
       {int64_t{100}, int64_t{0}, 1.5, 1.5707963146269321, int64_t{ship}, int64_t{1}, int64_t{1},
        int64_t{0}}},
      {"DrawImageStretched",
       {int64_t{1}, int64_t{-2}, int64_t{30}, int64_t{40}, int64_t{ship}, int64_t{1}}},
  };
  EXPECT_EQ(kit::test::RecordedCalls().Calls(), expected) << kit::test::RecordedCalls().Dump();
}

TEST_F(ImageStoreTest, MissingKeyWarnsOncePerSite) {
  DrawControlRegistry::Instance().SetStore(std::make_shared<Graphic>());
  const std::shared_ptr<DrawControl> drawer = DrawControlRegistry::Instance().GetDrawControl(4);
  kit::test::RecordedCalls().Clear();
  // A hundred rounds through three call sites log exactly three lines, one per site, and draw
  // nothing.
  for (int i = 0; i < 100; ++i) {
    EXPECT_EQ(drawer->DrawGraphWithKey(Vect<double>(0, 0), "player.PNG", 1.0, 0.0, 0), -1);
    drawer->DrawExtendGraphWithKey("player.PNG", Vect<double>(0, 0), Vect<double>(1, 1));
    EXPECT_EQ(drawer->GetGraphHandle("player.PNG"), -1);
  }
  EXPECT_TRUE(kit::test::RecordedCalls().Named("DrawImageRotated").empty());
  EXPECT_TRUE(kit::test::RecordedCalls().Named("DrawImageStretched").empty());
  EXPECT_EQ(kit::test::LoggedLines(),
            (std::vector<std::string>{
                "Caution!! DrawGraphWithKeyに渡されたkey:player.PNGは無効です\n",
                "Caution!! DrawExtendGraphWithKeyに渡されたkey:player.PNGは無効です\n",
                "Caution!! GetGraphHandleMapに渡されたkey:player.PNGは無効です\n",
            }));
}

TEST_F(ImageStoreTest, GraphHandleDeletesItsImageOnce) {
  backend_->SetDefaultImageSize(4, 4);
  const int image = kit::LoadImageFile("capture.png");
  ASSERT_GT(image, 0);
  kit::test::RecordedCalls().Clear();
  {
    // An empty handle deletes nothing.
    GraphHandle empty;
    GraphHandle held(image);
    // The moved-from handle gives up its image, so only moved deletes it, once, at the end of the
    // block.
    GraphHandle moved(std::move(held));
  }
  const std::vector<kit::Call> expected = {{"DeleteImage", {int64_t{image}}}};
  EXPECT_EQ(kit::test::RecordedCalls().Calls(), expected) << kit::test::RecordedCalls().Dump();
}

}  // namespace
}  // namespace Vamt
