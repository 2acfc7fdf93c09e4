#include "game/play/enemies/enemy_store.h"

#include <sys/mman.h>

#include <cstdint>
#include <mutex>
#include <new>
#include <utility>
#include <vector>

namespace {

constexpr std::size_t kBlockBytes = std::size_t{2} << 20;
// Larger objects than this come from the common heap: a block is cut into
// many places.
constexpr std::size_t kLargestPlace = 4096;

std::size_t Rounded(std::size_t size) {
  const std::size_t nonZero = size == 0 ? 1 : size;
  return (nonZero + EnemyStore::kAlignment - 1) / EnemyStore::kAlignment * EnemyStore::kAlignment;
}

// A place given back, holding the next one of its size.
struct FreePlace {
  FreePlace* next;
};

struct Store {
  std::mutex lock;
  // The unused end of the newest block.
  char* next = nullptr;
  char* end = nullptr;
  // The places given back, by rounded size: a few sizes at most.
  std::vector<std::pair<std::size_t, FreePlace*>> given;
  uint64_t taken = 0;
};

// Never destroyed: an enemy may be destroyed during the program's exit,
// after the statics it could meet.
Store& TheStore() {
  static Store* const store = new Store;
  return *store;
}

// A block of kBlockBytes on a boundary of its own size, so that the kernel
// can map it with one huge page; the hint is only a hint.
char* NewBlock() {
  const std::size_t mapped = 2 * kBlockBytes;
  void* const area =
      mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (area == MAP_FAILED) throw std::bad_alloc();
  const auto start = reinterpret_cast<std::uintptr_t>(area);
  const std::uintptr_t block = (start + kBlockBytes - 1) & ~(kBlockBytes - 1);
  if (block > start) munmap(area, block - start);
  const std::uintptr_t blockEnd = block + kBlockBytes;
  if (start + mapped > blockEnd) munmap(reinterpret_cast<void*>(blockEnd), start + mapped - blockEnd);
  madvise(reinterpret_cast<void*>(block), kBlockBytes, MADV_HUGEPAGE);
  return reinterpret_cast<char*>(block);
}

FreePlace*& GivenOfSize(Store& store, std::size_t rounded) {
  for (auto& [size, head] : store.given) {
    if (size == rounded) return head;
  }
  return store.given.emplace_back(rounded, nullptr).second;
}

}  // namespace

void* EnemyStore::Take(std::size_t size) {
  Store& store = TheStore();
  const std::size_t rounded = Rounded(size);
  if (kFromCommonHeap || rounded > kLargestPlace) {
    void* const place = ::operator new(rounded, std::align_val_t{kAlignment});
    const std::lock_guard<std::mutex> hold(store.lock);
    ++store.taken;
    return place;
  }
  const std::lock_guard<std::mutex> hold(store.lock);
  FreePlace*& given = GivenOfSize(store, rounded);
  void* place = given;
  if (given) {
    given = given->next;
  } else {
    if (static_cast<std::size_t>(store.end - store.next) < rounded) {
      // The rest of the old block is left unused: less than one place.
      store.next = NewBlock();
      store.end = store.next + kBlockBytes;
    }
    place = store.next;
    store.next += rounded;
  }
  ++store.taken;
  return place;
}

void EnemyStore::Give(void* place, std::size_t size) noexcept {
  if (!place) return;
  const std::size_t rounded = Rounded(size);
  if (kFromCommonHeap || rounded > kLargestPlace) {
    // Without the size: clang declares the sized global forms only when
    // asked to (-fsized-deallocation).
    ::operator delete(place, std::align_val_t{kAlignment});
    return;
  }
  Store& store = TheStore();
  const std::lock_guard<std::mutex> hold(store.lock);
  // The list of this size exists: Take made it when it handed the place out.
  FreePlace*& given = GivenOfSize(store, rounded);
  given = ::new (place) FreePlace{given};
}

uint64_t EnemyStore::TakenCount() {
  Store& store = TheStore();
  const std::lock_guard<std::mutex> hold(store.lock);
  return store.taken;
}
