// The seed of a new run, the same for a plain new run and for a Fate run
// beside a hero: a fresh run seed, with which the kit's generator is seeded
// before anything of the run is made.
#pragma once

#include <cstdint>
#include <optional>

// Draws a fresh run seed (NewRunSeed), seeds the kit's generator with it and
// returns it.
int32_t SeedNewRun();

// For the headless driver and the tests: while set, every new run takes this
// seed instead of a fresh one.
void ForceRunSeed(std::optional<int32_t> seed);
