// Typed handle tables shared by the back ends. A handle is the kind's tag
// OR the slot index + 1, so it is always positive and never 0; -1, 0 and a
// handle of another kind are never found.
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

  // Stores the object in the lowest free slot and returns its handle.
  int Add(std::unique_ptr<T> object) {
    for (size_t i = 0; i < slots_.size(); ++i) {
      if (!slots_[i]) {
        slots_[i] = std::move(object);
        return Handle(i);
      }
    }
    slots_.push_back(std::move(object));
    return Handle(slots_.size() - 1);
  }

  // The object behind a handle of this kind, or nullptr.
  T* Find(int handle) const {
    if (handle <= 0 || (handle & kTagMask) != tag_) return nullptr;
    const size_t index = static_cast<size_t>((handle & kIndexMask) - 1);
    if ((handle & kIndexMask) == 0 || index >= slots_.size()) return nullptr;
    return slots_[index].get();
  }

  bool Remove(int handle) {
    if (!Find(handle)) return false;
    slots_[static_cast<size_t>((handle & kIndexMask) - 1)].reset();
    return true;
  }

  void Clear() { slots_.clear(); }

  // Calls f(handle, object) for every live object.
  template <typename F>
  void ForEach(F&& f) const {
    for (size_t i = 0; i < slots_.size(); ++i) {
      if (slots_[i]) f(Handle(i), *slots_[i]);
    }
  }

 private:
  static constexpr int32_t kTagMask = 0x7F000000;
  static constexpr int32_t kIndexMask = 0x00FFFFFF;
  int Handle(size_t index) const { return tag_ | static_cast<int32_t>(index + 1); }

  int32_t tag_;
  std::vector<std::unique_ptr<T>> slots_;
};

}  // namespace kit
