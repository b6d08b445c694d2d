#!/usr/bin/env bash
# Installs what is missing, builds and starts the game: a window when there is a display,
# otherwise a short headless run that plays through the menu, a stage, a lost game, the
# continue offer and the game over screen to a restart, and writes a screenshot of each.
# One line per step; the output of a step shows only when it fails.
set -euo pipefail
cd "$(dirname "$0")/.."
mkdir -p build
log=build/play.log

echo "play: installing what is missing"
if ! bash scripts/setup.sh >"$log" 2>&1; then
  cat "$log" >&2
  exit 1
fi

echo "play: building (the first build takes a few minutes)"
if ! { cmake --preset default && cmake --build --preset default -j "$(nproc)" --target tarvix; } >"$log" 2>&1; then
  cat "$log" >&2
  echo "play: the build failed; its output is above and in $log" >&2
  exit 1
fi

game=build/default/hosts/desktop/tarvix
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  echo "play: starting the game in a window"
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
