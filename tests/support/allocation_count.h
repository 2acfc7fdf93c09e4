// Counts the allocations a test program makes while counting is switched
// on, to show that a per-frame pass allocates nothing in steady state.
//
// It replaces the global operator new (plain and nothrow) and delete with
// malloc and free, so include it in exactly one source file of a test
// program.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <new>

namespace test_support {

struct AllocationCount {
  static inline bool counting = false;
  static inline long count = 0;
};

}  // namespace test_support

// The replacements pair malloc with free; GCC cannot see that pairing
// through the replaced operators and warns.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  if (test_support::AllocationCount::counting) ++test_support::AllocationCount::count;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  if (test_support::AllocationCount::counting) ++test_support::AllocationCount::count;
  return std::malloc(size ? size : 1);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop
