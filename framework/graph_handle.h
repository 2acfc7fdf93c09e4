// Owns one kit image (such as a captured screen) and deletes it when
// released. The kit never hands out 0 as an image, and takes -1 (none) as a
// harmless no-op, so the handle is deleted whenever it is not 0; 0 is what an
// empty or moved-from GraphHandle holds.
#pragma once

namespace Vamt {

class GraphHandle {
 public:
  GraphHandle() = default;
  explicit GraphHandle(int handle) : handle_(handle) {}
  ~GraphHandle() { Reset(); }

  GraphHandle(const GraphHandle&) = delete;
  GraphHandle& operator=(const GraphHandle&) = delete;
  GraphHandle(GraphHandle&& other) noexcept : handle_(other.Release()) {}
  GraphHandle& operator=(GraphHandle&& other) noexcept {
    if (this != &other) Reset(other.Release());
    return *this;
  }

  int Get() const { return handle_; }
  // Deletes the image held so far and takes `handle`.
  void Reset(int handle = 0);
  // Gives the image up without deleting it.
  int Release() {
    const int handle = handle_;
    handle_ = 0;
    return handle;
  }

 private:
  int handle_ = 0;
};

}  // namespace Vamt
