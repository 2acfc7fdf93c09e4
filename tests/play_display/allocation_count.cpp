/*
 * Replaces the global operator new and delete so allocations can be counted: each new form below
 * reaches Allocate, which adds to a shared atomic counter only while the flag raised by Start and
 * lowered by Stop is up. Each delete hands memory to free, pairing with the malloc behind every
 * new.
 */
#include "play_display/allocation_count.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<bool> g_counting{false};
std::atomic<long> g_allocations{0};
}  // namespace

namespace {
void* Allocate(std::size_t size) noexcept {
  if (g_counting.load(std::memory_order_relaxed)) g_allocations.fetch_add(1);
  // A zero-byte request still asks malloc for one byte, so a throwing new of size 0 gets a pointer
  // rather than a null that would throw.
  return std::malloc(size == 0 ? 1 : size);
}
void* AllocateOrThrow(std::size_t size) {
  if (void* p = Allocate(size)) return p;
  throw std::bad_alloc();
}
}  // namespace

// Every form that pairs with the plain deletes below.
void* operator new(std::size_t size) { return AllocateOrThrow(size); }
void* operator new[](std::size_t size) { return AllocateOrThrow(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace allocation_count {

void Start() {
  g_allocations = 0;
  g_counting = true;
}

long Stop() {
  g_counting = false;
  return g_allocations.load();
}

}  // namespace allocation_count
