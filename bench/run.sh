#!/usr/bin/env bash
# Builds the release preset and runs every benchmark, pinned to one processor (BENCH_CPU,
# default 0) when taskset is there. Extra arguments go to every benchmark, for example
#   bash bench/run.sh --benchmark_filter=Busiest
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)"
pin=()
if command -v taskset >/dev/null; then pin=(taskset -c "${BENCH_CPU:-0}"); fi
for bench in build/release/bench/*/*_bench; do
  echo "== ${bench#build/release/}"
  "${pin[@]}" "$bench" "$@"
done
