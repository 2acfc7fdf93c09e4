#!/usr/bin/env bash
# Builds one fuzz target with libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer (Debian's clang) and runs it for a bounded number
# of executions on a scratch copy of its committed corpus, with the target's
# own leak suppressions (lsan.supp) where it has any. Each target's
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
# Leaks of a system library that a target meets on damaged input are listed
# beside the target.
if [ -f "$root/fuzz/$target/lsan.supp" ]; then
  export LSAN_OPTIONS="suppressions=$root/fuzz/$target/lsan.supp:print_suppressions=0"
fi
"./$target" -runs="$runs" -max_len=4096 -rss_limit_mb=2048 -print_final_stats=1 corpus
