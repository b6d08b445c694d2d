#!/usr/bin/env bash
# What a player sees in the console: a normal run prints nothing beyond what was asked for
# (here, the screenshot's line); --verbose adds the game's and the engine's own lines.
set -euo pipefail
tarvix="$1"; out="$2"
rm -rf "$out"; mkdir -p "$out/data"

"$tarvix" --headless --frames 90 --data-dir "$out/data" \
  --screenshot "$out/shot.png@80" >"$out/quiet.log" 2>&1
expected="tarvix: frame 80 written to $out/shot.png"
if [ "$(cat "$out/quiet.log")" != "$expected" ]; then
  echo "host: a normal run printed more than it was asked for:"; cat "$out/quiet.log"; exit 1
fi

"$tarvix" --headless --frames 90 --data-dir "$out/data" --verbose >"$out/verbose.log" 2>&1
grep -q "debug:" "$out/verbose.log" || { echo "host: --verbose shows no debug lines"; cat "$out/verbose.log"; exit 1; }
echo "host: quiet by default ($(wc -l <"$out/quiet.log") line), $(wc -l <"$out/verbose.log") lines with --verbose"
