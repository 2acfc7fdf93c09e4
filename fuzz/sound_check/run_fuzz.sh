#!/usr/bin/env bash
# Fuzzes the sound check with libFuzzer for a bounded number of executions.
#   fuzz/sound_check/run_fuzz.sh [runs]     (default 1000000)
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
# shellcheck disable=SC2046  # pkg-config's flags are meant to split
exec "$root/fuzz/run_libfuzzer.sh" sound_check "${1:-1000000}" "$root/kit/sdl/sound/sound_decode.cpp" \
  "$root/kit/sdl/sound/rate_change.cpp" "$root/kit/sdl/sound/sound_source.cpp" "$root/kit/sdl/sound/wave_source.cpp" "$root/kit/sdl/sound/vorbis_source.cpp" \
  "$root/kit/sdl/sound/mp3_source.cpp" $(pkg-config --cflags --libs sdl2 vorbisfile libmpg123 sndfile)
