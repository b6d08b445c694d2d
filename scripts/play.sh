#!/usr/bin/env bash
# Installs what is missing, builds and starts the game: a window when there is a display,
# otherwise a short headless run that writes screenshots. Until the main scene and its menus
# exist, the game starts in the play harness (--scene gameplay): tap to throw.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

cmake --preset default >/dev/null
cmake --build --preset default -j "$(nproc)" --target tarvix
game=build/default/hosts/desktop/tarvix
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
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
