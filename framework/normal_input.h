// Input read from the kit each update; while `recording`, every change of a
// logged button goes into the log as {frame, button}.
#pragma once

#include "framework/input.h"

namespace Vamt {

class NormalInput : public Input {
 public:
  NormalInput(int32_t padType, int32_t buttonCount, bool recording);

  void Update() override;

  bool recording = false;

 protected:
  void Poll() override;
};

}  // namespace Vamt
