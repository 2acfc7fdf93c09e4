// The enemy store: aligned places that never overlap, a given-back place
// taken again for its own size only, and the enemies made in it, whose
// places come back from a deletion through the base class and from a
// constructor that throws.
#include "game/play/enemies/enemy_store.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <vector>

#include "enemy_world.h"
#include "game/play/enemies/carrot.h"
#include "game/play/enemies/radish.h"

namespace enemy_test {
namespace {

using V = Vamt::Vect<double>;

struct Place {
  char* at;
  std::size_t size;
};

TEST(EnemyStore, PlacesAreAlignedAndApart) {
  // Sizes below, at and past one alignment step, an enemy's and a larger
  // one, enough of them to fill more than one block of 2 MiB; and one object
  // too large for a block.
  std::vector<Place> places;
  const std::size_t large = std::size_t{3} << 20;
  places.push_back({static_cast<char*>(EnemyStore::Take(large)), large});
  std::memset(places.back().at, 1, large);
  for (int round = 0; round < 2000; ++round) {
    for (const std::size_t size : {std::size_t{1}, std::size_t{64}, std::size_t{65},
                                   sizeof(Radish), std::size_t{5000}}) {
      const uint64_t before = EnemyStore::TakenCount();
      char* const at = static_cast<char*>(EnemyStore::Take(size));
      ASSERT_EQ(EnemyStore::TakenCount(), before + 1);
      ASSERT_EQ(reinterpret_cast<std::uintptr_t>(at) % EnemyStore::kAlignment, 0u) << size;
      // Every byte is there to be written.
      std::memset(at, round & 0xFF, size);
      places.push_back({at, size});
    }
  }
  std::vector<Place> sorted = places;
  std::sort(sorted.begin(), sorted.end(), [](const Place& a, const Place& b) { return a.at < b.at; });
  for (std::size_t i = 1; i < sorted.size(); ++i) {
    ASSERT_LE(sorted[i - 1].at + sorted[i - 1].size, sorted[i].at);
  }
  for (const Place& place : places) EnemyStore::Give(place.at);
}

TEST(EnemyStore, GivenPlaceIsTakenAgainForItsSizeOnly) {
  if (EnemyStore::kFromCommonHeap) GTEST_SKIP() << "the sanitizer's heap places every object";
  void* const first = EnemyStore::Take(900);
  EnemyStore::Give(first);
  // Another size does not get it; the same size rounded alike does.
  void* const other = EnemyStore::Take(2000);
  EXPECT_NE(other, first);
  void* const again = EnemyStore::Take(896 + 1);
  EXPECT_EQ(again, first);
  EnemyStore::Give(other);
  EnemyStore::Give(again);
}

// A kind larger than the base class.
struct WideCarrot : Carrot {
  using Carrot::Carrot;
  char extra[256] = {};
};

TEST(EnemyStore, EnemiesAreMadeInTheStore) {
  EnemyWorld world(Formula);
  const uint64_t before = EnemyStore::TakenCount();
  std::unique_ptr<Enemy> carrot = std::make_unique<Carrot>(V(100, 100));
  auto radish = std::make_unique<Radish>(V(200, 100));
  std::unique_ptr<Enemy> wide = std::make_unique<WideCarrot>(V(150, 100));
  EXPECT_EQ(EnemyStore::TakenCount(), before + 3);
  const Enemy* const carrotPlace = carrot.get();
  const Enemy* const widePlace = wide.get();
  // Given back through the base class's deletion, each with its kind's own
  // size: the next of each kind is made in the place its kind left.
  carrot.reset();
  wide.reset();
  std::unique_ptr<Enemy> next = std::make_unique<Carrot>(V(300, 100));
  std::unique_ptr<Enemy> nextWide = std::make_unique<WideCarrot>(V(350, 100));
  if (!EnemyStore::kFromCommonHeap) {
    EXPECT_EQ(next.get(), carrotPlace);
    EXPECT_EQ(nextWide.get(), widePlace);
  }
  EXPECT_EQ(next->position.x, 300);
}

// A kind whose record is missing: its constructor throws.
struct UnrecordedKind : Enemy {
  UnrecordedKind() : Enemy(V(), 3) { LoadProperty("NoSuchKind"); }
  bool Update() override { return true; }
};

TEST(EnemyStore, AConstructorThatThrowsGivesItsPlaceBack) {
  static_assert(sizeof(UnrecordedKind) == sizeof(Carrot));
  EnemyWorld world(Formula);
  // A place of this size given back is the next one taken, by the throwing
  // kind, and then, given back again, by the next carrot.
  auto carrot = std::make_unique<Carrot>(V(100, 100));
  const Enemy* const place = carrot.get();
  carrot.reset();
  EXPECT_THROW(std::make_unique<UnrecordedKind>(), std::runtime_error);
  carrot = std::make_unique<Carrot>(V(100, 100));
  if (!EnemyStore::kFromCommonHeap) {
    EXPECT_EQ(carrot.get(), place);
  }
}

}  // namespace
}  // namespace enemy_test
