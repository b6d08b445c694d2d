#!/usr/bin/env bash
# Inside Xvfb: recorded sessions in a real window. A session recorded from xdotool clicks in
# the window replays headless to the same checks and stored documents; a session the bot
# recorded headless replays in the window to the same, while clicks into the window are
# ignored (the session is the only input). Both window runs keep to 1/60 s frames.
set -euo pipefail
tarvix="$1"; out="$2"
rm -rf "$out"; mkdir -p "$out"
fail() { echo "e2e: $*"; for log in "$out"/*.log; do echo "--- $log"; cat "$log"; done; exit 1; }
same_documents() {
  for doc in knifedsaljdnz1 kngggdsaljdseddf axjylkexrnemoal; do
    cmp -s "$1/$doc" "$2/$doc" || fail "$doc differs between $1 and $2"
  done
}
await_window() {
  for _ in $(seq 1 200); do
    window=$(xdotool search --name '^Tarvix$' 2>/dev/null | head -n 1 || true)
    [ -n "$window" ] && return 0
    sleep 0.1
  done
  fail "no Tarvix window appeared"
}
click() { xdotool mousemove --window "$window" "$1" "$2" click 1; }

# 1. Recorded in the window: play (window pixels, y down), then a few throws.
"$tarvix" --seed 9 --frames 700 --data-dir "$out/window-data" --record "$out/window.session" \
  >"$out/window-record.log" 2>&1 &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT
await_window
sleep 2.5
click 378 672
sleep 1.5
for _ in 1 2 3 4; do click 270 480; sleep 0.5; done
wait "$pid" || fail "the recording window ended badly"
grep -q "touch-began" "$out/window.session" || fail "the clicks were not recorded"
"$tarvix" --headless --replay "$out/window.session" --data-dir "$out/window-replay" >"$out/window-replay.log" 2>&1 ||
  fail "the headless replay of the window's session failed"
grep -q "checks match" "$out/window-replay.log" || fail "the headless replay does not match"
same_documents "$out/window-data" "$out/window-replay"

# 2. Recorded headless by the bot, replayed in the window with stray clicks.
"$tarvix" --headless --seed 4 --autoplay-stages 3 --data-dir "$out/bot-data" --record "$out/bot.session" \
  >"$out/bot-record.log" 2>&1 || fail "the bot's recording failed"
"$tarvix" --replay "$out/bot.session" --data-dir "$out/bot-window" >"$out/bot-window.log" 2>&1 &
pid=$!
await_window
for _ in 1 2 3 4 5 6; do sleep 1; click 270 480; click 100 900; done
wait "$pid" || fail "the window replay ended badly"
grep -q "checks match" "$out/bot-window.log" || fail "the window replay does not match"
same_documents "$out/bot-data" "$out/bot-window"
echo "e2e: a window's session replays headless, and the bot's session in a window, to the same documents"
