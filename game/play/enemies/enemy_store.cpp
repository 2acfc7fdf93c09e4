#include "game/play/enemies/enemy_store.h"

#include <sys/mman.h>

#include <cstdint>
#include <mutex>
#include <new>
#include <vector>

namespace {

constexpr std::size_t kBlockBytes = std::size_t{2} << 20;

std::size_t Rounded(std::size_t size) {
  const std::size_t nonZero = size == 0 ? 1 : size;
  return (nonZero + EnemyStore::kAlignment - 1) / EnemyStore::kAlignment * EnemyStore::kAlignment;
}

// The first bytes of every block or mapping of one large object: the size of
// its places and, for a large object, the bytes mapped.
struct BlockHead {
  std::size_t placeSize;
  std::size_t ownMapping;  // 0 for a block of many places
};
constexpr std::size_t kHeadBytes = EnemyStore::kAlignment;
static_assert(sizeof(BlockHead) <= kHeadBytes);

// A place given back, holding the next one of its size.
struct FreePlace {
  FreePlace* next;
};

// The places of one size: those given back, and the unused end of the
// newest block of that size.
struct PlaceSize {
  std::size_t size;
  FreePlace* given = nullptr;
  char* next = nullptr;
  char* end = nullptr;
};

struct Store {
  std::mutex lock;
  std::vector<PlaceSize> sizes;  // a few at most
  uint64_t taken = 0;
};

// Never destroyed: an enemy may be destroyed during the program's exit,
// after the statics it could meet.
Store& TheStore() {
  static Store* const store = new Store;
  return *store;
}

// `bytes` (a whole number of blocks) on a boundary of kBlockBytes, so that
// the kernel can map each block with one huge page; the hint is only a hint.
char* MapBlocks(std::size_t bytes) {
  const std::size_t mapped = bytes + kBlockBytes;
  void* const area =
      mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (area == MAP_FAILED) throw std::bad_alloc();
  const auto start = reinterpret_cast<std::uintptr_t>(area);
  const std::uintptr_t first = (start + kBlockBytes - 1) & ~(kBlockBytes - 1);
  if (first > start) munmap(area, first - start);
  const std::uintptr_t last = first + bytes;
  if (start + mapped > last) munmap(reinterpret_cast<void*>(last), start + mapped - last);
  madvise(reinterpret_cast<void*>(first), bytes, MADV_HUGEPAGE);
  return reinterpret_cast<char*>(first);
}

PlaceSize& SizeOf(Store& store, std::size_t rounded) {
  for (PlaceSize& size : store.sizes) {
    if (size.size == rounded) return size;
  }
  return store.sizes.emplace_back(PlaceSize{rounded});
}

const BlockHead& HeadOf(const void* place) {
  return *reinterpret_cast<const BlockHead*>(reinterpret_cast<std::uintptr_t>(place) &
                                             ~(kBlockBytes - 1));
}

}  // namespace

void* EnemyStore::Take(std::size_t size) {
  Store& store = TheStore();
  const std::size_t rounded = Rounded(size);
  if (kFromCommonHeap) {
    void* const place = ::operator new(rounded, std::align_val_t{kAlignment});
    const std::lock_guard<std::mutex> hold(store.lock);
    ++store.taken;
    return place;
  }
  if (rounded > kBlockBytes - kHeadBytes) {
    const std::size_t bytes = (rounded + kHeadBytes + kBlockBytes - 1) / kBlockBytes * kBlockBytes;
    char* const mapping = MapBlocks(bytes);
    ::new (mapping) BlockHead{rounded, bytes};
    const std::lock_guard<std::mutex> hold(store.lock);
    ++store.taken;
    return mapping + kHeadBytes;
  }
  const std::lock_guard<std::mutex> hold(store.lock);
  PlaceSize& places = SizeOf(store, rounded);
  void* place = places.given;
  if (place) {
    places.given = places.given->next;
  } else {
    if (static_cast<std::size_t>(places.end - places.next) < rounded) {
      // The rest of the old block is left unused: less than one place.
      char* const block = MapBlocks(kBlockBytes);
      ::new (block) BlockHead{rounded, 0};
      places.next = block + kHeadBytes;
      places.end = block + kBlockBytes;
    }
    place = places.next;
    places.next += rounded;
  }
  ++store.taken;
  return place;
}

void EnemyStore::Give(void* place) noexcept {
  if (!place) return;
  if (kFromCommonHeap) {
    // Without the size: clang declares the sized global forms only when
    // asked to (-fsized-deallocation).
    ::operator delete(place, std::align_val_t{kAlignment});
    return;
  }
  const BlockHead& head = HeadOf(place);
  if (head.ownMapping != 0) {
    munmap(const_cast<BlockHead*>(&head), head.ownMapping);
    return;
  }
  Store& store = TheStore();
  const std::lock_guard<std::mutex> hold(store.lock);
  // The places of this size exist: Take made them when it handed the place out.
  PlaceSize& places = SizeOf(store, head.placeSize);
  places.given = ::new (place) FreePlace{places.given};
}

uint64_t EnemyStore::TakenCount() {
  Store& store = TheStore();
  const std::lock_guard<std::mutex> hold(store.lock);
  return store.taken;
}
