#!/usr/bin/env bash
# Installs what is missing, builds and starts the game: a window when there is a display,
# otherwise a short headless run that writes screenshots.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

cmake --preset default >/dev/null
cmake --build --preset default -j "$(nproc)" --target tarvix
game=build/default/hosts/desktop/tarvix
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$game" "$@"
fi
out="build/default/screenshots"
mkdir -p "$out"
echo "play: no display found; running headless for 10 s of game time"
"$game" --headless --frames 600 --screenshot "$out/splash.png@30" --screenshot "$out/later.png@590" "$@"
echo "play: screenshots in $out/"
