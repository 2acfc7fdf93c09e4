// data/property/*.json and data/stage/map_origin.txt.
//
// The values are tuned together with the game's constants: the ships drift
// 2 px a frame (8 in Formula), a standing object's feet are 24 px below its
// centre, and every vanish border holds the origin and the spawn points of
// its kind so that no enemy is removed on its first update.
#include <fstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "properties.h"

namespace datagen {
namespace {

// A JSON member whose value is already written out (number, string, array or object).
using Member = std::pair<std::string, std::string>;

std::string Str(const std::string& s) { return "\"" + s + "\""; }

std::string Object(const std::vector<Member>& members, const std::string& indent) {
  std::string out = "{\n";
  for (std::size_t i = 0; i < members.size(); ++i) {
    out += indent + "  " + Str(members[i].first) + ": " + members[i].second;
    out += i + 1 < members.size() ? ",\n" : "\n";
  }
  return out + indent + "}";
}

// A one-line object for the small nested records.
std::string Inline(const std::vector<Member>& members) {
  std::string out = "{";
  for (std::size_t i = 0; i < members.size(); ++i) {
    out += Str(members[i].first) + ": " + members[i].second + (i + 1 < members.size() ? ", " : "");
  }
  return out + "}";
}

void WriteText(const std::filesystem::path& file, const std::string& text) {
  std::ofstream f(file, std::ios::binary);
  f << text;
  if (!f) throw std::runtime_error("cannot write " + file.string());
}

struct EnemyRecord {
  std::string name;
  std::string attack_range, hit_range, init_angle, breaked_rotate, graphic;
  std::string base_speed, random_speed, arrange_a, arrange_c;
  std::vector<std::string> energy;  // Cal Fe K Car B1 B2 C Fiber Weight
  std::vector<std::string> border;  // Left Right Top Bottom
  std::vector<Member> own;
};

std::string EnemyJson(const EnemyRecord& r) {
  static const char* nutrients[9] = {"Cal", "Fe", "K", "Car", "B1", "B2", "C", "Fiber", "Weight"};
  static const char* sides[4] = {"Left", "Right", "Top", "Bottom"};
  std::vector<Member> energy, border;
  for (int i = 0; i < 9; ++i) energy.push_back({nutrients[i], r.energy[i]});
  for (int i = 0; i < 4; ++i) border.push_back({sides[i], r.border[i]});
  std::vector<Member> m = {{"AttackRange", r.attack_range},
                           {"HitRange", r.hit_range},
                           {"InitAngle", r.init_angle},
                           {"BreakedRotateAngle", r.breaked_rotate},
                           {"HitSEName", Str("se_hit.wav")},
                           {"DeathSEName", Str("se_death.wav")},
                           {"GraphicName", Str(r.graphic)},
                           {"EffectGraphicName", Str(r.graphic)},
                           {"BaseSpeed", r.base_speed},
                           {"RandomSpeed", r.random_speed},
                           {"ArrangeARatio", r.arrange_a},
                           {"ArrangeCRatio", r.arrange_c}};
  m.insert(m.end(), r.own.begin(), r.own.end());
  m.push_back({"Energy", Inline(energy)});
  m.push_back({"VanishBorder", Inline(border)});
  return Object(m, "  ");
}

}  // namespace

void WriteProperties(const std::filesystem::path& folder) {
  const std::string player = Object(
      {{"Player", Object({{"EnhanceRate", "0.875"},
                          {"FallAccel", "[0.0, 0.4]"},
                          {"AirSpeed", "[3.0, 3.0]"},
                          {"RunSpeed", "[4.0, 0.0]"},
                          {"RunHighSpeed", "[10.0, 0.0]"},
                          {"AttackRange", "40"},
                          {"HitRange", "8"}},
                         "  ")},
       {"HeroPlayer", Object({{"EnhanceRate", "1.25"}, {"AttackRange", "64"}}, "  ")}},
      "");
  WriteText(folder / "player_data.json", player + "\n");

  const std::vector<EnemyRecord> enemies = {
      {"Carrot", "12", "16", "0", "15", "carrot.png", "2.0", "2.0", "2.0", "0.8",
       {"0.026", "0.2", "0.27", "6.9", "0.07", "0.06", "0.006", "2.5", "0.15"}, {"-100", "740", "-100", "560"}, {}},
      {"Radish", "12", "16", "110", "15", "radish.png", "9.0", "1.5", "1.5", "0.8",
       {"0.024", "0.2", "0.23", "0.0", "0.02", "0.01", "0.012", "1.4", "0.8"}, {"-100", "740", "-150", "600"},
       {{"Accel", "0.15"}, {"FlipHeight", "470"}}},
      {"Cabbage", "16", "20", "0", "12", "cabbage.png", "0.0", "0.0", "2.0", "0.8",
       {"0.043", "0.3", "0.20", "0.05", "0.04", "0.03", "0.041", "1.8", "1.2"}, {"-100", "900", "-100", "560"},
       {{"SpeedX", "-1.5"}, {"SpeedY", "4.0"}, {"RotateAngle", "2.0"}}},
      {"Eggplant", "12", "16", "0", "15", "eggplant.png", "2.0", "1.0", "2.0", "0.8",
       {"0.018", "0.3", "0.22", "0.1", "0.05", "0.05", "0.004", "2.2", "0.08"}, {"-100", "700", "-100", "560"}, {}},
      {"Tomato", "10", "14", "0", "20", "tomato.png", "3.0", "1.0", "2.0", "0.8",
       {"0.007", "0.2", "0.21", "0.54", "0.05", "0.02", "0.015", "1.0", "0.15"}, {"-100", "720", "-100", "560"},
       {{"FisrtSpeedX", "-3.0"}, {"BurstPosX", "440"}}},
      {"Wasabi", "12", "16", "180", "15", "wasabi.png", "4.0", "1.0", "2.0", "0.8",
       {"0.100", "0.8", "0.50", "0.007", "0.06", "0.15", "0.075", "4.4", "0.05"}, {"-100", "720", "-100", "560"},
       {{"TransPosX", "240"}, {"TransAngleRange", "30"}, {"TransBaseSpeed", "4.0"}, {"TransRandomSpeed", "2.0"}}},
      {"Shobon", "0", "0", "0", "0", "shobon_body1.png", "-6.0", "0.0", "1.5", "0.8",
       {"0.040", "0.3", "0.25", "1.0", "0.05", "0.05", "0.02", "2.0", "30.0"}, {"-250", "1000", "-450", "800"},
       {{"Accel", "0.3"}}},
  };
  std::vector<Member> records;
  for (const auto& e : enemies) records.push_back({e.name, EnemyJson(e)});
  WriteText(folder / "enemy_data.json", Object(records, "") + "\n");
}

void WriteStageMap(const std::filesystem::path& folder) {
  // Flat stretches with single steps up and down; the ground never leaves
  // the band 272..464 and comes back to its start at the end of each cycle.
  WriteText(folder / "map_origin.txt",
            "map_origin: ship kinds 1 flat, 2 ramp up, 3 ramp down\n"
            "<map_start>\n"
            "32\n"
            "1,0 1,0 1,0 1,0 2,0 1,0 1,0 1,0\n"
            "3,0 1,0 1,0 1,0 1,0 3,0 1,0 1,0\n"
            "1,0 2,0 1,0 1,0 1,0 2,0 2,0 1,0\n"
            "1,0 3,0 3,0 1,0 1,0 1,0 1,0 1,0\n"
            "<end>\n");
}

}  // namespace datagen
