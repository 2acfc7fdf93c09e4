/*
 * Turns a command pattern string into the per-character direction and button masks that
 * MatchCommand compares against the history.
 */
#include "framework/input_command.h"

namespace Vamt {

namespace {

// The direction masks combine 1 down, 2 left, 4 right and 8 up; for example, '1' is down-left, 1 |
// 2 = 3.
int32_t MaskOf(char c) {
  switch (c) {
    case '1': return 3;   // down-left
    case '2': return 1;   // down
    case '3': return 5;   // down-right
    case '4': return 2;   // left
    case '6': return 4;   // right
    case '7': return 10;  // up-left
    case '8': return 8;   // up
    case '9': return 12;  // up-right
    case 'Z': return 16;
    default: return -1;
  }
}

}  // namespace

InputCommand::InputCommand(std::string_view pattern, int32_t windowFrames) : window(windowFrames) {
  masks.reserve(pattern.size());
  // Masks keep the pattern's order, one per character, unknown characters included.
  for (char c : pattern) masks.push_back(MaskOf(c));
}

}  // namespace Vamt
