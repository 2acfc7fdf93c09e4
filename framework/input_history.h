// The button bits of an input's recent frames, newest first, in storage of
// fixed size: stepping it every frame never allocates. It starts empty and
// stays empty until it is sized.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace Vamt {

class InputHistory {
 public:
  static constexpr size_t kCapacity = 60;

  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }

  // Entry 0 is the newest. Only indices below size() are entries.
  int32_t operator[](size_t index) const { return slots_[Slot(index)]; }

  // Exactly `count` entries (at most kCapacity): new entries are 0 and go to
  // the old end; surplus entries are dropped from the old end.
  void Resize(size_t count) {
    if (count > kCapacity) count = kCapacity;
    for (size_t i = size_; i < count; ++i) slots_[Slot(i)] = 0;
    size_ = count;
  }

  // Inserts the bits at the front and drops the oldest entry, so the length
  // stays the same. An empty history stays empty.
  void Push(int32_t bits) {
    if (size_ == 0) return;
    newest_ = newest_ == 0 ? kCapacity - 1 : newest_ - 1;
    slots_[newest_] = bits;
  }

 private:
  size_t Slot(size_t index) const { return (newest_ + index) % kCapacity; }

  std::array<int32_t, kCapacity> slots_{};
  // The slot of entry 0.
  size_t newest_ = 0;
  size_t size_ = 0;
};

}  // namespace Vamt
