#!/usr/bin/env bash
# Inside Xvfb: start the play harness in a window, capture the screen, click three times (a
# throw each), capture again, and check that the knife bar on the left changed: the clicks
# arrived as throws. Bounded like window_run.sh.
set -euo pipefail
tarvix="$1"; out="$2"; checker="$3"
rm -rf "$out"; mkdir -p "$out/data"

"$tarvix" --scene gameplay --seed 5 --frames 600 --data-dir "$out/data" >"$out/tarvix.log" 2>&1 &
pid=$!

window=""
for _ in $(seq 1 200); do
  window=$(xdotool search --name '^Tarvix$' 2>/dev/null | head -n 1 || true)
  [ -n "$window" ] && break
  sleep 0.1
done
if [ -z "$window" ]; then
  echo "e2e: no Tarvix window appeared"; kill "$pid" 2>/dev/null || true; cat "$out/tarvix.log"; exit 1
fi

sleep 2.5   # the splash, then the first target grows in
xwd -root -silent -out "$out/before.xwd"
for _ in 1 2 3; do
  xdotool mousemove --window "$window" 270 700 click 1
  sleep 0.4
done
sleep 0.5
xwd -root -silent -out "$out/after.xwd"

wait "$pid" || { echo "e2e: tarvix failed"; cat "$out/tarvix.log"; exit 1; }
python3 "$checker" --knife-bar-changed "$out/before.xwd" "$out/after.xwd"
