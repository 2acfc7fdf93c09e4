#include "tools/headless/run_trace.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <typeinfo>

#include "archive/sha256.h"
#include "game/play/effects/effect_manage.h"
#include "game/play/player/player.h"
#include "game/play/run/zorvel_scene.h"
#include "game/play/ships/enemy_manage.h"
#include "game/play/ships/ship_manage.h"
#include "game/state/game_context.h"
#include "kit/random_observer.h"

namespace {

// FNV-1a, 64 bits: enough to tell two object sets apart in a trace.
class ObjectHash {
 public:
  void Bytes(const void* data, size_t size) {
    const auto* bytes = static_cast<const uint8_t*>(data);
    for (size_t i = 0; i < size; ++i) {
      value_ ^= bytes[i];
      value_ *= 0x100000001B3ull;
    }
  }
  template <typename T>
  void Add(const T& value) {
    Bytes(&value, sizeof value);
  }
  void Add(const Vamt::Vect<double>& v) {
    Add(v.x);
    Add(v.y);
  }
  void Add(const char* text) { Bytes(text, std::strlen(text) + 1); }
  uint64_t Value() const { return value_; }

 private:
  uint64_t value_ = 0xCBF29CE484222325ull;
};

// Which of the traced families an object's class belongs to, and where that
// part of it lies from its processing side. Both depend only on the class,
// so they are found once for each class met (by dynamic_cast) and then
// reused: the casts were most of the cost of watching a long run.
enum class TracedKind { kOther, kPlayer, kEnemy, kEffect, kShip };

struct ClassPlace {
  const std::type_info* type = nullptr;
  TracedKind kind = TracedKind::kOther;
  std::ptrdiff_t offset = 0;
};

template <typename T>
std::ptrdiff_t OffsetOf(const Vamt::ProcObj& object, const T* part) {
  return reinterpret_cast<const char*>(part) - reinterpret_cast<const char*>(&object);
}

ClassPlace FindPlace(const Vamt::ProcObj& object) {
  ClassPlace place;
  place.type = &typeid(object);
  if (const auto* player = dynamic_cast<const Player*>(&object)) {
    place = {place.type, TracedKind::kPlayer, OffsetOf(object, player)};
  } else if (const auto* enemy = dynamic_cast<const Enemy*>(&object)) {
    place = {place.type, TracedKind::kEnemy, OffsetOf(object, enemy)};
  } else if (const auto* effect = dynamic_cast<const Effect*>(&object)) {
    place = {place.type, TracedKind::kEffect, OffsetOf(object, effect)};
  } else if (const auto* ship = dynamic_cast<const Ship*>(&object)) {
    place = {place.type, TracedKind::kShip, OffsetOf(object, ship)};
  }
  return place;
}

// The places of the classes met so far (a run has a few dozen); a class
// beyond the table is looked up every time.
const ClassPlace& PlaceOf(const Vamt::ProcObj& object) {
  static std::array<ClassPlace, 128> known;
  static size_t count = 0;
  static ClassPlace spare;
  const std::type_info* type = &typeid(object);
  for (size_t i = 0; i < count; ++i) {
    if (known[i].type == type) return known[i];
  }
  if (count < known.size()) return known[count++] = FindPlace(object);
  spare = FindPlace(object);
  return spare;
}

template <typename T>
const T& PartAt(const Vamt::ProcObj& object, std::ptrdiff_t offset) {
  return *reinterpret_cast<const T*>(reinterpret_cast<const char*>(&object) + offset);
}

// Each live object's kind, position and state, in the registry's order.
uint64_t HashObjects(const Vamt::GeneralObjManage& registry) {
  ObjectHash hash;
  registry.ForEachUpdated([&hash](const Vamt::ProcObj& object) {
    hash.Add(typeid(object).name());
    hash.Add(object.IsAlive());
    const ClassPlace& place = PlaceOf(object);
    switch (place.kind) {
      case TracedKind::kPlayer: {
        const Player& player = PartAt<Player>(object, place.offset);
        hash.Add(player.position);
        hash.Add(player.velocity);
        hash.Add(player.state);
        hash.Add(player.dead);
        break;
      }
      case TracedKind::kEnemy: {
        const Enemy& enemy = PartAt<Enemy>(object, place.offset);
        hash.Add(enemy.position);
        hash.Add(enemy.velocity);
        hash.Add(enemy.state);
        hash.Add(enemy.angle);
        break;
      }
      case TracedKind::kEffect: {
        const Effect& effect = PartAt<Effect>(object, place.offset);
        hash.Add(effect.position);
        hash.Add(effect.state);
        break;
      }
      case TracedKind::kShip:
        hash.Add(PartAt<Ship>(object, place.offset).position);
        break;
      case TracedKind::kOther:
        break;
    }
  });
  return hash.Value();
}

// A double as JSON: full precision, and a string where JSON has no number.
void AppendNumber(std::string& out, double value) {
  char text[40];
  if (std::isfinite(value)) {
    std::snprintf(text, sizeof text, "%.17g", value);
  } else {
    std::snprintf(text, sizeof text, "\"%g\"", value);
  }
  out += text;
}

std::string Hex(const uint8_t* bytes, size_t size) {
  static const char kDigits[] = "0123456789abcdef";
  std::string text;
  for (size_t i = 0; i < size; ++i) {
    text += kDigits[bytes[i] >> 4];
    text += kDigits[bytes[i] & 15];
  }
  return text;
}

}  // namespace

