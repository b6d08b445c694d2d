#!/usr/bin/env bash
# Inside Xvfb: start tarvix in a window, click into it and press the back key, capture the
# screen from the X server, and check what the window shows. Bounded: tarvix stops itself
# after its frames; the capture waits for the window at most 20 s.
set -euo pipefail
tarvix="$1"; out="$2"; checker="$3"
rm -rf "$out"; mkdir -p "$out/data"

"$tarvix" --frames 240 --data-dir "$out/data" --screenshot "$out/window_frame.png@200" >"$out/tarvix.log" 2>&1 &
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

# Give the splash a moment to draw, then click the window's centre and press Escape.
sleep 1
xdotool mousemove --window "$window" 270 480 click 1
xdotool key --window "$window" Escape
sleep 0.5
xwd -root -silent -out "$out/screen.xwd"

wait "$pid"
status=$?
cat "$out/tarvix.log"
[ "$status" -eq 0 ] || { echo "e2e: tarvix exited with $status"; exit 1; }
python3 "$checker" "$out/screen.xwd"
