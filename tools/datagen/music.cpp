// The five music pieces. Each is an intro followed by a looped body: the
// intro fades out exactly at the loop point and the body's tails wrap round
// to its own start, so that jumping from the end back to the loop point is
// seamless.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "audio.h"
#include "synth.h"

namespace datagen {
namespace {

// Picks the synthesis branch in RenderNote and the release time in ReleaseOf.
enum class Voice { Lead, Bell, Pluck, Bass, Pad, Arp };
enum class Drum { Kick, Snare, Hat, OpenHat, Clap, Crash };

// Lengths are in beats and become seconds through Song::Seconds only at render time.
struct Note {
  double beat, length;  // in beats
  int midi;
  double velocity;
  Voice voice;
  double pan;  // -1 left .. 1 right
};

struct Hit {
  double beat;
  Drum drum;
  double velocity;
};

// Render turns loop_beat and total_beat into sample frames and needs total_beat above loop_beat,
// since the body length is their difference.
struct Song {
  double bpm;
  int beats_per_bar = 4;
  double loop_beat;   // where the loop body starts
  double total_beat;  // end of the file
  std::vector<Note> notes;
  std::vector<Hit> hits;

  // At 160 BPM one beat lasts 0.375 s, so beat 16 is 6 s.
  double Seconds(double beat) const { return beat * 60.0 / bpm; }
};

// --- note and chord names ---------------------------------------------------

int PitchClass(char letter) {
  // Semitones above C for A to G, indexed by the upper-cased letter minus 'A'; only the letters A
  // to G index inside the table.
  static const int classes[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  return classes[std::toupper(letter) - 'A'];
}

// "C#5", "Bb4", "G3" -> MIDI number.
int ParseNote(const std::string& s) {
  // Adds the sharp or flat to the class, then twelve per octave: "C#5" gives 12 × 6 + 1 = 73 and
  // "A4" gives 60 + 9 = 69.
  int pc = PitchClass(s[0]);
  std::size_t i = 1;
  if (i < s.size() && s[i] == '#') ++pc, ++i;
  else if (i < s.size() && s[i] == 'b') --pc, ++i;
  // std::stoi throws when no octave digits follow.
  return 12 * (std::stoi(s.substr(i)) + 1) + pc;
}

struct Chord {
  int root;  // pitch class
  std::vector<int> intervals;
};

// "Am", "F", "Gmaj7", "Em7", "B7", "Dsus4".
Chord ParseChord(const std::string& s) {
  Chord c{PitchClass(s[0]), {}};
  std::size_t i = 1;
  if (i < s.size() && s[i] == '#') ++c.root, ++i;
  else if (i < s.size() && s[i] == 'b') --c.root, ++i;
  // The root is reduced to 0..11, so "Cb" becomes 11.
  c.root = (c.root + 12) % 12;
  const std::string q = s.substr(i);
  // Intervals are semitones above the root; an unknown suffix throws, and main reports the
  // message.
  if (q == "") c.intervals = {0, 4, 7};
  else if (q == "m") c.intervals = {0, 3, 7};
  else if (q == "7") c.intervals = {0, 4, 7, 10};
  else if (q == "m7") c.intervals = {0, 3, 7, 10};
  else if (q == "maj7") c.intervals = {0, 4, 7, 11};
  else if (q == "sus4") c.intervals = {0, 5, 7};
  else throw std::runtime_error("unknown chord " + s);
  return c;
}

std::vector<Chord> ParseChords(const std::string& s) {
  std::istringstream in(s);
  std::vector<Chord> chords;
  for (std::string tok; in >> tok;) chords.push_back(ParseChord(tok));
  return chords;
}

// Chord tone k (0 = root) placed at or above `floor`.
int ChordTone(const Chord& c, int k, int floor) {
  const int n = static_cast<int>(c.intervals.size());
  const int octave = k / n;
  int note = c.root + c.intervals[k % n] + 12 * octave;
  while (note < floor) note += 12;
  return note;
}

// --- writing parts ----------------------------------------------------------

// A melody in eighth notes from `bar`: note names, "-" holds, "." rests, "|" ignored.
void Melody(Song& s, Voice v, int bar, double step, const std::string& text, double velocity, double pan,
            bool echo) {
  std::string spaced = text;
  // Bar lines become spaces so they only separate tokens.
  std::replace(spaced.begin(), spaced.end(), '|', ' ');
  std::istringstream in(spaced);
  std::vector<std::string> tokens;
  for (std::string t; in >> t;) tokens.push_back(t);
  double beat = bar * s.beats_per_bar;
  // Every token, holds and rests included, advances the beat by one step.
  for (std::size_t i = 0; i < tokens.size(); ++i, beat += step) {
    if (tokens[i] == "-" || tokens[i] == ".") continue;
    double length = step;
    // Following holds lengthen the note: "F5 - E5" with step 0.5 gives F5 one beat.
    for (std::size_t j = i + 1; j < tokens.size() && tokens[j] == "-"; ++j) length += step;
    const int midi = ParseNote(tokens[i]);
    // Sounded for 92% of its span, so repeated notes stay apart.
    s.notes.push_back({beat, length * 0.92, midi, velocity, v, pan});
    // The echo comes three quarters of a beat later at 35% velocity and 80% length, panned to -pan
    // - 0.5: a lead at 0.1 echoes at -0.6.
    if (echo) s.notes.push_back({beat + 0.75, length * 0.8, midi, velocity * 0.35, v, -pan - 0.5});
  }
}

// One chord a bar from `bar` on, its first three chord tones at or above floor, so sevenths are
// left out; they sit left, right and centre and stop 0.1 beat before the next bar.
void Pad(Song& s, const std::vector<Chord>& chords, int bar, double velocity, int floor = 55) {
  for (std::size_t i = 0; i < chords.size(); ++i) {
    const double beat = (bar + i) * s.beats_per_bar;
    for (int k = 0; k < 3; ++k) {
      s.notes.push_back({beat, s.beats_per_bar - 0.1, ChordTone(chords[i], k, floor), velocity, Voice::Pad,
                         k == 0 ? -0.4 : (k == 1 ? 0.4 : 0.0)});
    }
  }
}

enum class BassStyle { Roots, Eighths, Octaves, Long };

void Bass(Song& s, const std::vector<Chord>& chords, int bar, BassStyle style, double velocity) {
  for (std::size_t i = 0; i < chords.size(); ++i) {
    const double beat = (bar + i) * s.beats_per_bar;
    // Root at or above MIDI 36; the Roots style plays chord tone 2, the fifth for every shown
    // chord quality, on the third beat instead.
    const int root = ChordTone(chords[i], 0, 36);
    switch (style) {
      case BassStyle::Roots:
        for (int b = 0; b < s.beats_per_bar; ++b) {
          s.notes.push_back({beat + b, 0.8, b == 2 ? ChordTone(chords[i], 2, 36) : root, velocity, Voice::Bass, 0});
        }
        break;
      case BassStyle::Eighths:
        for (int e = 0; e < s.beats_per_bar * 2; ++e) {
          s.notes.push_back({beat + e * 0.5, 0.4, root, velocity * (e % 2 ? 0.8 : 1.0), Voice::Bass, 0});
        }
        break;
      case BassStyle::Octaves:
        for (int e = 0; e < s.beats_per_bar * 2; ++e) {
          s.notes.push_back({beat + e * 0.5, 0.4, root + (e % 2 ? 12 : 0), velocity, Voice::Bass, 0});
        }
        break;
      case BassStyle::Long:
        // One long root, then its octave above on the fourth beat at 80% velocity.
        s.notes.push_back({beat, 2.8, root, velocity, Voice::Bass, 0});
        s.notes.push_back({beat + 3, 0.9, root + 12, velocity * 0.8, Voice::Bass, 0});
        break;
    }
  }
}

// Broken chords, `per_beat` notes a beat, up and down over two octaves.
void Arpeggio(Song& s, const std::vector<Chord>& chords, int bar, int per_beat, Voice v, double velocity,
              int floor) {
  // Chord-tone indices rising then falling; k % 8 repeats them, so four notes a beat run through
  // the pattern twice a bar.
  static const int order[8] = {0, 1, 2, 3, 4, 3, 2, 1};
  for (std::size_t i = 0; i < chords.size(); ++i) {
    const double beat = (bar + i) * s.beats_per_bar;
    const int steps = s.beats_per_bar * per_beat;
    for (int k = 0; k < steps; ++k) {
      const double pan = (k % 2) ? 0.35 : -0.35;
      // Each note lasts 90% of its step; notes on the beat are a third louder than those between.
      s.notes.push_back({beat + double(k) / per_beat, 0.9 / per_beat, ChordTone(chords[i], order[k % 8], floor),
                         velocity * (k % per_beat == 0 ? 1.0 : 0.75), v, pan});
    }
  }
}

enum class Groove { Rock, FourFloor, HalfTime, Soft };

// Eight eighths a bar; with fill_at_end the second half of the last bar becomes a snare roll.
void Drums(Song& s, int bar, int bars, Groove g, double velocity, bool fill_at_end) {
  for (int b = bar; b < bar + bars; ++b) {
    const double beat = b * s.beats_per_bar;
    const bool last = fill_at_end && b == bar + bars - 1;
    for (int e = 0; e < 8; ++e) {
      const double t = beat + e * 0.5;
      if (last && e >= 4) {
        // Pairs of snares an eighth and a sixteenth apart, swelling from 0.6 to 0.9 and from 0.55
        // to 0.85 of velocity.
        s.hits.push_back({t, Drum::Snare, velocity * (0.6 + 0.1 * (e - 4))});
        s.hits.push_back({t + 0.25, Drum::Snare, velocity * (0.55 + 0.1 * (e - 4))});
        continue;
      }
      switch (g) {
        case Groove::Rock:
          // Kick on beat 1, the off-beat after beat 2 and beat 3; snare on 2 and 4.
          if (e == 0 || e == 3 || e == 4) s.hits.push_back({t, Drum::Kick, velocity});
          if (e == 2 || e == 6) s.hits.push_back({t, Drum::Snare, velocity});
          s.hits.push_back({t, Drum::Hat, velocity * (e % 2 ? 0.5 : 0.8)});
          break;
        case Groove::FourFloor:
          // Kick on every beat, clap on 2 and 4, closed and open hats alternating, each eighth
          // followed by a soft sixteenth hat.
          if (e % 2 == 0) s.hits.push_back({t, Drum::Kick, velocity});
          if (e == 2 || e == 6) s.hits.push_back({t, Drum::Clap, velocity * 0.9});
          s.hits.push_back({t, e % 2 ? Drum::OpenHat : Drum::Hat, velocity * (e % 2 ? 0.5 : 0.6)});
          s.hits.push_back({t + 0.25, Drum::Hat, velocity * 0.35});
          break;
        case Groove::HalfTime:
          if (e == 0 || e == 5) s.hits.push_back({t, Drum::Kick, velocity});
          if (e == 4) s.hits.push_back({t, Drum::Snare, velocity});
          s.hits.push_back({t, Drum::Hat, velocity * (e % 2 ? 0.4 : 0.6)});
          break;
        case Groove::Soft:
          if (e == 0 || e == 4) s.hits.push_back({t, Drum::Kick, velocity * 0.8});
          if (e == 2 || e == 6) s.hits.push_back({t, Drum::Clap, velocity * 0.5});
          if (e % 2 == 1) s.hits.push_back({t, Drum::Hat, velocity * 0.4});
          break;
      }
    }
  }
}

// --- rendering ----------------------------------------------------------------

double ReleaseOf(Voice v) {
  // Seconds of tail that RenderNote adds after the gate.
  switch (v) {
    case Voice::Pad: return 0.35;
    case Voice::Bell: return 0.9;
    case Voice::Pluck: return 0.25;
    case Voice::Arp: return 0.12;
    default: return 0.08;
  }
}

// One note, mono, into `out` (its length: gate + release).
std::vector<float> RenderNote(const Note& n, double gate, std::uint32_t seed) {
  const double release = ReleaseOf(n.voice);
  // The buffer holds gate plus release: a lead gated 0.5 s gets about 0.58 × 44100 frames.
  const std::size_t frames = static_cast<std::size_t>((gate + release) * kSampleRate) + 1;
  std::vector<float> out(frames);
  const double f = MidiToHz(n.midi), dt = f / kSampleRate;
  // Oscillator phases in cycles; the pad starts its three at different points.
  double p1 = 0, p2 = 0.37, p3 = 0.71;
  LowPass lp, lp2;
  Noise noise(seed);
  for (std::size_t i = 0; i < frames; ++i) {
    const double t = double(i) / kSampleRate;
    double v = 0;
    switch (n.voice) {
      case Voice::Lead: {
        // Vibrato of 0.4% at 5.5 Hz, absent for the first 0.15 s and at full depth 0.25 s later.
        const double vib = 1.0 + 0.004 * std::sin(2 * M_PI * 5.5 * t) * std::min(1.0, std::max(0.0, t - 0.15) * 4);
        const double osc = 0.5 * Saw(p1, dt * vib) + 0.35 * Square(p2, dt * 1.003 * vib, 0.5);
        p1 = std::fmod(p1 + dt * vib, 1.0);
        p2 = std::fmod(p2 + dt * 1.003 * vib, 1.0);
        // The cutoff starts at 5000 Hz and sinks toward 1200 Hz.
        v = lp.Process(osc, 1200 + 3800 * std::exp(-t * 6)) * Adsr(t, gate, 0.01, 0.2, 0.75, release);
        break;
      }
      case Voice::Bell: {
        // Phase modulation by a partial at 3.5 times the pitch whose depth dies away, on a tone
        // that decays by itself.
        const double mod = 1.8 * std::exp(-t * 5) * Sine(std::fmod(3.5 * f * t, 1.0));
        v = std::sin(2 * M_PI * f * t + mod) * std::exp(-t * 2.2) * Adsr(t, gate, 0.003, 0.05, 1.0, release);
        break;
      }
      case Voice::Pluck: {
        const double osc = Square(p1, dt, 0.3);
        p1 = std::fmod(p1 + dt, 1.0);
        v = lp.Process(osc, 600 + 4000 * std::exp(-t * 14)) * std::exp(-t * 7) * Adsr(t, gate, 0.002, 0.0, 1.0, release);
        break;
      }
      case Voice::Arp: {
        const double osc = Square(p1, dt, 0.5);
        p1 = std::fmod(p1 + dt, 1.0);
        v = lp.Process(osc, 2800) * std::exp(-t * 10) * Adsr(t, gate, 0.002, 0.0, 1.0, release);
        break;
      }
      case Voice::Bass: {
        const double osc = 0.7 * Triangle(p1) + 0.45 * Square(p1, dt, 0.5);
        p1 = std::fmod(p1 + dt, 1.0);
        v = lp.Process(osc, 500 + 900 * std::exp(-t * 12)) * 1.4 * Adsr(t, gate, 0.004, 0.15, 0.7, release);
        break;
      }
      case Voice::Pad: {
        // Two saws detuned 0.4% either way plus one an octave below, then two low-passes in
        // series.
        const double osc = Saw(p1, dt * 0.996) + Saw(p2, dt * 1.004) + 0.6 * Saw(p3, dt * 0.5);
        p1 = std::fmod(p1 + dt * 0.996, 1.0);
        p2 = std::fmod(p2 + dt * 1.004, 1.0);
        p3 = std::fmod(p3 + dt * 0.5, 1.0);
        v = lp2.Process(lp.Process(osc, 1400), 1400) * 0.35 * Adsr(t, gate, 0.25, 0.4, 0.8, release);
        break;
      }
    }
    (void)noise;
    out[i] = static_cast<float>(v * n.velocity);
  }
  return out;
}

std::vector<float> RenderHit(const Hit& h, std::uint32_t seed) {
  // Crash 1.2 s, open hat 0.25 s, the rest 0.4 s.
  const double length = h.drum == Drum::Crash ? 1.2 : (h.drum == Drum::OpenHat ? 0.25 : 0.4);
  const std::size_t frames = static_cast<std::size_t>(length * kSampleRate);
  std::vector<float> out(frames);
  Noise noise(seed);
  LowPass lp, lp2;
  double phase = 0;
  for (std::size_t i = 0; i < frames; ++i) {
    const double t = double(i) / kSampleRate;
    const double w = noise.Next();
    double v = 0;
    switch (h.drum) {
      case Drum::Kick: {
        // Pitch slides from 158 Hz to 48 Hz; accumulating the phase keeps the slide continuous,
        // and a short noise click marks the attack.
        const double f = 48 + 110 * std::exp(-t * 28);
        phase += f / kSampleRate;
        v = std::sin(2 * M_PI * phase) * std::exp(-t * 7) * 1.3 + w * 0.3 * std::exp(-t * 300);
        break;
      }
      case Drum::Snare: {
        phase += 190.0 / kSampleRate;
        // Noise minus its low-passed part leaves the high band.
        const double hp = w - lp.Process(w, 1500);
        v = hp * 0.7 * std::exp(-t * 16) + std::sin(2 * M_PI * phase) * 0.5 * std::exp(-t * 30);
        break;
      }
      case Drum::Clap: {
        // Three sharp bursts 11 ms apart during the first 33 ms, over a slower tail.
        const double bursts = std::exp(-std::fmod(t, 0.011) * 300) * (t < 0.033 ? 1 : 0) + std::exp(-t * 14) * 0.6;
        v = (w - lp.Process(w, 1000)) * bursts * 0.8;
        break;
      }
      case Drum::Hat:
        v = (w - lp.Process(w, 7000)) * std::exp(-t * 70) * 0.6;
        break;
      case Drum::OpenHat:
        v = (w - lp.Process(w, 7000)) * std::exp(-t * 14) * 0.4;
        break;
      case Drum::Crash:
        v = (w - lp.Process(w, 4000)) * std::exp(-t * 3) * 0.5;
        break;
    }
    out[i] = static_cast<float>(v * h.velocity);
  }
  return out;
}

double PanOf(Drum d) {
  switch (d) {
    case Drum::Hat: return 0.3;
    case Drum::OpenHat: return 0.35;
    case Drum::Crash: return -0.3;
    default: return 0;
  }
}

StereoBuffer Render(const Song& s) {
  // For Main: loop 16 beats at 160 BPM is 264600 frames, total 48 beats 793800, so the body is
  // 529200.
  const std::size_t loop = static_cast<std::size_t>(std::llround(s.Seconds(s.loop_beat) * kSampleRate));
  const std::size_t total = static_cast<std::size_t>(std::llround(s.Seconds(s.total_beat) * kSampleRate));
  const std::size_t body = total - loop;
  // The intro buffer has 2 s of room past the loop point; the mix below reads it only up to that
  // point.
  StereoBuffer intro(loop + kSampleRate * 2), loop_part(total);
  // Intro sounds go to their own buffer (cut at the loop point); body sounds
  // wrap round the body so that its end leads into its start.
  auto add = [&](double beat, const std::vector<float>& mono, double pan) {
    const std::size_t at = static_cast<std::size_t>(std::llround(s.Seconds(beat) * kSampleRate));
    // Constant-power pan: pan 0 gives 0.707 on both sides, pan 1 gives 0 left and 1 right.
    const float gl = static_cast<float>(std::sqrt(0.5 * (1 - std::clamp(pan, -1.0, 1.0))));
    const float gr = static_cast<float>(std::sqrt(0.5 * (1 + std::clamp(pan, -1.0, 1.0))));
    for (std::size_t i = 0; i < mono.size(); ++i) {
      // A sound that starts before the loop point stays whole in the intro buffer; one that starts
      // at or after it is folded into the body.
      if (at < loop) {
        if (at + i >= intro.frames()) break;
        intro.left[at + i] += gl * mono[i];
        intro.right[at + i] += gr * mono[i];
      } else {
        // Frames past the end wrap onto the body start: in Main, frame 800000 lands at 264600 +
        // 6200.
        const std::size_t k = loop + (at - loop + i) % body;
        loop_part.left[k] += gl * mono[i];
        loop_part.right[k] += gr * mono[i];
      }
    }
  };
  std::uint32_t seed = 1;
  for (const auto& n : s.notes) add(n.beat, RenderNote(n, s.Seconds(n.length), seed++), n.pan);
  // Hit seeds are multiplied by an odd constant, wrapping in 32 bits, so neighbouring hits get
  // widely spread seeds.
  for (const auto& h : s.hits) add(h.beat, RenderHit(h, seed++ * 2654435761u), PanOf(h.drum));

  StereoBuffer out(total);
  const std::size_t fade = kSampleRate / 100;
  for (std::size_t i = 0; i < total; ++i) {
    double l = loop_part.left[i], r = loop_part.right[i];
    if (i < loop) {
      // The intro fades over the 441 frames (10 ms) before the loop point: g is 1 at loop - 441
      // and 1/441 at loop - 1, so none of the intro sounds at the jump back.
      const double g = i + fade >= loop ? double(loop - i) / fade : 1.0;
      l += g * intro.left[i];
      r += g * intro.right[i];
    }
    out.left[i] = static_cast<float>(l);
    out.right[i] = static_cast<float>(r);
  }
  // Gentle saturation, then a fixed headroom below the loudest sample.
  float peak = 1e-6f;
  for (std::size_t i = 0; i < total; ++i) {
    // tanh(0.6 x) rounds off peaks instead of cutting them.
    out.left[i] = static_cast<float>(std::tanh(out.left[i] * 0.6));
    out.right[i] = static_cast<float>(std::tanh(out.right[i] * 0.6));
    peak = std::max({peak, std::fabs(out.left[i]), std::fabs(out.right[i])});
  }
  // Scales the loudest sample to 0.85.
  const float gain = 0.85f / peak;
  for (std::size_t i = 0; i < total; ++i) {
    out.left[i] *= gain;
    out.right[i] *= gain;
  }
  return out;
}

// --- the pieces -------------------------------------------------------------

// Title: F major, calm and bright. 2-bar intro = 3.648 s at 131.58 BPM.
Song Title() {
  // 8 beats in 3.648 s give 8 × 60 / 3.648 ≈ 131.58 BPM; the body is the 8 bars from beat 8 to 40.
  Song s{8 * 60.0 / 3.648, 4, 8, 40, {}, {}};
  const auto intro = ParseChords("F C");
  const auto body = ParseChords("F C Dm Bb F C Bb C");
  Pad(s, intro, 0, 0.6);
  Arpeggio(s, intro, 0, 2, Voice::Bell, 0.35, 65);
  Pad(s, body, 2, 0.5);
  Bass(s, body, 2, BassStyle::Roots, 0.7);
  Arpeggio(s, body, 2, 2, Voice::Bell, 0.18, 65);
  Drums(s, 2, 8, Groove::Soft, 0.55, false);
  Melody(s, Voice::Lead, 2, 0.5,
         "C5 - A4 C5 F5 - E5 - | G5 - E5 - C5 - - . | D5 - F5 - A5 - G5 F5 | F5 - D5 - - - . . |"
         "C5 - A4 C5 F5 - G5 - | A5 - G5 - E5 - C5 - | D5 - F5 - Bb5 - A5 G5 | G5 - - - E5 - C5 .",
         0.5, 0.1, true);
  return s;
}

// Main: A minor, driving. 4-bar intro = 6 s at 160 BPM.
Song Main() {
  Song s{160, 4, 16, 48, {}, {}};
  const auto intro = ParseChords("Am Am F G");
  const auto body = ParseChords("Am F C G Am F G E");
  Bass(s, intro, 0, BassStyle::Eighths, 0.8);
  Drums(s, 0, 2, Groove::HalfTime, 0.7, false);
  Drums(s, 2, 2, Groove::Rock, 0.8, true);
  Pad(s, ParseChords("F G"), 2, 0.45);
  Arpeggio(s, intro, 0, 4, Voice::Pluck, 0.22, 57);
  // This crash sits exactly on the loop beat, so it goes to the body and sounds at each jump back.
  s.hits.push_back({16, Drum::Crash, 0.7});
  Pad(s, body, 4, 0.4);
  Bass(s, body, 4, BassStyle::Octaves, 0.8);
  Arpeggio(s, body, 4, 4, Voice::Pluck, 0.16, 57);
  Drums(s, 4, 8, Groove::Rock, 0.85, false);
  Melody(s, Voice::Lead, 4, 0.5,
         "E5 - E5 D5 E5 - A5 - | G5 - F5 - E5 - C5 - | D5 - E5 - G5 - E5 D5 | D5 - - - B4 - G4 - |"
         "E5 - E5 D5 E5 - A5 - | C6 - B5 - A5 - F5 - | G5 - A5 - B5 - D6 - | B5 - - - G#5 - E5 -",
         0.55, 0.05, true);
  return s;
}

// Formula: E minor, fast. 8-bar intro = 11.294 s at 170 BPM.
Song ArrangeA() {
  // 32 beats at 170 BPM make the 11.294 s intro before the 8-bar body from beat 32 to 64.
  Song s{170, 4, 32, 64, {}, {}};
  const auto prog = ParseChords("Em C D Bm Em C D B");
  Arpeggio(s, prog, 0, 4, Voice::Arp, 0.28, 64);
  Pad(s, prog, 0, 0.35);
  Drums(s, 4, 4, Groove::FourFloor, 0.75, true);
  Bass(s, ParseChords("Em C D B"), 4, BassStyle::Octaves, 0.75);
  s.hits.push_back({32, Drum::Crash, 0.7});
  const auto body = ParseChords("Em C D B Em C D B");
  Arpeggio(s, body, 8, 4, Voice::Arp, 0.2, 64);
  Pad(s, body, 8, 0.3);
  Bass(s, body, 8, BassStyle::Octaves, 0.8);
  Drums(s, 8, 8, Groove::FourFloor, 0.85, false);
  Melody(s, Voice::Lead, 8, 0.5,
         "B4 - E5 - G5 - B5 - | A5 - G5 - E5 - G5 - | F#5 - A5 - D6 - C6 B5 | A5 - - - F#5 - D#5 - |"
         "E5 - G5 - B5 - E6 - | D6 - C6 - B5 - G5 - | A5 - B5 - C6 - D6 - | B5 - - - - - . .",
         0.5, -0.05, true);
  return s;
}

// Fate: D minor, solemn; loops from its start (8 bars at 140 BPM).
Song ArrangeB() {
  // Loop point 0: there is no intro, every sound goes to the body and the last bar's tails wrap
  // onto the first.
  Song s{140, 4, 0, 32, {}, {}};
  const auto prog = ParseChords("Dm Bb C A Dm Bb Gm A");
  Pad(s, prog, 0, 0.5, 53);
  Bass(s, prog, 0, BassStyle::Long, 0.85);
  Arpeggio(s, prog, 0, 2, Voice::Bell, 0.2, 62);
  Drums(s, 0, 8, Groove::HalfTime, 0.75, false);
  Melody(s, Voice::Lead, 0, 0.5,
         "D5 - - - F5 - A5 - | Bb5 - - - A5 - F5 - | G5 - - - E5 - C5 - | E5 - - - C#5 - A4 - |"
         "D5 - F5 - A5 - D6 - | D6 - C6 - Bb5 - F5 - | G5 - A5 - Bb5 - D6 - | C#6 - - - - - . .",
         0.5, 0.1, true);
  return s;
}

// AirFlow: G major, airy, building up over a 12-bar intro = 21.37 s.
Song ArrangeC() {
  // 48 beats in 21.37 s ≈ 134.8 BPM; 12 bars of intro, then a 4-bar body from beat 48 to 64.
  Song s{48 * 60.0 / 21.37, 4, 48, 64, {}, {}};
  const auto prog = ParseChords("Gmaj7 Em7 Cmaj7 D");
  for (int bar = 0; bar < 16; bar += 4) Pad(s, prog, bar, 0.45);
  for (int bar = 0; bar < 4; bar += 4) Arpeggio(s, prog, bar, 1, Voice::Bell, 0.3, 67);
  for (int bar = 4; bar < 16; bar += 4) {
    Arpeggio(s, prog, bar, 2, Voice::Bell, 0.25, 67);
    // Long bass in bars 4 to 7, the Roots pattern from bar 8 on.
    Bass(s, prog, bar, bar < 8 ? BassStyle::Long : BassStyle::Roots, 0.75);
  }
  Arpeggio(s, prog, 8, 4, Voice::Pluck, 0.14, 55);
  Drums(s, 8, 4, Groove::Soft, 0.7, true);
  Melody(s, Voice::Bell, 8, 0.5,
         "B5 - - - A5 - G5 - | G5 - - - F#5 - E5 - | E5 - - - D5 - E5 - | F#5 - - - - - . .", 0.45, 0.2, true);
  s.hits.push_back({48, Drum::Crash, 0.6});
  Arpeggio(s, prog, 12, 4, Voice::Pluck, 0.12, 55);
  Drums(s, 12, 4, Groove::Rock, 0.75, false);
  Melody(s, Voice::Lead, 12, 0.5,
         "D5 - G5 - B5 - A5 G5 | A5 - - - G5 - E5 - | E5 - G5 - C6 - B5 A5 | A5 - - - F#5 - D5 -", 0.5, 0.05,
         true);
  return s;
}

}  // namespace

void WriteMusic(const std::filesystem::path& folder) {
  // Three pieces go out as Ogg Vorbis, each with its own serial, and two as stereo WAV.
  WriteOgg(Render(Title()), folder / "bgm_title.ogg", 1001);
  WriteOgg(Render(Main()), folder / "bgm_main.ogg", 1002);
  WriteOgg(Render(ArrangeA()), folder / "bgm_arrangeA.ogg", 1003);
  WriteWav(Render(ArrangeB()), folder / "bgm_arrangeB.wav", 2);
  WriteWav(Render(ArrangeC()), folder / "bgm_arrangeC.wav", 2);
}

}  // namespace datagen
