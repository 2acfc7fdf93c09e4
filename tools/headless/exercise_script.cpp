#include "tools/headless/exercise_script.h"

namespace {

constexpr int32_t kAirFlow = 4;
constexpr int kMegaCrushes = 2;  // a third would leave one, a fourth self-destructs

}  // namespace

std::string ExerciseScript(int32_t mode, int64_t frames) {
  std::string lines;
  int64_t count = 0;
  auto add = [&lines, &count](const char* line, int times) {
    for (int i = 0; i < times; ++i) lines += std::string(line) + "\n";
    count += times;
  };
  for (int round = 0; count < frames; ++round) {
    add("R", 20);
    add("RZ", 3);
    add("-", 10);
    add("L", 15);
    add("Z", 2);
    add("-", 62);
    if (mode == kAirFlow && round < kMegaCrushes) {
      // "13213Z", a mega crush: a pattern is read from the newest frame back,
      // so its Z is pressed first and its first direction last, with Z again.
      for (const char* step : {"Z", "-", "DR", "DL", "D", "DR", "DLZ", "-"}) add(step, 1);
      add("-", 70);
    }
  }
  if (mode == kAirFlow) {
    // "139713Z": rising, which ends the run
    for (const char* step : {"Z", "-", "DR", "DL", "UL", "UR", "DR", "DLZ", "-"}) add(step, 1);
  }
  add("U", 5);
  return lines;
}