RunTrace::RunTrace(std::FILE* file) : file_(file) {
  draws_.reserve(4096);
  kit::SetRandomObserver(&RunTrace::OnDraw, this);
}

RunTrace::~RunTrace() { kit::SetRandomObserver(nullptr, nullptr); }

void RunTrace::OnDraw(void* context, int max, int result) {
  static_cast<RunTrace*>(context)->draws_.emplace_back(max, result);
}

void RunTrace::OnTick(const ZorvelScene& scene) {
  ++tick_;
  const Player& player = *scene.GetPlayer();
  const auto& current = GameContext::Instance().current;
  char buffer[160];
  line_.clear();
  std::snprintf(buffer, sizeof buffer, "{\"tick\":%lld,\"counter\":%d,\"player\":[",
                static_cast<long long>(tick_), current ? current->score : 0);
  line_ += buffer;
  AppendNumber(line_, player.position.x);
  line_ += ',';
  AppendNumber(line_, player.position.y);
  const size_t ships = scene.GetShipManage() ? scene.GetShipManage()->GetList().size() : 0;
  std::snprintf(buffer, sizeof buffer,
                "],\"dead\":%s,\"enemies\":%zu,\"effects\":%zu,\"ships\":%zu,\"draws\":[",
                player.dead ? "true" : "false", scene.GetEnemyManage()->GetList().size(),
                scene.GetEffectManage()->GetList().size(), ships);
  line_ += buffer;
  for (size_t i = 0; i < draws_.size(); ++i) {
    std::snprintf(buffer, sizeof buffer, "%s[%d,%d]", i ? "," : "", draws_[i].first,
                  draws_[i].second);
    line_ += buffer;
  }
  std::snprintf(buffer, sizeof buffer, "],\"objects\":\"%016llx\"}\n",
                static_cast<unsigned long long>(HashObjects(*scene.GetRegistry())));
  line_ += buffer;
  draws_.clear();

  if (file_) std::fwrite(line_.data(), 1, line_.size(), file_);
  if (deathTick_ == 0) {
    hashed_ += line_;
    counter_ = current ? current->score : 0;
    if (player.dead) deathTick_ = tick_;
  }
}

std::string RunTrace::Hash() const {
  const archive::Sha256Hash digest = archive::Sha256Digest(hashed_.data(), hashed_.size());
  return Hex(digest.data(), digest.size());
}
