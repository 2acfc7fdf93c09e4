// The game starts on the committed data set with the real SDL back end
// (headless): every picture and sound loads and nothing is warned.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "framework/draw_control.h"
#include "framework/graphic.h"
#include "framework/sound_control.h"
#include "game/startup/preview.h"
#include "game/state/game_context.h"
#include "kit/kit.h"
#include "kit/log.h"
#include "support/headless_game.h"

namespace {

namespace fs = std::filesystem;

const fs::path kData = fs::path(TAVRINEK_SOURCE_DIR) / "data";

// The file names below a folder of the committed data set.
std::vector<std::string> NamesIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(kData / folder)) {
    if (entry.is_regular_file()) names.push_back(entry.path().filename().string());
  }
  return names;
}

TEST(CommittedDataSet, StartsWithEveryFileLoadedAndNoWarning) {
  test_support::HeadlessGameFolder folder;
  GameContext::Instance().fonts.clear();

  Preview preview;
  EXPECT_EQ(kit::test::LoggedLines(), std::vector<std::string>{});

  const auto& images = Vamt::DrawControlRegistry::Instance().Store();
  ASSERT_NE(images, nullptr);
  const auto graphs = NamesIn("graph");
  EXPECT_EQ(graphs.size(), 41u);
  for (const auto& key : graphs) {
    const Vamt::GraphEntry* entry = images->Find(key);
    ASSERT_NE(entry, nullptr) << key;
    EXPECT_NE(entry->handle, -1) << key;
    EXPECT_GT(entry->size.x * entry->size.y, 0) << key;
  }
  const auto& music = GameContext::Instance().sound->bgmHandles;
  EXPECT_EQ(music.size(), 5u);
  for (const auto& key : NamesIn("sound/BGM")) {
    ASSERT_EQ(music.count(key), 1u) << key;
    EXPECT_GT(kit::GetSoundLength(music.at(key)), 0) << key;
  }
  // The effect store keeps its handles to itself: load each effect again the
  // way it does.
  for (const auto& key : NamesIn("sound/SE")) {
    EXPECT_NE(kit::LoadSoundEffect(("data/sound/SE/" + key).c_str(), 3, -1), -1) << key;
  }
  kit::EndPlatform();
}

}  // namespace
