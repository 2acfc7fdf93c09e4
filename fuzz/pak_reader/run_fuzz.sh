#!/usr/bin/env bash
# Builds the archive reader's fuzz target with libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer (Debian's clang) and runs it for a bounded number
# of executions on a scratch copy of the committed corpus.
#   fuzz/pak_reader/run_fuzz.sh [runs]     (default 1000000)
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
runs="${1:-1000000}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

clang++ -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -I"$root" -o "$work/pak_reader_fuzz" \
  "$root/fuzz/pak_reader/pak_reader_fuzz.cpp" "$root"/archive/*.cpp \
  "$root/kit/code_page.cpp" "$root/kit/file_time.cpp" "$root/kit/utf16.cpp"

mkdir "$work/corpus"
cp "$root"/fuzz/pak_reader/corpus/* "$work/corpus/"
cd "$work"
./pak_reader_fuzz -runs="$runs" -max_len=4096 -rss_limit_mb=2048 -print_final_stats=1 corpus
