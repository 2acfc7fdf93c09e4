// The committed data set holds every file the game asks for by key, with the
// sheet layouts, sizes and places the drawing code relies on.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <picojson.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "data_set_files.h"

namespace {

using data_test::DataRoot;
namespace fs = std::filesystem;

const char* const kGraph = "graph";
const char* const kBgm = "sound/BGM";
const char* const kSe = "sound/SE";

struct Key {
  std::string folder;
  std::string name;
};

const std::vector<Key> kFixedKeys = {
    {kGraph, "player.png"},           {kGraph, "hero_summon.png"},      {kGraph, "active_attack_eff.bmp"},
    {kGraph, "shield.png"},           {kGraph, "flash.png"},            {kGraph, "seal.png"},
    {kGraph, "explosion.png"},        {kGraph, "break_eff.bmp"},        {kGraph, "cabbage_attack_eff.bmp"},
    {kGraph, "white.png"},            {kGraph, "final_attack0.png"},    {kGraph, "final_attack1.png"},
    {kGraph, "shobon_body1.png"},     {kGraph, "shobon_body2.png"},     {kGraph, "shobon_body3.png"},
    {kGraph, "shobon_head.png"},      {kGraph, "zorvel_face.png"},      {kGraph, "chip00.png"},
    {kGraph, "chip01.png"},           {kGraph, "field_back.png"},       {kGraph, "field_back_arrB.png"},
    {kGraph, "field_back_arrA.png"},  {kGraph, "snow.png"},             {kGraph, "command_arrow.png"},
    {kGraph, "gameover_layer.png"},   {kGraph, "gameover_layer_inv.png"}, {kGraph, "black_layer.png"},
    {kGraph, "name_entry_frame.png"}, {kGraph, "title_back.png"},       {kGraph, "title_logo2.png"},
    {kGraph, "title_press.png"},      {kGraph, "title_mode_frame.png"}, {kGraph, "ranking_arrow.png"},
    {kGraph, "replay_back.png"},      {kGraph, "replay_info.png"},
    {kBgm, "bgm_title.ogg"},          {kBgm, "bgm_main.ogg"},           {kBgm, "bgm_arrangeA.ogg"},
    {kBgm, "bgm_arrangeB.wav"},       {kBgm, "bgm_arrangeC.wav"},
    {kSe, "se_landing.wav"},          {kSe, "se_front.wav"},            {kSe, "se_megacrush.wav"},
    {kSe, "selfkill.wav"},            {kSe, "se_over1.wav"},            {kSe, "se_select.wav"},
};

// Exact name match in the folder (the game's keys compare byte by byte, so a
// file that differs only in case would not be found).
bool HasExactFile(const fs::path& folder, const std::string& name) {
  if (!fs::is_directory(folder)) return false;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file() && entry.path().filename().string() == name) return true;
  }
  return false;
}

std::vector<Key> KeysNamedByEnemyRecords() {
  picojson::value root;
  const std::string err = picojson::parse(root, data_test::ReadFile(DataRoot() / "property/enemy_data.json"));
  EXPECT_TRUE(err.empty()) << err;
  std::vector<Key> keys;
  if (!root.is<picojson::object>()) return keys;
  for (const auto& [record, value] : root.get<picojson::object>()) {
    if (!value.is<picojson::object>()) continue;
    const auto& fields = value.get<picojson::object>();
    for (auto [field, folder] : {std::pair{"GraphicName", kGraph}, {"EffectGraphicName", kGraph},
                                 {"HitSEName", kSe}, {"DeathSEName", kSe}}) {
      const auto it = fields.find(field);
      if (it != fields.end() && it->second.is<std::string>()) keys.push_back({folder, it->second.get<std::string>()});
    }
  }
  return keys;
}

TEST(DataSet, EveryKeyTheGameAsksForExistsWithExactName) {
  std::vector<Key> keys = kFixedKeys;
  const auto named = KeysNamedByEnemyRecords();
  EXPECT_EQ(named.size(), 28u);  // 7 records x 4 keys
  keys.insert(keys.end(), named.begin(), named.end());
  for (const auto& k : keys) {
    EXPECT_TRUE(HasExactFile(DataRoot() / k.folder, k.name)) << k.folder << "/" << k.name;
  }
}

