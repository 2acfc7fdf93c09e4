// Fuzz target of the property reader: the input is a property file. It is
// loaded as the player file (records "Player" and "HeroPlayer") and as the
// enemy file (one record per enemy kind), and every member of every loaded
// record is read with each typed getter, as the game's objects read them.
// Type errors are the reader's way of refusing a file; anything else that
// escapes, or a crash, is a fault.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/state/enemy_property.h"
#include "game/state/enemy_property_check.h"
#include "game/state/player_property.h"

namespace {

int PropertyDescriptor() {
  static const int fd = memfd_create("property_fuzz", 0);
  return fd;
}

// Each getter on each member of the record, ignoring the type errors.
void ReadEveryMember(const ObjectPropertyBase& property, const std::string& record) {
  const PropertyRecord* kept = property.Record();
  if (!kept) return;
  const auto it = kept->records.find(record);
  if (it == kept->records.end()) return;
  for (const auto& member : it->second) {
    const std::string& key = member.first;
    try { property.Number(key, record); } catch (const std::runtime_error&) {}
    try { property.Text(key, record); } catch (const std::runtime_error&) {}
    try { property.Array(key, record); } catch (const std::runtime_error&) {}
    try { property.Object(key, record); } catch (const std::runtime_error&) {}
  }
}

void AsPlayerFile(const std::string& path) {
  PlayerProperty player;
  try {
    player.Load(path, {"Player", "HeroPlayer"});
  } catch (const std::runtime_error&) {
    return;
  }
  ReadEveryMember(player, "Player");
  ReadEveryMember(player, "HeroPlayer");
  const PropertyRecord* kept = player.Record();
  for (const auto& member : kept->records.at("Player")) {
    try { player.GetVect(member.first); } catch (const std::runtime_error&) {}
  }
}

void AsEnemyFile(const std::string& path) {
  for (const char* kind : {"Carrot", "Radish", "Cabbage", "Eggplant", "Tomato", "Wasabi", "Shobon"}) {
    EnemyProperty enemy;
    try {
      enemy.Load(path, {kind});
    } catch (const std::runtime_error&) {
      continue;
    }
    ReadEveryMember(enemy, kind);
    try { enemy.GetEnergy(); } catch (const std::runtime_error&) {}
    try { enemy.GetVanishBorder(); } catch (const std::runtime_error&) {}
    try { CheckEnemyPropertyValues(enemy, kind, path); } catch (const std::runtime_error&) {}
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const int fd = PropertyDescriptor();
  if (fd < 0 || ftruncate(fd, 0) != 0) return 0;
  if (size > 0 && pwrite(fd, data, size, 0) != static_cast<ssize_t>(size)) return 0;
  const std::string path = "/proc/self/fd/" + std::to_string(fd);
  AsPlayerFile(path);
  AsEnemyFile(path);
  return 0;
}
