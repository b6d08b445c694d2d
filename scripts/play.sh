#!/usr/bin/env bash
# Installs what is missing, builds and starts the game: a window when there is a display,
# otherwise a short headless run that plays through the menu, a stage, a lost game, the
# continue offer and the game over screen to a restart, and writes a screenshot of each.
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
echo "play: no display found; playing headless with scripted taps (540x960, seed 1)"
# Points are y up. Play is tapped on the menu; a quick run of throws soon meets a stuck knife.
taps=(--tap "378,289@120")
for frame in $(seq 200 4 260); do taps+=(--tap "270,400@$frame"); done
taps+=(--tap "270,124@330")   # no thanks
taps+=(--tap "270,273@430")   # restart
"$game" --headless --seed 1 --frames 520 --data-dir "$out/data" "${taps[@]}" \
  --screenshot "$out/splash.png@20" --screenshot "$out/menu.png@110" --screenshot "$out/stage.png@190" \
  --screenshot "$out/continue.png@300" --screenshot "$out/game_over.png@420" \
  --screenshot "$out/restart.png@510" "$@"
echo "play: screenshots in $out/"
