// Typed handle tables shared by the back ends. A handle is the kind's tag
// OR the slot's generation (bits 16..23) OR the slot index + 1, so it is
// always positive and never 0; -1, 0, a handle of another kind and a deleted
// handle are never found, also after its slot was taken again.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace kit {

enum class HandleKind : int32_t {
  Image = 0x01000000,
  Sound = 0x02000000,
  Font = 0x03000000,
};

template <typename T>
class HandleTable {
 public:
  explicit HandleTable(HandleKind kind) : tag_(static_cast<int32_t>(kind)) {}

  // Stores the object in the lowest free slot and returns its handle, or -1
  // when every slot is taken.
  int Add(std::unique_ptr<T> object) {
    for (size_t i = 0; i < slots_.size(); ++i) {
      if (!slots_[i]) {
        slots_[i] = std::move(object);
        return Handle(i);
      }
    }
    if (slots_.size() >= static_cast<size_t>(kIndexMask)) return -1;
    slots_.push_back(std::move(object));
    generations_.push_back(0);
    return Handle(slots_.size() - 1);
  }

  // The object behind a handle of this kind, or nullptr.
  T* Find(int handle) const {
    if (handle <= 0 || (handle & kTagMask) != tag_) return nullptr;
    const size_t index = static_cast<size_t>((handle & kIndexMask) - 1);
    if ((handle & kIndexMask) == 0 || index >= slots_.size()) return nullptr;
    if (((handle & kGenerationMask) >> kGenerationShift) != generations_[index]) return nullptr;
    return slots_[index].get();
  }

  bool Remove(int handle) {
    if (!Find(handle)) return false;
    Free(static_cast<size_t>((handle & kIndexMask) - 1));
    return true;
  }

  void Clear() {
    for (size_t i = 0; i < slots_.size(); ++i) {
      if (slots_[i]) Free(i);
    }
  }

  // Calls f(handle, object) for every live object.
  template <typename F>
  void ForEach(F&& f) const {
    for (size_t i = 0; i < slots_.size(); ++i) {
      if (slots_[i]) f(Handle(i), *slots_[i]);
    }
  }

 private:
  static constexpr int32_t kTagMask = 0x7F000000;
  static constexpr int32_t kGenerationMask = 0x00FF0000;
  static constexpr int kGenerationShift = 16;
  static constexpr int32_t kIndexMask = 0x0000FFFF;
  int Handle(size_t index) const {
    return tag_ | (static_cast<int32_t>(generations_[index]) << kGenerationShift) |
           static_cast<int32_t>(index + 1);
  }
  // Empties a slot; the handles it gave out so far are refused from now on.
  void Free(size_t index) {
    slots_[index].reset();
    ++generations_[index];
  }

  int32_t tag_;
  std::vector<std::unique_ptr<T>> slots_;
  std::vector<uint8_t> generations_;  // per slot, counted up when it is emptied
};

}  // namespace kit
