# Shared by the window runs, sourced after they have set $out (their output folder) and
# $checker (xwd_check.py). Every wait is bounded.

# The game's log, as far as it helps with a failure.
fail() {
  echo "e2e: $*"
  grep -v "FileUtils" "$out/tarvix.log" 2>/dev/null | tail -40
  exit 1
}

# Sets $window to the game's window, waiting up to 20 s for it.
find_window() {
  window=""
  for _ in $(seq 1 200); do
    window=$(xdotool search --name '^Tarvix$' 2>/dev/null | head -n 1 || true)
    [ -n "$window" ] && return 0
    sleep 0.1
  done
  fail "no Tarvix window appeared"
}

capture() { xwd -root -silent -out "$out/$1.xwd"; }

# Whether the screen shows $1 now.
shows() { capture "$1"; python3 "$checker" "$1" "$out/$1.xwd" >/dev/null; }

# Waits up to $2 tenths of a second for screen $1, capturing as it goes; keeps a PNG of the
# last capture when it never comes.
await() {
  for _ in $(seq 1 "$2"); do
    shows "$1" && { python3 "$checker" "$1" "$out/$1.xwd"; return 0; }
    sleep 0.1
  done
  python3 "$checker" --png "$out/$1.png" "$1" "$out/$1.xwd" || true
  fail "the $1 screen did not come"
}

# A click at a point of the window (pixels from its top left).
click() { xdotool mousemove --window "$window" "$1" "$2" click 1; }
