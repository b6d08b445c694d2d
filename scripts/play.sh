#!/usr/bin/env bash
# Installs what is missing, builds and starts the game: a window when there is a display,
# otherwise a short headless run that writes screenshots. Until the main scene and its menus
# exist, the game starts in the play harness (--scene gameplay): tap to throw.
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
  exec "$game" --scene gameplay "$@"
fi
out="build/default/screenshots"
mkdir -p "$out"
echo "play: no display found; playing headless for 12 s of game time with scripted taps"
taps=()
for frame in 90 130 170 210 250 290 330 370 410 450 490 530; do taps+=(--tap "270,300@$frame"); done
"$game" --headless --scene gameplay --seed 1 --frames 720 "${taps[@]}" \
  --screenshot "$out/splash.png@20" --screenshot "$out/stage.png@300" --screenshot "$out/later.png@700" "$@"
echo "play: screenshots in $out/"
