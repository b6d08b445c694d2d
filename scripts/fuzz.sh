#!/usr/bin/env bash
# Fuzzes every reader of outside data for real, all targets at once, and runs the
# kill-during-save trial a thousand times beside them.
#   scripts/fuzz.sh [SECONDS]     each target runs SECONDS (default 60)
# What a run finds is kept in build/fuzz-runs/<target>/: the grown corpus (the next run starts
# from it), the inputs that crashed, leaked or ran slow under findings/, and the fuzzer's log.
# Exits non-zero when a target found something in this run or the kill trial failed.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

seconds="${1:-60}"
if ! [[ "$seconds" =~ ^[0-9]+$ ]] || [ "$seconds" -eq 0 ]; then
  echo "usage: scripts/fuzz.sh [SECONDS]" >&2
  exit 2
fi

cmake --preset default >/dev/null
cmake --build --preset default -j "$(nproc)" >/dev/null
bin=build/default/fuzz/tests/fuzz
if [ ! -d "$bin" ]; then
  echo "fuzz: the fuzz targets were not built (they need clang with libFuzzer)" >&2
  exit 1
fi
read -r -a targets <<<"$(sed -n 's/^set(TARVIX_FUZZ_TARGETS \(.*\))$/\1/p' tests/fuzz/FuzzTargetList.cmake)"
out=build/fuzz-runs
suppressions="$PWD/tests/fuzz/ubsan.supp"

echo "fuzz: ${#targets[@]} targets for ${seconds} s each, and 1000 kill trials"
mkdir -p "$out"
started="$out/.started"
touch "$started"
declare -A pids
for target in "${targets[@]}"; do
  mkdir -p "$out/$target/corpus" "$out/$target/findings"
  UBSAN_OPTIONS="suppressions=$suppressions:print_stacktrace=1:halt_on_error=1:report_error_type=1" \
  ASAN_OPTIONS="detect_leaks=1" \
    "$bin/fuzz_$target" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="$out/$target/findings/" "$out/$target/corpus" "tests/fuzz/corpus/$target" \
      >"$out/$target/log.txt" 2>&1 &
  pids[$target]=$!
done
TARVIX_KILL_TRIALS=1000 build/default/tests/reliability/kill_trial_tests >"$out/kill-trials.log" 2>&1 &
kill_pid=$!

failed=0
printf '%-16s %12s %10s %10s %8s  %s\n' target executions coverage features corpus result
for target in "${targets[@]}"; do
  status=0
  wait "${pids[$target]}" || status=$?
  log="$out/$target/log.txt"
  executions=$(sed -n 's/^stat::number_of_executed_units: //p' "$log" | tail -1)
  last=$(grep -E '^#[0-9]+' "$log" | tail -1 || true)
  coverage=$(sed -n 's/.* cov: \([0-9]*\).*/\1/p' <<<"$last")
  features=$(sed -n 's/.* ft: \([0-9]*\).*/\1/p' <<<"$last")
  corpus=$(find "$out/$target/corpus" -type f | wc -l)
  findings=$(find "$out/$target/findings" -type f -newer "$started" | wc -l)
  result=ok
  if [ "$status" -ne 0 ] || [ "$findings" -ne 0 ]; then
    result="FOUND $findings (see $log)"
    failed=1
  fi
  printf '%-16s %12s %10s %10s %8s  %s\n' "$target" "${executions:-?}" "${coverage:-?}" "${features:-?}" \
    "$corpus" "$result"
done

status=0
wait "$kill_pid" || status=$?
grep -h '^kill trials' "$out/kill-trials.log" || true
if [ "$status" -ne 0 ]; then
  echo "fuzz: the kill trial failed (see $out/kill-trials.log)"
  failed=1
fi
exit "$failed"
