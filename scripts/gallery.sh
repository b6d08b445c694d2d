#!/usr/bin/env bash
# Renders every screen and popup at three device sizes into build/gallery/, with one contact
# sheet per size. Each picture is a moment of a recorded session: the tour (tools/gallery/
# tour.txt) walks the real game headless and records its input, then the recording is
# replayed and a picture is written at each of its marks. Same seed, same pictures.
#
#   bash scripts/gallery.sh                 install what is missing, build, all three sizes
#   bash scripts/gallery.sh --quick         the 540x960 phone only (the test command's check)
#   bash scripts/gallery.sh --docs          also the README's small pictures in docs/gallery/
#   options for a build that exists:  --tarvix PATH --sheet PATH --out DIR  (no set-up, no build)
#
# Output: build/gallery/<size>/<mark>.png, build/gallery/<size>.session (the recording) and
# build/gallery/contact-<size>.png. One line per size; a tour or a replay that goes wrong
# stops the script with its log.
set -euo pipefail
cd "$(dirname "$0")/.."

sizes=(540x960 1080x2340 1536x2048)   # a 9:16 phone, a tall phone, a tablet
seed=7
tarvix="" sheet="" out="build/gallery" docs=""
while [ $# -gt 0 ]; do
  case "$1" in
    --quick) sizes=(540x960) ;;
    --docs) docs=docs/gallery ;;
    --tarvix) tarvix="$2"; shift ;;
    --sheet) sheet="$2"; shift ;;
    --out) out="$2"; shift ;;
    *) echo "gallery: unknown option $1" >&2; exit 2 ;;
  esac
  shift
done

# Screens the game does not have yet, so they have no picture (one line each):
missing=()

if [ -z "$tarvix" ]; then
  mkdir -p build
  log=build/gallery.log
  echo "gallery: installing what is missing and building"
  if ! { bash scripts/setup.sh && cmake --preset default &&
         cmake --build --preset default -j "$(nproc)" --target tarvix tarvix_sheet resources; } >"$log" 2>&1; then
    cat "$log" >&2
    exit 1
  fi
  tarvix=build/default/hosts/desktop/tarvix
  sheet=build/default/hosts/desktop/gallery/tarvix_sheet
fi
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software

mkdir -p "$out"
for size in "${sizes[@]}"; do
  pictures="$out/$size" session="$out/$size.session" work="$out/.work-$size"
  rm -rf "$pictures" "$work"
  mkdir -p "$pictures" "$work"
  if ! "$tarvix" --headless --size "$size" --seed "$seed" --tour tools/gallery/tour.txt \
         --data-dir "$work/tour" --record "$session" >"$work/tour.log" 2>&1; then
    cat "$work/tour.log" >&2
    echo "gallery: the tour did not finish at $size" >&2
    exit 1
  fi
  if ! "$tarvix" --headless --replay "$session" --data-dir "$work/replay" \
         --mark-shots "$pictures" >"$work/replay.log" 2>&1; then
    cat "$work/replay.log" >&2
    echo "gallery: the replay at $size did not match its recording" >&2
    exit 1
  fi
  count=$(find "$pictures" -name '*.png' | wc -l)
  "$sheet" "$out/contact-$size.png" "tarvix $size" "$pictures"/*.png >"$work/sheet.log" 2>&1 ||
    { cat "$work/sheet.log" >&2; exit 1; }
  rm -rf "$work"
  echo "gallery: $size: $count pictures in $pictures, sheet $out/contact-$size.png"
done
if [ -n "$docs" ]; then
  # The README's few, small: name in docs/gallery <- mark of the 540x960 tour.
  mkdir -p "$docs"
  for pair in menu:02-menu boss-stage:13-boss-stage shop:07-shop-page-1 continue:15-continue \
              game-over:17-game-over; do
    "$sheet" --small 180 "$docs/${pair%%:*}.png" "$out/540x960/${pair#*:}.png"
  done
  echo "gallery: the README's pictures in $docs"
fi
for screen in "${missing[@]+"${missing[@]}"}"; do echo "gallery: no picture yet: $screen"; done
