#!/usr/bin/env bash
# The replay check: in every mode at levels 0 and 2, scripted play (moves,
# attacks and, in AirFlow, two mega crushes entered by their command pattern;
# Fate beside a saved DeathLabel hero) is recorded with one build's headless
# driver and saved by name entry, once with the shipped data, where the player
# soon dies, and once with data in which nothing can hurt it, where every run
# must last three minutes (10800 ticks). The AirFlow script's
# closing rise comes after those three minutes and is not reached. Each replay
# is then watched at half speed, normal speed, two and three times with the
# same build and at four times with a second build. Every trace must be the
# one played, tick for tick. Across builds this catches what makes a replay
# drift: floating-point contraction, undefined behaviour, uninitialised state.
# Usage: scripts/check-replays.sh [RECORDING_BUILD_DIR [WATCHING_BUILD_DIR]]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
record="${1:-$root/build/test}/tools/headless/tavrinek-headless"
other="${2:-${1:-$root/build/test}}/tools/headless/tavrinek-headless"
base="$(mktemp -d)"
trap 'rm -rf "$base"' EXIT
# Two folders: the shipped data set, where the scripted player soon meets an
# enemy, and a copy in which nothing can hurt it (scripts/make-harmless-data.sh),
# so that every run there lasts the whole three minutes and the driver ends it
# at tick 10800 (the AirFlow script steers its player back towards where it
# started after each round, against the drift that would carry it off the
# screen). A copy that cannot be made stops the check rather than let it pass
# untested.
mkdir -p "$base/shipped" "$base/harmless"
ln -s "$root/data" "$base/shipped/data"
"$root/scripts/make-harmless-data.sh" "$root/data" "$base/harmless/data"

field() { sed -n "s/.* $1=\([^ ]*\).*/\1/p" "$2"; }
summary() { echo "$(field ticks "$1") $(field death_tick "$1") $(field trace "$1")"; }

span=10800  # three minutes of ticks
passed=0
failed=0
for work in "$base/shipped" "$base/harmless"; do
for level in 0 2; do
  for mode in 0 1 2 4 3; do
    name="$(basename "$work") mode $mode level $level"
    failed_before=$failed
    "$record" exercise "$mode" "$span" > "$work/keys.txt"
    ending=()
    [[ "$work" == "$base/harmless" ]] && ending=(--die-at "$span")
    args=(play --mode "$mode" --level "$level" --seed $((4242 + 10 * mode + level))
          --input "$work/keys.txt" --name CHECK --trace "$work/played.jsonl" --dir "$work" "${ending[@]}")
    [[ "$mode" == 3 ]] && args+=(--hero "$work/run-1-$level.rep")
    "$record" "${args[@]}" > "$work/played.txt" || true
    saved="$(field replay "$work/played.txt")"
    [[ -n "$saved" && "$saved" != /* ]] && saved="$work/$saved"
    if [[ -z "$saved" || ! -f "$saved" ]]; then
      echo "FAIL $name: no replay was saved"; failed=$((failed + 1)); continue
    fi
    # Replays are named by the clock: each one is kept under a name of its own.
    replay="$work/run-$mode-$level.rep"
    mv "$saved" "$replay"
    played="$(summary "$work/played.txt")"
    if [[ "$work" == "$base/harmless" && "$(field ticks "$work/played.txt")" != "$span" ]]; then
      echo "FAIL $name: the harmless run ended at tick $(field ticks "$work/played.txt"), not $span"
      failed=$((failed + 1))
    fi
    for watch in "$record -1" "$record 0" "$record 1" "$record 2" "$other 3"; do
      driver="${watch% *}" speed="${watch##* }"
      "$driver" watch "$replay" --speed "$speed" --trace "$work/watched.jsonl" --dir "$work" \
        "${ending[@]}" > "$work/watched.txt" || true
      watched="$(summary "$work/watched.txt")"
      if [[ "$watched" == "$played" ]]; then
        passed=$((passed + 1))
      else
        echo "FAIL $name at speed $speed ($driver): played $played, watched $watched"
        "$record" diff "$work/played.jsonl" "$work/watched.jsonl" || true
        failed=$((failed + 1))
      fi
    done
    if [[ "$failed" == "$failed_before" ]]; then echo "ok   $name: $played"; fi
  done
done
done
echo "replays: $passed passed, $failed failed"
[[ "$failed" == 0 ]]
