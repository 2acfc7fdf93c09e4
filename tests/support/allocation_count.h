// Counts the allocations a test program makes while counting is switched
// on, to show that a per-frame pass allocates nothing in steady state, and
// the bytes held at any time, to show what a cache keeps.
//
// It replaces the global operator new (plain and nothrow, with and without
// an alignment) and delete with malloc (or aligned_alloc) and free, so
// include it in exactly one source file of a test program.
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

// One counted allocation, aligned to `align` where that is more than
// malloc's own (over-aligned classes, such as the enemies, use those).
inline void* Allocate(std::size_t size, std::size_t align = 0) {
  if (AllocationCount::counting) ++AllocationCount::count;
  if (size == 0) size = 1;
  if (align == 0) return Held(std::malloc(size));
  return Held(std::aligned_alloc(align, (size + align - 1) / align * align));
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
  if (void* p = test_support::Allocate(size)) return p;
  throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return test_support::Allocate(size);
}
void* operator new(std::size_t size, std::align_val_t align) {
  if (void* p = test_support::Allocate(size, static_cast<std::size_t>(align))) return p;
  throw std::bad_alloc();
}
void* operator new(std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
  return test_support::Allocate(size, static_cast<std::size_t>(align));
}
void operator delete(void* p) noexcept { test_support::Release(p); }
void operator delete(void* p, std::size_t) noexcept { test_support::Release(p); }
void operator delete(void* p, std::align_val_t) noexcept { test_support::Release(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
  test_support::Release(p);
}
#pragma GCC diagnostic pop
