// One font of the kit, shared by everything that draws text with it. The
// kit's font is deleted when the last holder lets go.
#pragma once

namespace Vamt {

class FontControl {
 public:
  // Takes over a kit font handle (-1: none).
  explicit FontControl(int handle = -1) : handle_(handle) {}
  FontControl(const FontControl&) = delete;
  FontControl& operator=(const FontControl&) = delete;
  ~FontControl();

  int GetHandle() const { return handle_; }

 private:
  int handle_;
};

}  // namespace Vamt
