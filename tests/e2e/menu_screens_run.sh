#!/usr/bin/env bash
# Inside Xvfb: every screen the menu opens, in a real window. Each side screen (settings,
# power-ups, challenges, the shop) is opened by a click and closed once by its back arrow and
# once by the back key (Escape; the shop opens on its first page, which the key closes), the
# menu coming back each time. Then leaderboards: the first click
# signs in, the second shows the boards in the system's message box, whose button is clicked
# away. Bounded: tarvix stops itself after its frames, every wait has a limit.
set -euo pipefail
tarvix="$1"; out="$2"; checker="$3"
source "$(dirname "$0")/window_lib.sh"
rm -rf "$out"; mkdir -p "$out/data"

"$tarvix" --seed 5 --frames 7200 --data-dir "$out/data" --verbose >"$out/tarvix.log" 2>&1 &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT


find_window

await menu 100
sleep 0.5
# screen, where its menu button is
for entry in "settings 40 32" "power-ups 65 812" "challenges 160 668" "shop 269 812"; do
  read -r screen x y <<<"$entry"
  click "$x" "$y"
  await "$screen" 30
  sleep 0.5
  click 42 40            # its back arrow
  await menu 30
  click "$x" "$y"
  await "$screen" 30
  sleep 0.5
  xdotool key --window "$window" Escape
  await menu 30
done

click 372 812            # leaderboards: signs in
sleep 0.5
click 372 812            # leaderboards: shows the boards
box=""
for _ in $(seq 1 50); do
  box=$(xwininfo -root -tree | grep '"Leaderboards"' | grep -o '[0-9]*x[0-9]*+[0-9]*+[0-9]*' | head -n 1 || true)
  [ -n "$box" ] && break
  sleep 0.1
done
[ -n "$box" ] || fail "the leaderboards did not show"
grep -q "highscore: no score yet" "$out/tarvix.log" || fail "the boards were not read"
read -r w h x y <<<"$(echo "$box" | tr 'x+' '  ')"
xdotool mousemove $((x + w / 2)) $((y + h - 25)) click 1   # its button, at the bottom
for _ in $(seq 1 30); do
  xwininfo -root -tree | grep -q '"Leaderboards"' || break
  sleep 0.1
done
xwininfo -root -tree | grep -q '"Leaderboards"' && fail "the leaderboards box stayed"
await menu 30

kill "$pid" 2>/dev/null || true
trap - EXIT
wait "$pid" 2>/dev/null || true
echo "e2e: settings, power-ups, challenges and the shop opened and closed by arrow and back key; leaderboards signed in, then shown"
