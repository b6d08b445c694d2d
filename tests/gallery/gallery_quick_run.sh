#!/usr/bin/env bash
# The gallery's quick check: the tour at 540x960, recorded and replayed. Every mark of the
# tour must have its picture, of the right size, and the contact sheet must be there.
set -euo pipefail
source_dir="$1"; tarvix="$2"; sheet="$3"; out="$4"
rm -rf "$out"
bash "$source_dir/scripts/gallery.sh" --quick --tarvix "$tarvix" --sheet "$sheet" --out "$out"

png_size() {  # width x height from a PNG's header
  local hex
  hex=$(od -An -tx1 -j16 -N8 "$1" | tr -d ' \n')
  echo "$((16#${hex:0:8}))x$((16#${hex:8:8}))"
}
marks=$(grep -E '^mark ' "$source_dir/tools/gallery/tour.txt" | awk '{print $2}')
count=0
for mark in $marks; do
  picture="$out/540x960/$mark.png"
  [ -s "$picture" ] || { echo "gallery: no picture of $mark"; exit 1; }
  [ "$(png_size "$picture")" = "540x960" ] || { echo "gallery: $mark is $(png_size "$picture")"; exit 1; }
  count=$((count + 1))
done
[ -s "$out/contact-540x960.png" ] || { echo "gallery: no contact sheet"; exit 1; }
[ -s "$out/540x960.session" ] || { echo "gallery: no recorded session"; exit 1; }
echo "gallery: all $count marks pictured at 540x960, with the sheet and the session"
