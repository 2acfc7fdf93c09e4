/*
 * Implements the band-limited oscillators, the envelope and the low-pass filter; only LowPass
 * keeps state between calls.
 */
#include "synth.h"

#include "audio.h"

namespace datagen {

// Within dt after the wrap, with u = t/dt, it returns 2u - u² - 1, which runs from -1 at the wrap
// to 0; just before the wrap it mirrors this.
double PolyBlep(double t, double dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

double Saw(double phase, double dt) { return 2.0 * phase - 1.0 - PolyBlep(phase, dt); }

double Square(double phase, double dt, double width) {
  double v = phase < width ? 1.0 : -1.0;
  v += PolyBlep(phase, dt);
  v -= PolyBlep(std::fmod(phase + 1.0 - width, 1.0), dt);
  return v;
}

// Released at `gate`, the level falls linearly from held(gate) to 0 over `release` seconds; t < 0
// gives 0.
double Adsr(double t, double gate, double attack, double decay, double sustain, double release) {
  auto held = [&](double u) {
    if (u < attack) return u / attack;
    u -= attack;
    if (u < decay) return 1.0 - (1.0 - sustain) * (u / decay);
    return sustain;
  };
  if (t < 0) return 0;
  if (t < gate) return held(t);
  const double r = t - gate;
  if (r >= release) return 0;
  return held(gate) * (1.0 - r / release);
}

double LowPass::Process(double x, double cutoff_hz) {
  // Each sample moves y_ the fraction a = 1 - exp(-2π·cutoff/rate) of the way towards x.
  const double a = 1.0 - std::exp(-2.0 * M_PI * cutoff_hz / kSampleRate);
  y_ += a * (x - y_);
  return y_;
}

}  // namespace datagen
