#!/usr/bin/env bash
# Renders the README's pictures into docs/: the title's press screen and main
# menu (title.png, menu.png), a run of each of two modes (play-original.png,
# play-formula.png), the game-over screen (game-over.png) and the window full
# screen on a 1280x1024 display (full-screen.png). No display is
# needed: SDL's dummy video and audio drivers, the software renderer, and
# keys pushed as a player types them; the runs take a fixed seed, so the
# pictures are the same on every run. The game runs in a scratch folder that
# sees the repository's data/, so nothing else in the tree changes.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup-deps.sh"
cmake -S "$root" -B "$root/build/release" -DCMAKE_BUILD_TYPE=Release \
      -DTAVRINEK_BUILD_TESTS=OFF -DTAVRINEK_BUILD_BENCH=OFF >/dev/null
cmake --build "$root/build/release" --target tavrinek-pictures -j"${JOBS:-$(nproc)}"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
ln -s "$root/data" "$work/data"
cd "$work"
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software \
  "$root/build/release/tools/pictures/tavrinek-pictures" "$root/docs"
echo "wrote docs/title.png, menu.png, play-original.png, play-formula.png, game-over.png and full-screen.png"
