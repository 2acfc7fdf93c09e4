#include "tools/headless/object_hash.h"

#include <array>
#include <bit>
#include <cstddef>
#include <typeinfo>

#include "framework/general_obj_manage.h"
#include "game/play/effects/effect.h"
#include "game/play/enemies/enemy.h"
#include "game/play/player/player.h"
#include "game/play/ships/ship.h"

namespace {

// Spreads a word over 64 bits: the two halves of its 128-bit product with
// an odd constant, xor-ed.
inline uint64_t Spread(uint64_t word) {
  const unsigned __int128 product = static_cast<unsigned __int128>(word) * 0x9FB21C651E98DF25ull;
  return static_cast<uint64_t>(product) ^ static_cast<uint64_t>(product >> 64);
}

// A key for each word of an object, so that the words are spread side by
// side (not one after another) and still count by their place.
constexpr uint64_t WordKey(size_t index) { return 0x9E3779B97F4A7C15ull * (index + 1); }

// An object's words are summed after spreading; the objects are then
// chained in order. A word of a traced field is its bits as they are held:
// a double's pattern, an integer's value.
class ObjectHash {
 public:
  template <typename... Words>
  void AddObject(Words... words) {
    uint64_t object = 0;
    size_t index = 0;
    ((object += Spread(static_cast<uint64_t>(words) ^ WordKey(index++))), ...);
    value_ = Spread(value_ ^ object);
  }
  uint64_t Value() const { return value_; }

 private:
  uint64_t value_ = 0x243F6A8885A308D3ull;
};

uint64_t Bits(double value) { return std::bit_cast<uint64_t>(value); }
uint64_t Bits(int32_t value) { return static_cast<uint32_t>(value); }

// FNV-1a over a class's name, with the low bit free for the alive flag.
uint64_t ClassValue(const char* name) {
  uint64_t value = 0xCBF29CE484222325ull;
  for (; *name != '\0'; ++name) {
    value ^= static_cast<uint8_t>(*name);
    value *= 0x100000001B3ull;
  }
  return value & ~uint64_t{1};
}

// Which of the traced families an object's class belongs to, where that
// part of it lies from its processing side, and the class's value in the
// hash. All depend only on the class, so they are found once for each class
// met (by dynamic_cast and its name) and then reused: the casts and the
// names were most of the cost of watching a long run.
enum class TracedKind { kOther, kPlayer, kEnemy, kEffect, kShip };

struct ClassPlace {
  const std::type_info* type = nullptr;
  TracedKind kind = TracedKind::kOther;
  std::ptrdiff_t offset = 0;
  uint64_t classValue = 0;
};

template <typename T>
std::ptrdiff_t OffsetOf(const Vamt::ProcObj& object, const T* part) {
  return reinterpret_cast<const char*>(part) - reinterpret_cast<const char*>(&object);
}

ClassPlace FindPlace(const Vamt::ProcObj& object) {
  ClassPlace place;
  place.type = &typeid(object);
  place.classValue = ClassValue(place.type->name());
  if (const auto* player = dynamic_cast<const Player*>(&object)) {
    place.kind = TracedKind::kPlayer;
    place.offset = OffsetOf(object, player);
  } else if (const auto* enemy = dynamic_cast<const Enemy*>(&object)) {
    place.kind = TracedKind::kEnemy;
    place.offset = OffsetOf(object, enemy);
  } else if (const auto* effect = dynamic_cast<const Effect*>(&object)) {
    place.kind = TracedKind::kEffect;
    place.offset = OffsetOf(object, effect);
  } else if (const auto* ship = dynamic_cast<const Ship*>(&object)) {
    place.kind = TracedKind::kShip;
    place.offset = OffsetOf(object, ship);
  }
  return place;
}

// The places of the classes met so far (a run has a few dozen), in a small
// open table found by the class's type_info address (which decides only
// where an entry sits, never a hash value); a class beyond the table is
// looked up every time.
const ClassPlace& PlaceOf(const Vamt::ProcObj& object) {
  constexpr size_t kSlots = 256;
  constexpr size_t kMostClasses = kSlots / 2;
  static std::array<ClassPlace, kSlots> known;
  static size_t count = 0;
  static ClassPlace spare;
  const std::type_info* type = &typeid(object);
  size_t slot = (reinterpret_cast<uintptr_t>(type) >> 3) * 0x9E3779B97F4A7C15ull >> 56;
  for (; known[slot].type != nullptr; slot = (slot + 1) % kSlots) {
    if (known[slot].type == type) return known[slot];
  }
  if (count < kMostClasses) {
    ++count;
    return known[slot] = FindPlace(object);
  }
  spare = FindPlace(object);
  return spare;
}

template <typename T>
const T& PartAt(const Vamt::ProcObj& object, std::ptrdiff_t offset) {
  return *reinterpret_cast<const T*>(reinterpret_cast<const char*>(&object) + offset);
}

// One object: its class and alive flag, then its family's traced fields.
void AddObject(ObjectHash& hash, const Vamt::ProcObj& object) {
  const ClassPlace& place = PlaceOf(object);
  const uint64_t head = place.classValue | uint64_t{object.IsAlive()};
  switch (place.kind) {
    case TracedKind::kPlayer: {
      const Player& player = PartAt<Player>(object, place.offset);
      hash.AddObject(head, Bits(player.position.x), Bits(player.position.y),
                     Bits(player.velocity.x), Bits(player.velocity.y), Bits(player.state),
                     uint64_t{player.dead});
      break;
    }
    case TracedKind::kEnemy: {
      const Enemy& enemy = PartAt<Enemy>(object, place.offset);
      hash.AddObject(head, Bits(enemy.position.x), Bits(enemy.position.y), Bits(enemy.velocity.x),
                     Bits(enemy.velocity.y), Bits(enemy.state), Bits(enemy.Angle()));
      break;
    }
    case TracedKind::kEffect: {
      const Effect& effect = PartAt<Effect>(object, place.offset);
      hash.AddObject(head, Bits(effect.position.x), Bits(effect.position.y), Bits(effect.state));
      break;
    }
    case TracedKind::kShip: {
      const Ship& ship = PartAt<Ship>(object, place.offset);
      hash.AddObject(head, Bits(ship.position.x), Bits(ship.position.y));
      break;
    }
    case TracedKind::kOther:
      hash.AddObject(head);
      break;
  }
}

}  // namespace

uint64_t HashObjects(const Vamt::GeneralObjManage& registry) {
  ObjectHash hash;
  registry.ForEachUpdated([&hash](const Vamt::ProcObj& object) { AddObject(hash, object); });
  return hash.Value();
}
