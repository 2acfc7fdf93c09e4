// Counts the allocations a test program makes while counting is switched
// on, to show that a per-frame pass allocates nothing in steady state, and
// the bytes held at any time, to show what a cache keeps.
//
// It replaces the global operator new (plain and nothrow) and delete with
// malloc and free, so include it in exactly one source file of a test
// program.
#pragma once

#include <malloc.h>

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace test_support {

struct AllocationCount {
  static inline bool counting = false;
  static inline long count = 0;
  // The bytes operator new has handed out and delete not yet taken back
  // (as the allocator rounds them).
  static inline std::atomic<long> heldBytes{0};
};

inline void* Held(void* p) {
  if (p) AllocationCount::heldBytes += static_cast<long>(malloc_usable_size(p));
  return p;
}

inline void Release(void* p) {
  if (p) AllocationCount::heldBytes -= static_cast<long>(malloc_usable_size(p));
  std::free(p);
}

}  // namespace test_support

// The replacements pair malloc with free; GCC cannot see that pairing
// through the replaced operators and warns.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  if (test_support::AllocationCount::counting) ++test_support::AllocationCount::count;
  if (void* p = test_support::Held(std::malloc(size ? size : 1))) return p;
  throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  if (test_support::AllocationCount::counting) ++test_support::AllocationCount::count;
  return test_support::Held(std::malloc(size ? size : 1));
}
void operator delete(void* p) noexcept { test_support::Release(p); }
void operator delete(void* p, std::size_t) noexcept { test_support::Release(p); }
#pragma GCC diagnostic pop
