// The kit's own state between the public functions and the back end.
#pragma once

#include "kit/backend.h"

namespace kit::detail {

// The back end, or nullptr once EndPlatform ran (every device call is then a
// harmless no-op that reports -1).
Backend* Live();
ScreenSettings& Settings();

}  // namespace kit::detail
