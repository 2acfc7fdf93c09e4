/*
 * Checks the sound store that maps file names to kit sound handles, using a recording back end
 * that logs loads and plays and reports which path each handle was loaded from. Folder walks key
 * each music file by its bare name and keep the first one found; effects have a table of their
 * own. Plays go through the stored handle. A missing key or a failed load leaves a "Caution!!"
 * line in the log. SetUp starts the platform and clears the log, so each test sees only its own
 * lines.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "framework/sound_control.h"
#include "kit/call_log.h"
#include "kit/kit.h"
#include "kit/log.h"
#include "kit/recording_backend.h"
#include "support/data_tree.h"

namespace {

class SoundStore : public ::testing::Test {
 protected:
  void SetUp() override {
    backend_ = &kit::test::UseRecordingBackend();
    kit::test::SetLogFileEnabled(false);
    kit::StartPlatform();
    kit::test::ClearLoggedLines();
  }
  void TearDown() override { kit::EndPlatform(); }

  std::vector<kit::Call> Calls(const std::string& name) {
    return kit::test::RecordedCalls().Named(name);
  }

  test_support::DataTree tree_;
  kit::test::RecordingBackend* backend_ = nullptr;
};

TEST_F(SoundStore, WalkLoadsTheThreeExtensionsFirstFoundWins) {
  tree_.Write("data/sound/BGM/a/bgm_same.ogg");
  // The copy under a/ is kept, so a/ is walked before b/ and a key already held is not loaded
  // again.
  tree_.Write("data/sound/BGM/b/bgm_same.ogg");
  tree_.Write("data/sound/BGM/a/deep/bgm_deep.wav");
  tree_.Write("data/sound/BGM/bgm_title.ogg");
  tree_.Write("data/sound/BGM/bgm_three.mp3");
  // Extensions must match exactly: Upper.OGG, notes.txt and the .bak file are not loaded, while
  // "ogg" is.
  tree_.Write("data/sound/BGM/Upper.OGG");
  tree_.Write("data/sound/BGM/notes.txt");
  tree_.Write("data/sound/BGM/ogg");  // no dot: the whole name is the extension
  tree_.Write("data/sound/BGM/bgm_title.ogg.bak");
  // A link back to a parent folder is not walked into.
  std::filesystem::create_directory_symlink("..", tree_.Root() / "data/sound/BGM/a/up");
  tree_.Write("data/sound/SE/bgm_title.ogg");

  Vamt::SoundControl store;
  // Returns -1 for a folder that is missing; here the folder exists.
  EXPECT_NE(store.LoadBGMFolder("data/sound/BGM/*"), -1);
  std::vector<std::string> loaded;
  // Listed in key order, each key paired with the path the back end recorded for its handle.
  for (const auto& [key, handle] : store.bgmHandles) {
    loaded.push_back(key + "=" + backend_->PathOf(handle));
  }
  EXPECT_EQ(loaded, (std::vector<std::string>{
                        "bgm_deep.wav=data/sound/BGM/a/deep/bgm_deep.wav",
                        "bgm_same.ogg=data/sound/BGM/a/bgm_same.ogg",
                        "bgm_three.mp3=data/sound/BGM/bgm_three.mp3",
                        "bgm_title.ogg=data/sound/BGM/bgm_title.ogg",
                        "ogg=data/sound/BGM/ogg",
                    }));
  // Five loads, one for each kept key; the duplicate name costs no second load.
  EXPECT_EQ(Calls("LoadMusic").size(), 5u);

  // Effects have their own keys: the same name loads again, as an effect
  // with three play buffers and no shared handle.
  store.LoadSEFolder("data/sound/SE/*");
  EXPECT_EQ(Calls("LoadSoundEffect"),
            (std::vector<kit::Call>{
                {"LoadSoundEffect", {std::string("data/sound/SE/bgm_title.ogg"), int64_t{3}, int64_t{-1}}}}));
  EXPECT_TRUE(kit::test::LoggedLines().empty());
}

TEST_F(SoundStore, MissingFolderLoadsAndReportsNothing) {
  Vamt::SoundControl store;
  // Both walks return -1 for a missing folder and log nothing.
  EXPECT_EQ(store.LoadBGMFolder("data/sound/BGM/*"), -1);
  EXPECT_EQ(store.LoadSEFolder("data/sound/SE/*"), -1);
  EXPECT_TRUE(store.bgmHandles.empty());
  EXPECT_TRUE(kit::test::LoggedLines().empty());
}

TEST_F(SoundStore, PlayBgmRestartsOnlyAStoppedPiece) {
  Vamt::SoundControl store;
  store.LoadBGM("bgm_main.ogg", "data/sound/BGM/bgm_main.ogg");
  const int handle = store.bgmHandles.at("bgm_main.ogg");
  // PlayBGM is called on every frame but starts the piece only when it is not already playing, so
  // five calls give one play.
  for (int frame = 0; frame < 5; ++frame) store.PlayBGM("bgm_main.ogg");
  EXPECT_EQ(backend_->PlayCountOf(handle), 1);
  store.StopBGM("bgm_main.ogg");
  EXPECT_EQ(kit::IsSoundPlaying(handle), 0);
  store.PlayBGM("bgm_main.ogg");
  // After a stop, the next call starts the piece again, and both plays record the same arguments.
  EXPECT_EQ(backend_->PlayCountOf(handle), 2);
  const kit::Call loopFromStart{"PlaySoundHandle", {int64_t{handle}, int64_t{3}, int64_t{1}}};
  EXPECT_EQ(Calls("PlaySoundHandle"), (std::vector<kit::Call>{loopFromStart, loopFromStart}));
  store.StopBGM("bgm_unknown_stop.ogg");  // changes nothing, reports nothing
  EXPECT_TRUE(kit::test::LoggedLines().empty());
}

TEST_F(SoundStore, FailedLoadKeepsTheFailureHandleAndPlaysNothing) {
  backend_->RegisterMissingSound("broken.ogg");
  Vamt::SoundControl store;
  store.LoadBGM("broken.ogg", "data/sound/BGM/broken.ogg");
  store.LoadBGM("broken.ogg", "data/sound/BGM/other/broken.ogg");  // key held: not loaded again
  // The failed handle, -1, stays under its key, so the second LoadBGM makes no new load call.
  EXPECT_EQ(store.bgmHandles.at("broken.ogg"), -1);
  EXPECT_EQ(Calls("LoadMusic").size(), 1u);
  store.PlayBGM("broken.ogg");
  EXPECT_TRUE(Calls("PlaySoundHandle").empty());
  // The failed load is named once in the log; playing it reports nothing.
  EXPECT_EQ(kit::test::LoggedLines(),
            (std::vector<std::string>{"Caution!! data/sound/BGM/broken.oggを読み込めません\n"}));
}

TEST_F(SoundStore, PlaySePlaysOnceFromTheStart) {
  Vamt::SoundControl store;
  store.LoadSE("se_select.wav", "data/sound/SE/se_select.wav");
  // Unlike music, an effect plays on every call: two calls give two identical plays.
  store.PlaySE("se_select.wav");
  store.PlaySE("se_select.wav");
  const auto plays = Calls("PlaySoundHandle");
  ASSERT_EQ(plays.size(), 2u);
  // The handle is read back from the recorded play and checked against the path it was loaded
  // from.
  const int handle = static_cast<int>(std::get<int64_t>(plays[0].args[0]));
  EXPECT_EQ(backend_->PathOf(handle), "data/sound/SE/se_select.wav");
  EXPECT_EQ(plays[0], (kit::Call{"PlaySoundHandle", {int64_t{handle}, int64_t{1}, int64_t{1}}}));
  EXPECT_EQ(plays[0], plays[1]);
}

TEST_F(SoundStore, MissingKeysWarnOncePerSiteAndKey) {
  Vamt::SoundControl store;
  // Repeats under the same site and key are silent, so five calls log three lines.
  store.PlaySE("se_missing_once.wav");
  store.PlaySE("se_missing_once.wav");
  store.PlayBGM("se_missing_once.wav");  // music is a site of its own
  store.PlayBGM("se_missing_once.wav");
  store.PlaySE("se_missing_other.wav");
  EXPECT_EQ(kit::test::LoggedLines(),
            (std::vector<std::string>{"Caution!! se_missing_once.wavが見つかりません\n",
                                      "Caution!! se_missing_once.wavが見つかりません\n",
                                      "Caution!! se_missing_other.wavが見つかりません\n"}));
  EXPECT_TRUE(Calls("PlaySoundHandle").empty());
}

}  // namespace
