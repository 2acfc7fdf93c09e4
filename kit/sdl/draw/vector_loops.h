// The choice between the baseline x86-64 version of a vectorised kernel and
// its AVX2 version, made once per process from what the processor has, and
// a way for tests and benchmarks to ask for the baseline one.
#pragma once

namespace kit::vector_loops {

// Which version of the loops runs: the best this processor has, or the
// baseline x86-64 one (for tests, to check both).
enum class Loops { kBest, kBaseline };

// Whether the processor has AVX2 (asked once).
bool HasAvx2();

// Whether `loops` means the AVX2 version on this processor.
inline bool UseAvx2(Loops loops) { return loops == Loops::kBest && HasAvx2(); }

}  // namespace kit::vector_loops
