#!/usr/bin/env bash
# The long run of the bot: 10,000 stages headless (or as many as given), reporting the
# process's memory at the start, the middle and the end, and the summary line. A leak shows
# as resident memory that keeps growing from the middle to the end.
#
#   bash bench/soak.sh [STAGES] [SEED]        defaults: 10000 stages, seed 1
#   TARVIX=path/to/tarvix bash bench/soak.sh  a build that exists (no set-up, no build)
set -euo pipefail
cd "$(dirname "$0")/.."
stages="${1:-10000}"
seed="${2:-1}"

tarvix="${TARVIX:-}"
if [ -z "$tarvix" ]; then
  mkdir -p build
  log=build/soak.log
  echo "soak: installing what is missing and building"
  if ! { bash scripts/setup.sh && cmake --preset default &&
         cmake --build --preset default -j "$(nproc)" --target tarvix resources; } >"$log" 2>&1; then
    cat "$log" >&2
    exit 1
  fi
  tarvix=build/default/hosts/desktop/tarvix
fi

data="$(mktemp -d /tmp/tarvix-soak-XXXXXX)"
trap 'rm -rf "$data"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
echo "soak: $stages stages, seed $seed"
start=$(date +%s)
"$tarvix" --headless --autoplay-stages "$stages" --seed "$seed" --data-dir "$data"
echo "soak: $(( $(date +%s) - start )) s of wall time"
