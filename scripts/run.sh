#!/usr/bin/env bash
# Builds the game and starts it from the repository root, where it finds data/
# and keeps save/, replay/ and ss/.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup-deps.sh"
cmake -S "$root" -B "$root/build/release" -DCMAKE_BUILD_TYPE=Release \
      -DTAVRINEK_BUILD_TESTS=OFF -DTAVRINEK_BUILD_BENCH=OFF >/dev/null
cmake --build "$root/build/release" --target tavrinek -j"$(nproc)"
cd "$root"
exec "$root/build/release/tavrinek" "$@"
