// The memory the enemies are made in. A long Formula run keeps thousands of
// enemies, and each frame's passes visit every one: spread over the common
// heap's 4 KiB pages, the crowd spans more pages than the processor's
// address-translation cache holds, and the passes wait on page walks. Here
// the enemies are cut from blocks of 2 MiB that the kernel is asked to back
// with huge pages (where it does not, the blocks are ordinary memory).
//
// Each block serves one size of place and says which in its first bytes, so
// a place is given back without its size: a place given back goes on a list
// of its size and is taken again first. An object too large for a block gets
// a mapping of its own, unmapped when given back. The blocks are kept for the
// process's life: they hold at most the largest crowd a run has had. Under
// AddressSanitizer the places come from the common heap, so that the
// sanitizer still watches every enemy.
#pragma once

#include <cstddef>
#include <cstdint>

// AddressSanitizer is told by GCC's macro, or by clang's feature test (clang 14
// defines no macro).
#if defined(__SANITIZE_ADDRESS__)
#define TAVRINEK_ENEMY_STORE_ON_COMMON_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TAVRINEK_ENEMY_STORE_ON_COMMON_HEAP 1
#endif
#endif

class EnemyStore {
 public:
  static constexpr std::size_t kAlignment = 64;
  // Whether every place comes from the common heap: under AddressSanitizer.
#if defined(TAVRINEK_ENEMY_STORE_ON_COMMON_HEAP)
  static constexpr bool kFromCommonHeap = true;
#else
  static constexpr bool kFromCommonHeap = false;
#endif

  // Room for an object of `size` bytes, aligned to kAlignment; throws
  // std::bad_alloc when no memory is left.
  static void* Take(std::size_t size);
  // Gives back a place that Take handed out (null: nothing).
  static void Give(void* place) noexcept;
  // How many places Take has handed out in all: a pass that makes no enemy
  // leaves it as it was.
  static uint64_t TakenCount();
};

#undef TAVRINEK_ENEMY_STORE_ON_COMMON_HEAP
