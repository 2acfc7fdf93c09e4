#!/usr/bin/env bash
# Builds one fuzz target with libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer (Debian's clang) and runs it for a bounded number
# of executions on a scratch copy of its committed corpus. Each target's
# run_fuzz.sh calls it with the game's sources the target needs.
#   fuzz/run_libfuzzer.sh <target> <runs> <source or linker argument>...
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
target="$1"
runs="$2"
shift 2
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

clang++ -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -I"$root" -o "$work/$target" "$root/fuzz/$target/${target}_fuzz.cpp" "$@"

mkdir "$work/corpus"
cp "$root/fuzz/$target"/corpus/* "$work/corpus/"
cd "$work"
"./$target" -runs="$runs" -max_len=4096 -rss_limit_mb=2048 -print_final_stats=1 corpus
