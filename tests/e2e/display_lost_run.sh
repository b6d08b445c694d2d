#!/usr/bin/env bash
# An X server of its own that goes away while the game plays: tarvix must say so and end with
# its display-lost status (3), not crash; a later start must find its stored state whole (a
# headless run over the same data reads it without a single warning).
set -euo pipefail
tarvix="$1"; out="$2"
source "$(dirname "$0")/window_lib.sh"
rm -rf "$out"; mkdir -p "$out/data"

Xvfb -displayfd 3 -screen 0 540x960x24 -nolisten tcp 3>"$out/display" >"$out/xvfb.log" 2>&1 &
xvfb=$!
for _ in $(seq 1 100); do [ -s "$out/display" ] && break; sleep 0.1; done
if [ ! -s "$out/display" ]; then echo "e2e: Xvfb did not start"; kill "$xvfb" 2>/dev/null || true; exit 1; fi
export DISPLAY=":$(head -n 1 "$out/display")"

"$tarvix" --seed 5 --data-dir "$out/data" >"$out/tarvix.log" 2>&1 &
pid=$!
trap 'kill "$pid" "$xvfb" 2>/dev/null || true' EXIT
find_window
sleep 2.5
xdotool mousemove --window "$window" 378 668 click 1   # play
sleep 1.5
for _ in 1 2 3; do
  xdotool mousemove --window "$window" 270 700 click 1
  sleep 0.3
done

kill "$xvfb"
for _ in $(seq 1 150); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$pid" 2>/dev/null; then
  echo "e2e: tarvix kept running without its display"; kill -9 "$pid"; exit 1
fi
status=0
wait "$pid" || status=$?
cat "$out/tarvix.log"
[ "$status" -eq 3 ] || { echo "e2e: tarvix ended with status $status, not 3"; exit 1; }
grep -q "the display went away" "$out/tarvix.log" || { echo "e2e: no word about the display"; exit 1; }

unset DISPLAY
"$tarvix" --headless --frames 30 --data-dir "$out/data" >"$out/after.log" 2>&1 \
  || { echo "e2e: the next start failed"; cat "$out/after.log"; exit 1; }
if grep -q -i "warning\|error" "$out/after.log"; then
  echo "e2e: the stored state did not read back whole:"; cat "$out/after.log"; exit 1
fi
echo "e2e: the display went away, tarvix said so and ended with status 3; its state reads back whole"
