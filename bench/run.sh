#!/usr/bin/env bash
# Builds the release preset and runs every benchmark, pinned to two processors (BENCH_CPUS,
# default 0,1) when taskset is there: the main thread and the texture loader each have one, as
# on a phone, so that background decoding does not take turns inside the frames measured.
# Extra arguments go to every benchmark, for example
#   bash bench/run.sh --benchmark_filter=Busiest
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)"
pin=()
if command -v taskset >/dev/null; then pin=(taskset -c "${BENCH_CPUS:-0,1}"); fi
for bench in build/release/bench/*/*_bench; do
  echo "== ${bench#build/release/}"
  "${pin[@]}" "$bench" "$@"
done
