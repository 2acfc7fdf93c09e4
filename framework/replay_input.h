// Input rebuilt from a log: frame by frame the same state and prevState as
// the recording input had, for the logged buttons. After its construction it
// never reads the kit.
#pragma once

#include "framework/input.h"

namespace Vamt {

class ReplayInput : public Input {
 public:
  ReplayInput(int32_t padType, int32_t buttonCount);

 protected:
  void Poll() override;
};

}  // namespace Vamt
