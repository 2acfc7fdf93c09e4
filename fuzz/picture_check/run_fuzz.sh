#!/usr/bin/env bash
# Fuzzes the picture check with libFuzzer for a bounded number of executions.
#   fuzz/picture_check/run_fuzz.sh [runs]     (default 1000000)
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
# shellcheck disable=SC2046  # pkg-config's flags are meant to split
exec "$root/fuzz/run_libfuzzer.sh" picture_check "${1:-1000000}" "$root/kit/sdl/draw/image_header.cpp" \
  $(pkg-config --cflags --libs sdl2 SDL2_image)
