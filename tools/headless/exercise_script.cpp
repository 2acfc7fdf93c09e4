#include "tools/headless/exercise_script.h"

namespace {

constexpr int32_t kAirFlow = 4;
constexpr int kMegaCrushes = 2;  // a third would leave one, a fourth self-destructs

// How the AirFlow player flies (with the shipped air speed): every frame its
// speed eases towards a target, which is a drift to the left and down, the
// downward part growing with the run's frames, plus the air speed along each
// held direction. The position follows the targets' sum, late and smoothed.
constexpr double kAirSpeed = 3;
constexpr double kDriftX = -1.5;
constexpr double kDriftY = 0.5;
constexpr double kDriftGrowth = 0.1;
constexpr int64_t kDriftPeriod = 600;
// The most frames of steering after a round. Near frame 15000 the downward
// drift reaches the air speed; from there on nothing holds the player up.
constexpr int kMostSteeringFrames = 600;

}  // namespace

std::string ExerciseScript(int32_t mode, int64_t frames) {
  const bool airFlow = mode == kAirFlow;
  std::string lines;
  int64_t count = 0;
  // The sums of the AirFlow targets asked for so far: where the player is
  // headed, from where it started.
  double headedX = 0;
  double headedY = 0;
  auto add = [&](const std::string& line, int times) {
    for (int i = 0; i < times; ++i) {
      lines += line + "\n";
      const auto held = [&line](char c) { return line.find(c) != std::string::npos; };
      headedX += kDriftX + (held('R') ? kAirSpeed : held('L') ? -kAirSpeed : 0);
      headedY += kDriftY + static_cast<double>(count / kDriftPeriod) * kDriftGrowth +
                 (held('D') ? kAirSpeed : held('U') ? -kAirSpeed : 0);
      ++count;
    }
  };
  for (int round = 0; count < frames; ++round) {
    add("R", 20);
    add("RZ", 3);
    add("-", 10);
    add("L", 15);
    add("Z", 2);
    add("-", 62);
    if (!airFlow) continue;
    if (round < kMegaCrushes) {
      // "13213Z", a mega crush: a pattern is read from the newest frame back,
      // so its Z is pressed first and its first direction last, with Z again.
      for (const char* step : {"Z", "-", "DR", "DL", "D", "DR", "DLZ", "-"}) add(step, 1);
      add("-", 70);
    }
    // Steering back: right and up until the targets' sums say the player is
    // headed where it started (the drift pulls it left and down). Up with
    // right is the up-right direction; every rising pattern also needs
    // down-left, down-right and up-left, and the mega crush down, so neither
    // can be entered by it.
    for (int i = 0; i < kMostSteeringFrames && (headedX < 0 || headedY > 0); ++i) {
      add(std::string(headedY > 0 ? "U" : "") + (headedX < 0 ? "R" : ""), 1);
    }
  }
  if (airFlow) {
    // "139713Z": rising, which ends the run
    for (const char* step : {"Z", "-", "DR", "DL", "UL", "UR", "DR", "DLZ", "-"}) add(step, 1);
  }
  add("U", 5);
  return lines;
}
