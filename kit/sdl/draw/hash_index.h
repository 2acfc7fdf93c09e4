// A fixed-size map from well-mixed, non-zero 64-bit hashes to small indices:
// open addressing with linear probing in a power-of-two table made once, at
// most half full, so that a lookup is a few reads of one array and adding
// or removing never allocates.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kit {

class HashIndex {
 public:
  // Room for `most` entries.
  explicit HashIndex(size_t most) {
    size_t slots = 16;
    while (slots < 2 * most) slots *= 2;
    slots_.assign(slots, Slot{});
  }

  // The index kept for `hash`, or -1.
  int Find(uint64_t hash) const {
    for (size_t at = Home(hash);; at = Next(at)) {
      const Slot& slot = slots_[at];
      if (slot.hash == hash) return static_cast<int>(slot.index);
      if (slot.hash == 0) return -1;
    }
  }

  // Keeps `index` for `hash` (non-zero), in place of any kept before. The
  // caller keeps at most `most` hashes.
  void Set(uint64_t hash, uint32_t index) {
    size_t at = Home(hash);
    while (slots_[at].hash != 0 && slots_[at].hash != hash) at = Next(at);
    slots_[at] = Slot{hash, index};
  }

  void Erase(uint64_t hash) {
    size_t at = Home(hash);
    while (slots_[at].hash != hash) {
      if (slots_[at].hash == 0) return;
      at = Next(at);
    }
    // Moves back each later entry of the run that may take the freed slot,
    // so that no lookup meets a gap before its entry.
    for (size_t next = Next(at);; next = Next(next)) {
      const Slot& moving = slots_[next];
      if (moving.hash == 0) break;
      const size_t home = Home(moving.hash);
      // Whether `home` lies cyclically in (at, next]: then the entry stays.
      const bool stays = at <= next ? (at < home && home <= next) : (at < home || home <= next);
      if (stays) continue;
      slots_[at] = moving;
      at = next;
    }
    slots_[at] = Slot{};
  }

  void Clear() { slots_.assign(slots_.size(), Slot{}); }

 private:
  struct Slot {
    uint64_t hash = 0;
    uint32_t index = 0;
  };
  size_t Home(uint64_t hash) const { return static_cast<size_t>(hash >> 1) & (slots_.size() - 1); }
  size_t Next(size_t at) const { return (at + 1) & (slots_.size() - 1); }

  std::vector<Slot> slots_;
};

}  // namespace kit
