// The headless driver's runs: a new run played with scripted buttons (and
// saved through game over's name entry), or a replay file watched at one of
// the replay speeds, on the recording back end in a working folder that
// holds the game's data.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "kit/recording_backend.h"

struct HeadlessOptions {
  bool watch = false;
  // play
  int32_t mode = 0;
  int32_t level = 0;
  int32_t seed = 0;
  std::string inputFile;   // held buttons, one line per displayed frame
  std::string heroReplay;  // Fate only: the replay that drives the hero
  std::string name = "headless";
  bool save = true;
  // watch
  std::string replay;
  int32_t speed = 0;
  // both
  std::optional<int64_t> maxFrames;
  std::string traceFile;
  std::string dir = ".";
  // A seam for tests (--die-at): the player is marked dead at
  // the end of this tick unless it died before, in play and watch alike.
  std::optional<int64_t> deathAfterTick;
};

struct HeadlessSummary {
  int32_t mode = 0;
  int32_t level = 0;
  int64_t seed = 0;
  int64_t ticks = 0;
  int64_t score = 0;
  int64_t deathTick = 0;
  std::string replay = "-";  // the replay saved (play) or watched (watch)
  std::string traceHash;
  bool ended = false;        // false: stopped at the frame limit
};

// The summary line the program prints.
std::string SummaryLine(const HeadlessSummary& summary);

// Runs the options; nullopt (with the reason in *error) when the run could
// not be made or could not go on: a data set that does not load or that the
// run refuses (the game's own error text), an input file that cannot be
// read, a replay that does not open.
std::optional<HeadlessSummary> RunHeadless(const HeadlessOptions& options, std::string* error);

// The start-up's data loading, on a fresh recording back end, from the
// working folder's data/ (or data.dat), with the score table read; for the
// driver and for tests that run scenes the same way.
kit::test::RecordingBackend& StartHeadlessGame();

// What the title (a new run) or the replay selection (a watched run, or a
// Fate run beside the hero of `replayPath`) leaves in the context before the
// run's scene is made, a new run counted under its mode's play-count key. A
// new run without a hero takes an empty path.
void PrepareRunContext(bool watch, const std::string& replayPath, int32_t mode, int32_t level);

// The held buttons of one script line ("UDLRZX" letters, "-" for none);
// nullopt for any other character.
std::optional<int> ParseHeldButtons(const std::string& line);
