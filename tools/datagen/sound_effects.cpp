// The sound effects: short, each with its own character.
#include <algorithm>
#include <cmath>
#include <functional>

#include "audio.h"
#include "synth.h"

namespace datagen {
namespace {

// Renders `seconds` of a mono voice given as a function of time, normalised
// to a fixed peak, with a 3 ms fade at both ends so that nothing clicks.
StereoBuffer Effect(double seconds, double peak, const std::function<double(double)>& voice) {
  const std::size_t frames = static_cast<std::size_t>(seconds * kSampleRate);
  StereoBuffer out(frames);
  double max = 1e-9;
  for (std::size_t i = 0; i < frames; ++i) {
    const double v = voice(double(i) / kSampleRate);
    out.left[i] = static_cast<float>(v);
    max = std::max(max, std::fabs(v));
  }
  const std::size_t fade = kSampleRate * 3 / 1000;
  for (std::size_t i = 0; i < frames; ++i) {
    double g = peak / max;
    if (i < fade) g *= double(i) / fade;
    if (i + fade > frames) g *= double(frames - i) / fade;
    out.left[i] = out.right[i] = static_cast<float>(out.left[i] * g);
  }
  return out;
}

// A phase accumulator for swept tones.
struct Sweep {
  double phase = 0;
  double Step(double hz) {
    phase = std::fmod(phase + hz / kSampleRate, 1.0);
    return phase;
  }
};

StereoBuffer Landing() {  // soft thump of feet on a deck
  Sweep s;
  Noise n(11);
  LowPass lp;
  return Effect(0.12, 0.7, [=](double t) mutable {
    return Sine(s.Step(60 + 140 * std::exp(-t * 45))) * std::exp(-t * 30) +
           lp.Process(n.Next(), 1500) * 0.8 * std::exp(-t * 60);
  });
}

StereoBuffer Front() {  // rising shimmer of the hero's arrival
  Sweep a, b;
  return Effect(0.35, 0.6, [=](double t) mutable {
    const double f = 500 + 1800 * t / 0.35;
    return (0.6 * Sine(a.Step(f)) + 0.4 * Sine(b.Step(f * 1.5))) * std::sin(M_PI * std::min(1.0, t / 0.35)) *
           (1 + 0.5 * std::sin(2 * M_PI * 28 * t));
  });
}

StereoBuffer MegaCrush() {  // a huge boom with a falling roar
  Sweep s;
  Noise n(13);
  LowPass lp, lp2;
  return Effect(1.4, 0.9, [=](double t) mutable {
    const double boom = Sine(s.Step(30 + 90 * std::exp(-t * 6))) * std::exp(-t * 2.5);
    const double roar = lp2.Process(lp.Process(n.Next(), 200 + 3000 * std::exp(-t * 3)), 2500) * std::exp(-t * 1.8);
    return 1.1 * boom + 1.6 * roar;
  });
}

StereoBuffer SelfKill() {  // a buzzing fall
  Sweep s;
  LowPass lp;
  return Effect(0.6, 0.6, [=](double t) mutable {
    const double f = 900 * std::exp(-t * 3.5) * (1 + 0.08 * std::sin(2 * M_PI * 18 * t));
    const double phase = s.Step(f);
    return lp.Process(Square(phase, f / kSampleRate, 0.5), 2500) * (1 - t / 0.6);
  });
}

StereoBuffer CursorMove() {  // a short tick
  Sweep s;
  return Effect(0.045, 0.45, [=](double t) mutable {
    return Square(s.Step(1320), 1320.0 / kSampleRate, 0.5) * std::exp(-t * 60);
  });
}

StereoBuffer Select() {  // two bright notes, up a fifth
  Sweep a, b;
  return Effect(0.28, 0.55, [=](double t) mutable {
    const double f = t < 0.07 ? MidiToHz(88) : MidiToHz(95);
    const double local = t < 0.07 ? t : t - 0.07;
    return (0.7 * Sine(a.Step(f)) + 0.3 * Sine(b.Step(2 * f))) * std::exp(-local * 12);
  });
}

StereoBuffer Hit() {  // a juicy smack
  Sweep s;
  Noise n(17);
  LowPass lp;
  return Effect(0.16, 0.75, [=](double t) mutable {
    const double pop = Sine(s.Step(220 + 500 * std::exp(-t * 40))) * std::exp(-t * 25);
    const double splat = lp.Process(n.Next(), 3500) * std::exp(-t * 35);
    return pop + 0.9 * splat;
  });
}

StereoBuffer Death() {  // the player's loss: a crunch and a sad falling tone
  Sweep s;
  Noise n(19);
  LowPass lp;
  return Effect(0.7, 0.75, [=](double t) mutable {
    const double f = 520 * std::exp(-t * 1.6);
    const double tone = Saw(s.Step(f), f / kSampleRate) * 0.5 * std::exp(-t * 2);
    const double crunch = lp.Process(n.Next(), 1800) * std::exp(-t * 9);
    return tone + 1.2 * crunch;
  });
}

}  // namespace

void WriteSoundEffects(const std::filesystem::path& folder) {
  WriteWav(Landing(), folder / "se_landing.wav", 1);
  WriteWav(Front(), folder / "se_front.wav", 1);
  WriteWav(MegaCrush(), folder / "se_megacrush.wav", 1);
  WriteWav(SelfKill(), folder / "selfkill.wav", 1);
  WriteWav(CursorMove(), folder / "se_over1.wav", 1);
  WriteWav(Select(), folder / "se_select.wav", 1);
  WriteWav(Hit(), folder / "se_hit.wav", 1);
  WriteWav(Death(), folder / "se_death.wav", 1);
}

}  // namespace datagen
