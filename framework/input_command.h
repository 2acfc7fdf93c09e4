// A command pattern: numeric-keypad directions and Z, matched against an
// input's history of button bits (Vamt::Input::MatchCommand).
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace Vamt {

struct InputCommand {
  // One mask per character of `pattern`: "1" 3, "2" 1, "3" 5, "4" 2, "6" 4,
  // "7" 10, "8" 8, "9" 12, "Z" 16; any other character -1, which never
  // matches. `window` is in frames.
  InputCommand(std::string_view pattern, int32_t window);

  std::vector<int32_t> masks;
  int32_t window = 0;
};

}  // namespace Vamt
