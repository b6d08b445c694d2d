# Runs tarvix headless for a second of game time and checks the splash it wrote (the splash lasts 0.5 s).
file(REMOVE_RECURSE "${OUT}")
file(MAKE_DIRECTORY "${OUT}/data")
execute_process(
  COMMAND "${TARVIX}" --headless --frames 60 --seed 7 --data-dir "${OUT}/data"
          --screenshot "${OUT}/splash.png@20"
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "tarvix exited with ${result}")
endif()
execute_process(COMMAND "${CHECKER}" "${OUT}/splash.png" RESULT_VARIABLE checked)
if(NOT checked EQUAL 0)
  message(FATAL_ERROR "the splash picture is not what the splash should show")
endif()
