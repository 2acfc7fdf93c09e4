#!/usr/bin/env bash
# Fuzzes the sound check with libFuzzer for a bounded number of executions.
#   fuzz/sound_check/run_fuzz.sh [runs]     (default 1000000)
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
sound="$root/kit/sdl/sound"
# shellcheck disable=SC2046  # pkg-config's flags are meant to split
exec "$root/fuzz/run_libfuzzer.sh" sound_check "${1:-1000000}" "$sound/sound_decode.cpp" \
  "$sound/source_frames.cpp" "$sound/stream_decoder.cpp" "$sound/rate_change.cpp" "$sound/sound_source.cpp" \
  "$sound/wave_source.cpp" "$sound/vorbis_source.cpp" "$sound/vorbis_setup_check.cpp" "$sound/mp3_source.cpp" \
  "$sound/mpeg_frame_chain.cpp" \
  $(pkg-config --cflags --libs sdl2 vorbisfile ogg libmpg123 sndfile)
