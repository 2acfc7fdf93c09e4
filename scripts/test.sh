#!/usr/bin/env bash
# Builds and runs every test twice: in a normal build, and in a build with
# AddressSanitizer and UndefinedBehaviorSanitizer, then watches replays recorded
# by the first build with the second. Needs no display and no
# sound card: the tests use SDL's dummy drivers and the software renderer.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup-deps.sh"
jobs="$(nproc)"

export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1"
export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

run_suite() {
  local dir="$1"; shift
  cmake -S "$root" -B "$dir" "$@" >/dev/null
  cmake --build "$dir" -j"$jobs"
  ctest --test-dir "$dir/tests" --output-on-failure -j"$jobs"
}

echo "== normal build =="
run_suite "$root/build/test" -DCMAKE_BUILD_TYPE=RelWithDebInfo
echo "== AddressSanitizer + UndefinedBehaviorSanitizer build =="
run_suite "$root/build/asan" -DCMAKE_BUILD_TYPE=Debug -DTAVRINEK_SANITIZE=ON -DTAVRINEK_BUILD_BENCH=OFF
echo "== replays: played, then watched at every speed and by the sanitizer build =="
"$root/scripts/check-replays.sh" "$root/build/test" "$root/build/asan"
