#!/usr/bin/env bash
# The replay check: in every mode at levels 0 and 2, about three minutes of
# scripted play (moves, attacks and, in AirFlow, the command patterns; Fate
# beside a saved DeathLabel hero) are recorded with one build's headless
# driver and saved by name entry; each replay is then watched at half speed,
# normal speed, two and three times with the same build and at four times
# with a second build. Every trace must be the one played, tick for tick.
# Across builds this catches what makes a replay drift: floating-point
# contraction, undefined behaviour, uninitialised state.
# Usage: scripts/check-replays.sh [RECORDING_BUILD_DIR [WATCHING_BUILD_DIR]]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
record="${1:-$root/build/test}/tools/headless/tavrinek-headless"
other="${2:-${1:-$root/build/test}}/tools/headless/tavrinek-headless"
base="$(mktemp -d)"
trap 'rm -rf "$base"' EXIT
# Two folders: the shipped data set, where the scripted player soon meets an
# enemy, and a copy in which no enemy can hurt it, so that its runs last the
# whole three minutes (the driver then ends them at tick 10800).
mkdir -p "$base/shipped" "$base/harmless"
ln -s "$root/data" "$base/shipped/data"
cp -r "$root/data" "$base/harmless/data"
sed -i -E 's/"AttackRange": *[-0-9.eE+]+/"AttackRange": 0/' "$base/harmless/data/property/enemy_data.json"
sed -i -E 's/"HitRange": *[-0-9.eE+]+/"HitRange": 0/' "$base/harmless/data/property/player_data.json"

field() { sed -n "s/.* $1=\([^ ]*\).*/\1/p" "$2"; }
summary() { echo "$(field ticks "$1") $(field death_tick "$1") $(field trace "$1")"; }

passed=0
failed=0
for work in "$base/shipped" "$base/harmless"; do
for level in 0 2; do
  for mode in 0 1 2 4 3; do
    name="$(basename "$work") mode $mode level $level"
    "$record" exercise "$mode" 10800 > "$work/keys.txt"
    ending=()
    [[ "$work" == "$base/harmless" ]] && ending=(--die-at 10800)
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
    echo "ok   $name: $played"
  done
done
done
echo "replays: $passed passed, $failed failed"
[[ "$failed" == 0 ]]
