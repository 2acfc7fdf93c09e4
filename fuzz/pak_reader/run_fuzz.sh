#!/usr/bin/env bash
# Fuzzes the archive reader with libFuzzer for a bounded number of executions.
#   fuzz/pak_reader/run_fuzz.sh [runs]     (default 1000000)
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
# shellcheck disable=SC2046  # pkg-config's flags are meant to split
exec "$root/fuzz/run_libfuzzer.sh" pak_reader "${1:-1000000}" "$root"/archive/*.cpp \
  "$root"/kit/{code_page,file_access,file_time,log,utf16}.cpp "$root"/kit/plain_*.cpp \
  $(pkg-config --cflags --libs sdl2)