TEST(DataSet, ImagesAreReadableAndSheetsSplitIntoWholeCells) {
  struct Sheet {
    const char* key;
    int columns, rows;
  };
  const Sheet sheets[] = {{"player.png", 2, 1},        {"active_attack_eff.bmp", 8, 1},
                          {"shield.png", 6, 1},        {"explosion.png", 6, 1},
                          {"break_eff.bmp", 8, 2},     {"cabbage_attack_eff.bmp", 8, 1}};
  for (const auto& s : sheets) {
    const auto size = data_test::ReadImageSize(DataRoot() / kGraph / s.key);
    ASSERT_TRUE(size) << s.key;
    EXPECT_GT(size->width, 0) << s.key;
    EXPECT_EQ(size->width % s.columns, 0) << s.key;
    EXPECT_EQ(size->height % s.rows, 0) << s.key;
  }
  for (const auto& k : kFixedKeys) {
    if (k.folder == kGraph) {
      EXPECT_TRUE(data_test::ReadImageSize(DataRoot() / kGraph / k.name)) << k.name;
    }
  }
}

TEST(DataSet, PicturesSizedByTheDrawingGeometry) {
  struct Expected {
    const char* key;
    std::int64_t width, height;
  };
  // Shobon's hit shapes are offsets from the centre of a 354 x 404 body; the
  // ships stack 128 x 64 tiles; the white flash must cover the screen; the
  // Formula field repeats every 1280 pixels, the others every 640.
  const Expected expected[] = {{"shobon_body1.png", 354, 404}, {"shobon_body2.png", 354, 404},
                               {"shobon_body3.png", 354, 404}, {"chip00.png", 128, 64},
                               {"chip01.png", 128, 64},        {"white.png", 640, 480},
                               {"field_back.png", 640, 480},   {"field_back_arrB.png", 640, 480},
                               {"field_back_arrA.png", 1280, 480}, {"title_back.png", 640, 480}};
  for (const auto& e : expected) {
    const auto size = data_test::ReadImageSize(DataRoot() / kGraph / e.key);
    ASSERT_TRUE(size) << e.key;
    EXPECT_EQ(size->width, e.width) << e.key;
    EXPECT_EQ(size->height, e.height) << e.key;
  }
}

// The title's menu frame is drawn centred at (468, 365) on the 640 x 480
// screen. All it shows must end above the screen's bottom, so that its lower
// border is seen whole; and it must lie behind the menu where the texts start
// (column 360), from the heading's top (row 235) to the foot of the sixth
// item and its arrow (row 455).
TEST(DataSet, TitleMenuFrameEndsOnTheScreenAndBacksTheMenu) {
  SDL_Surface* loaded = IMG_Load((DataRoot() / kGraph / "title_mode_frame.png").string().c_str());
  ASSERT_NE(loaded, nullptr) << IMG_GetError();
  SDL_Surface* picture = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  ASSERT_NE(picture, nullptr) << SDL_GetError();
  const int left = 468 - picture->w / 2, top = 365 - picture->h / 2;
  const auto alpha = [picture](int x, int y) {
    return static_cast<const std::uint8_t*>(picture->pixels)[y * picture->pitch + 4 * x + 3];
  };
  int lowestShownRow = -1;
  for (int y = 0; y < picture->h; ++y) {
    for (int x = 0; x < picture->w; ++x) {
      if (alpha(x, y) != 0) lowestShownRow = top + y;
    }
  }
  EXPECT_GE(lowestShownRow, 455);
  EXPECT_LT(lowestShownRow, 480);
  for (int row = 235; row <= 455; ++row) EXPECT_GT(alpha(360 - left, row - top), 0) << "row " << row;
  SDL_FreeSurface(picture);
}

TEST(DataSet, MusicRunsPastItsLoopPoint) {
  struct Piece {
    const char* key;
    double loop_seconds;
  };
  const Piece pieces[] = {{"bgm_title.ogg", 3.648}, {"bgm_main.ogg", 6.0}, {"bgm_arrangeA.ogg", 11.294},
                          {"bgm_arrangeB.wav", 0.0}, {"bgm_arrangeC.wav", 21.37}};
  for (const auto& p : pieces) {
    const auto seconds = data_test::ReadSoundSeconds(DataRoot() / kBgm / p.key);
    ASSERT_TRUE(seconds) << p.key;
    EXPECT_GT(*seconds, p.loop_seconds + 1.0) << p.key;
  }
}

TEST(DataSet, EffectsAreShortAndReadable) {
  for (const auto& k : kFixedKeys) {
    if (k.folder != kSe) continue;
    const auto seconds = data_test::ReadSoundSeconds(DataRoot() / kSe / k.name);
    ASSERT_TRUE(seconds) << k.name;
    EXPECT_GT(*seconds, 0.02) << k.name;
    EXPECT_LT(*seconds, 2.0) << k.name;
  }
}

}  // namespace
