#!/usr/bin/env bash
# Builds the property reader's fuzz target with libFuzzer, AddressSanitizer
# and UndefinedBehaviorSanitizer (Debian's clang) and runs it for a bounded
# number of executions on a scratch copy of the committed corpus. The reader
# goes through the kit's file layer, so the game's core library is built
# with clang first, in the scratch folder.
#   fuzz/property_reader/run_fuzz.sh [runs]     (default 1000000)
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
runs="${1:-1000000}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

flags="-fsanitize=address,undefined -fno-sanitize-recover=undefined"
cmake -S "$root" -B "$work/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link $flags" \
  -DTAVRINEK_BUILD_TESTS=OFF -DTAVRINEK_BUILD_BENCH=OFF -DTAVRINEK_BUILD_DATAGEN=OFF >/dev/null
cmake --build "$work/build" --target tavrinek_core -j4

clang++ -std=c++20 -O1 -g -fsanitize=fuzzer $flags -I"$root" \
  $(pkg-config --cflags sdl2 SDL2_image SDL2_mixer SDL2_ttf) \
  -o "$work/property_reader_fuzz" "$root/fuzz/property_reader/property_reader_fuzz.cpp" \
  "$work/build/libtavrinek_core.a" $(pkg-config --libs sdl2 SDL2_image SDL2_mixer SDL2_ttf)

mkdir "$work/corpus"
cp "$root"/fuzz/property_reader/corpus/* "$work/corpus/"
cd "$work"
./property_reader_fuzz -runs="$runs" -max_len=8192 -rss_limit_mb=2048 -print_final_stats=1 corpus
