# One deterministic smoke run of a fuzz target: seed 1, the seed corpus (read only), then RUNS
# inputs in all. New inputs and any crash go to WORK, emptied first.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/corpus")
set(ENV{UBSAN_OPTIONS} "suppressions=${SUPPRESSIONS}:print_stacktrace=1:halt_on_error=1:report_error_type=1")
set(ENV{ASAN_OPTIONS} "detect_leaks=1:abort_on_error=0")
execute_process(
  COMMAND "${FUZZER}" -seed=1 -runs=${RUNS} -timeout=20 -rss_limit_mb=2048 -print_final_stats=1
          -artifact_prefix=${WORK}/ "${WORK}/corpus" "${CORPUS}"
  WORKING_DIRECTORY "${WORK}"
  RESULT_VARIABLE result
  OUTPUT_VARIABLE output
  ERROR_VARIABLE output)
file(WRITE "${WORK}/log.txt" "${output}")
if(NOT result EQUAL 0)
  message("${output}")
  message(FATAL_ERROR "fuzz target ${FUZZER} failed (${result}); the input is in ${WORK}")
endif()
string(REGEX MATCH "stat::number_of_executed_units: [0-9]+" executed "${output}")
message(STATUS "${executed}")
