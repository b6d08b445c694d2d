#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
#   scripts/test.sh            the default preset (release with debug info), then a build of
#                              the release preset (the game, host, generator and benchmarks
#                              optimised: it warns differently, and must keep building)
#   scripts/test.sh asan       the same under the address and undefined-behaviour sanitizers
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

preset="${1:-default}"
jobs="$(nproc)"
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "$jobs"
ctest --preset "$preset" -j "$jobs"
if [ "$preset" = default ]; then
  cmake --preset release >/dev/null
  cmake --build --preset release -j "$jobs"
fi
