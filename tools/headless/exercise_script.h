// A button script that exercises a run: moves both ways and attacks in
// rounds, and in AirFlow enters the mega crush twice, steers the player back
// on the screen after each round and ends with a rising pattern. One line per
// frame, as the driver's --input reads it.
#pragma once

#include <cstdint>
#include <string>

// At least `frames` lines of rounds, then the closing lines. An AirFlow
// player stays on the screen for some 13000 frames; later the growing
// downward drift wins.
std::string ExerciseScript(int32_t mode, int64_t frames);
