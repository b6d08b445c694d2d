#!/usr/bin/env bash
# Inside Xvfb (a screen larger than the window): start tarvix in its 540x960 window, check its
# icon, make the window wide, capture it and check the frame is drawn scaled to fit with black
# bars at the sides; tap play on the menu in the scaled picture, then click three times into it
# and check the knife bar changed: clicks go through the same scaling. The console holds one
# line. Bounded: tarvix stops itself after its frames, every wait has a limit.
set -euo pipefail
tarvix="$1"; out="$2"; checker="$3"
source "$(dirname "$0")/window_lib.sh"
rm -rf "$out"; mkdir -p "$out/data"

"$tarvix" --seed 5 --frames 900 --data-dir "$out/data" >"$out/tarvix.log" 2>&1 &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT
find_window

# The window carries the generated icon (the HD set's, 128 pixels), set once the game has
# chosen its resources.
icon=""
for _ in $(seq 1 50); do
  icon=$(xprop -id "$window" _NET_WM_ICON 2>/dev/null | grep -o "Icon (128 x 128)" || true)
  [ -n "$icon" ] && break
  sleep 0.1
done
[ -n "$icon" ] || { echo "e2e: the window has no icon"; kill "$pid" 2>/dev/null || true; exit 1; }

xdotool windowsize "$window" 900 700
# A loaded machine may take a while to redraw at the new size: look again for up to 5 s.
for _ in $(seq 1 50); do
  sleep 0.1
  xwd -id "$window" -silent -out "$out/resized.xwd"
  python3 "$checker" --letterboxed "$out/resized.xwd" >/dev/null 2>&1 && break
done
python3 "$checker" --letterboxed "$out/resized.xwd" --png "$out/resized_start.png"

sleep 1.5   # the splash ends, the menu comes in
# The frame is 0.729 of its size in a 900x700 window, with 253 pixels of bar on each side: the
# play button's point (378, 668 from the top) is at (529, 487).
xdotool mousemove --window "$window" 529 487 click 1
sleep 1.5   # the menu leaves, the first target grows in
xwd -id "$window" -silent -out "$out/before.xwd"
# The frame's point (270, 700 from the top) in the scaled picture: 0.729 x, 253 px of bar.
for _ in 1 2 3; do
  xdotool mousemove --window "$window" 450 510 click 1
  sleep 0.4
done
sleep 0.5
xwd -id "$window" -silent -out "$out/after.xwd"

wait "$pid" || { echo "e2e: tarvix failed"; cat "$out/tarvix.log"; exit 1; }
# The console holds the one line on how to play and nothing else.
[ "$(wc -l <"$out/tarvix.log")" -eq 1 ] || { echo "e2e: the console is not quiet:"; cat "$out/tarvix.log"; exit 1; }
python3 "$checker" --knife-bar-changed "$out/before.xwd" "$out/after.xwd" --png "$out/resized_play.png"
