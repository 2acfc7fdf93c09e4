// Building blocks of the synthesiser shared by the music and the effects.
#pragma once

#include <cmath>
#include <cstdint>

namespace datagen {

inline double MidiToHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

// Band-limited (polyBLEP) oscillators over a phase in [0, 1).
double PolyBlep(double t, double dt);
double Saw(double phase, double dt);
double Square(double phase, double dt, double width = 0.5);
inline double Sine(double phase) { return std::sin(2 * M_PI * phase); }
inline double Triangle(double phase) { return 1.0 - 4.0 * std::fabs(phase - 0.5); }

// Attack/decay/sustain/release envelope; `gate` is the held time in seconds.
double Adsr(double t, double gate, double attack, double decay, double sustain, double release);

// One-pole low-pass, cutoff in Hz.
class LowPass {
 public:
  double Process(double x, double cutoff_hz);

 private:
  double y_ = 0;
};

// Deterministic white noise in -1..1.
class Noise {
 public:
  explicit Noise(std::uint32_t seed) : state_(seed ? seed : 1) {}
  double Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<double>(state_) / 2147483648.0 - 1.0;
  }

 private:
  std::uint32_t state_;
};

}  // namespace datagen
