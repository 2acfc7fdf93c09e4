#!/usr/bin/env bash
# Renders the title's press screen and main menu into docs/title.png and
# docs/menu.png, without a display: SDL's dummy video and audio drivers, the
# software renderer and a scripted Z key. The game runs in a scratch folder
# that sees the repository's data/, so nothing else in the tree changes.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup-deps.sh"
cmake -S "$root" -B "$root/build/release" -DCMAKE_BUILD_TYPE=Release \
      -DTAVRINEK_BUILD_TESTS=OFF -DTAVRINEK_BUILD_BENCH=OFF >/dev/null
cmake --build "$root/build/release" --target tavrinek-title-pictures -j"${JOBS:-$(nproc)}"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
ln -s "$root/data" "$work/data"
cd "$work"
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software \
  "$root/build/release/tools/title_pictures/tavrinek-title-pictures" \
  "$root/docs/title.png" "$root/docs/menu.png"
echo "wrote docs/title.png and docs/menu.png"
