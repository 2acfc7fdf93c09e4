#!/usr/bin/env bash
# Builds the picture check's fuzz target with libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer (Debian's clang) and runs it for a bounded number
# of executions on a scratch copy of the committed corpus.
#   fuzz/picture_check/run_fuzz.sh [runs]     (default 1000000)
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
runs="${1:-1000000}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# shellcheck disable=SC2046  # pkg-config's flags are meant to split
clang++ -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -I"$root" -o "$work/picture_check_fuzz" \
  "$root/fuzz/picture_check/picture_check_fuzz.cpp" "$root/kit/sdl/image_header.cpp" \
  $(pkg-config --cflags --libs sdl2 SDL2_image)

mkdir "$work/corpus"
cp "$root"/fuzz/picture_check/corpus/* "$work/corpus/"
cd "$work"
./picture_check_fuzz -runs="$runs" -max_len=4096 -rss_limit_mb=2048 -print_final_stats=1 corpus
