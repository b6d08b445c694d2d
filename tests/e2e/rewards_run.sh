#!/usr/bin/env bash
# Inside Xvfb: the rewards in a real window, against a loopback time server given with
# --time-url. A first, headless run starts the gift's timer at the server's date; the server's
# clock then moves a day on, and in the window the free gift is collected from the menu (its
# apple burst shows and the log says what it paid), a game is lost to reach the game over
# screen (again, until its offer is the video rather than a promotion), and the desktop host's
# simulated video is watched to the end for its apples (its countdown screen, then the burst);
# last, the result is shared (the host's picture and text files).
# Bounded: tarvix stops itself after its frames, every wait has a limit.
set -euo pipefail
tarvix="$1"; out="$2"; checker="$3"; timeserver="$4"
source "$(dirname "$0")/window_lib.sh"
rm -rf "$out"; mkdir -p "$out/data"

echo "Tue, 20 Dec 2016 22:40:05 GMT" >"$out/date"
python3 "$timeserver" "$out/port" "$out/date" 2>"$out/timeserver.log" &
server=$!
pid=""
trap 'kill "$server" 2>/dev/null || true; [ -n "$pid" ] && kill "$pid" 2>/dev/null || true' EXIT

for _ in $(seq 1 50); do [ -s "$out/port" ] && break; sleep 0.1; done
[ -s "$out/port" ] || fail "the time server did not start"
url="http://127.0.0.1:$(cat "$out/port")/"

# The first launch: the gift's wait starts at the first synchronised world time.
"$tarvix" --headless --frames 120 --data-dir "$out/data" --time-url "$url" --verbose >"$out/first.log" 2>&1
grep -q "world time synchronised" "$out/first.log" || { cat "$out/first.log"; fail "the first run never synchronised"; }

# A day later by the server's clock: the gift is ready.
echo "Wed, 21 Dec 2016 22:40:05 GMT" >"$out/date"
"$tarvix" --seed 7 --frames 7200 --data-dir "$out/data" --time-url "$url" --verbose >"$out/tarvix.log" 2>&1 &
pid=$!

logged() {
  for _ in $(seq 1 30); do grep -q "$1" "$out/tarvix.log" && return 0; sleep 0.1; done
  fail "the log never said \"$1\""
}
# From play: throw in quick bursts until the continue offer comes, decline it.
lose() {
  for _ in $(seq 1 12); do
    for _ in 1 2 3 4 5 6; do click 270 600; sleep 0.06; done
    sleep 0.6
    shows continue && break
  done
  await continue 20
  click 270 836          # no thanks
  await game-over 60
  sleep 0.8              # the buttons have grown in
}

find_window

await menu 100
sleep 0.5
click 475 812            # the gift, ready
await burst 30
logged "a free gift paid 14[6-9] apples"
await menu 60            # the burst is over, the menu takes taps again

click 378 668            # play
await play 80
lose
for _ in 1 2 3; do
  shows promotion || break
  click 270 687          # restart: another game, another draw of the offer
  await play 80
  lose
done
shows promotion && fail "four game overs offered no video"

click 270 559            # the video offer
await video 30
await burst 120          # the countdown ran out; the reward's burst
logged "a watched video paid 50 apples"
await game-over 60
sleep 0.5

click 270 345            # share: the picture and the text land in the host's shares folder
for _ in $(seq 1 50); do [ -s "$out/data/shares/share-1.txt" ] && break; sleep 0.1; done
[ -s "$out/data/shares/share-1.png" ] || fail "the share wrote no picture"
grep -q "^I reached stage [0-9]* in #Tarvix ! My best score is [0-9]*, can you beat me?$" \
  "$out/data/shares/share-1.txt" || fail "the share's text is $(cat "$out/data/shares/share-1.txt")"
await game-over 30       # and the screen takes taps again

kill "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true
pid=""
echo "e2e: the gift from the loopback time server and a watched video both paid, each with its burst; the share reached the host"
