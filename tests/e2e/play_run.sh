#!/usr/bin/env bash
# Inside Xvfb: play the real program in a window through menu -> quit question -> play -> loss
# -> continue -> game over -> restart, clicking with xdotool and pressing Escape as the back
# key, and check each screen from an X screen capture. Bounded: tarvix stops itself after its
# frames, every wait has a limit.
set -euo pipefail
tarvix="$1"; out="$2"; checker="$3"
source "$(dirname "$0")/window_lib.sh"
rm -rf "$out"; mkdir -p "$out/data"

"$tarvix" --seed 5 --frames 5400 --data-dir "$out/data" >"$out/tarvix.log" 2>&1 &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT


find_window

await menu 100
xdotool key --window "$window" Escape
await quit 30
xdotool key --window "$window" Escape
await menu 30

sleep 0.5
click 378 668          # play
await play 80
# Throw in quick bursts until a knife meets a knife and the continue offer comes.
for _ in $(seq 1 12); do
  for _ in 1 2 3 4 5 6; do click 270 600; sleep 0.06; done
  sleep 0.6
  capture continue
  python3 "$checker" continue "$out/continue.xwd" >/dev/null && break
done
await continue 20
xdotool key --window "$window" Escape   # the offer runs its course
sleep 0.3
await continue 5
click 270 836          # no thanks
await game-over 60
sleep 0.5              # the buttons have grown in
click 270 687          # restart
await play 80

kill "$pid" 2>/dev/null || true
trap - EXIT
wait "$pid" 2>/dev/null || true
echo "e2e: menu, quit question, play, continue, game over and restart all came as clicked"
