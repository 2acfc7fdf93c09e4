#!/usr/bin/env bash
# Records runs with the normal build's headless driver and watches each one
# with the sanitizer build's at four times the speed: the two traces must be
# the same tick for tick. This catches what makes a replay drift between
# builds: floating-point contraction, undefined behaviour, uninitialised state.
# Usage: scripts/replay-across-builds.sh [RECORDING_BUILD_DIR WATCHING_BUILD_DIR]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
record="${1:-$root/build/test}/tools/headless/tavrinek-headless"
watch="${2:-$root/build/asan}/tools/headless/tavrinek-headless"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
ln -s "$root/data" "$work/data"

# Three minutes of play: runs right and left, attacks now and then, and
# (in AirFlow) turns the stick in circles around its attacks.
awk 'BEGIN {
  for (i = 0; i < 10800; ++i) {
    p = i % 150
    if (p < 40) print "R"; else if (p < 42) print "Z"; else if (p < 60) print "-";
    else if (p < 100) print "L"; else if (p < 102) print "Z"; else if (p < 110) print "U";
    else if (p < 118) print "D"; else if (p < 120) print "RZ"; else print "-"
  }
}' > "$work/keys.txt"

field() { sed -n "s/.* $1=\([^ ]*\).*/\1/p" "$2"; }

passed=0
failed=0
check() {  # name played-summary played-trace replay-copy
  local name="$1" played="$2" trace="$3" replay="$4" saved
  # Replays are named by the clock, so each one is kept under a name of its own.
  saved="$(field replay "$played")"
  [[ -n "$saved" && "$saved" != /* ]] && saved="$work/$saved"
  if [[ -z "$saved" || ! -f "$saved" ]]; then
    echo "FAIL $name: no replay was saved"; failed=$((failed + 1)); return
  fi
  mv "$saved" "$replay"
  "$watch" watch "$replay" --speed 3 --trace "$work/watched.jsonl" --dir "$work" > "$work/watched.txt" || true
  local a b
  a="$(field ticks "$played") $(field death_tick "$played") $(field trace "$played")"
  b="$(field ticks "$work/watched.txt") $(field death_tick "$work/watched.txt") $(field trace "$work/watched.txt")"
  if [[ "$a" == "$b" ]]; then
    echo "ok   $name: $a"; passed=$((passed + 1))
  else
    echo "FAIL $name: played $a, watched $b"
    "$record" diff "$trace" "$work/watched.jsonl" || true
    failed=$((failed + 1))
  fi
}

for level in 0 2; do
  for mode in 0 1 2 4 3; do
    name="mode $mode level $level"
    args=(play --mode "$mode" --level "$level" --seed $((4242 + 10 * mode + level))
          --input "$work/keys.txt" --name ACROSS --trace "$work/played-$mode.jsonl" --dir "$work")
    if [[ "$mode" == 3 ]]; then
      args+=(--hero "$work/run-1-$level.rep")
    fi
    "$record" "${args[@]}" > "$work/played-$mode-$level.txt" || true
    check "$name" "$work/played-$mode-$level.txt" "$work/played-$mode.jsonl" "$work/run-$mode-$level.rep"
  done
done
echo "replays: $passed passed, $failed failed"
[[ "$failed" == 0 ]]
