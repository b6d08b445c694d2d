# Shared build helpers: warnings, tests and benchmarks.

# Warnings are errors everywhere in our own code.
function(tarvix_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror
                         -Wshadow -Wnon-virtual-dtor -Wno-unused-parameter)
  # The fuzz build uses clang, whose -Wall calls the engine's two-step factories (an init()
  # overload per class, on purpose) hiding.
  if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    target_compile_options(${target} PRIVATE -Wno-overloaded-virtual)
  endif()
endfunction()

# tarvix_add_test(NAME n SOURCES ... LIBS ... LABELS ... [WORKING_DIRECTORY d] [ENV ...] [SHARDS k])
# Builds one GoogleTest executable and registers it with CTest under the given labels. With
# SHARDS, CTest gets k tests n_0 .. n_(k-1), each running its share of the cases, so that long
# cases run side by side.
function(tarvix_add_test)
  cmake_parse_arguments(T "" "NAME;WORKING_DIRECTORY;TIMEOUT;SHARDS" "SOURCES;LIBS;LABELS;ENV" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  tarvix_warnings(${T_NAME})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  if(NOT T_WORKING_DIRECTORY)
    set(T_WORKING_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}")
  endif()
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 300)
  endif()
  set(environment "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy;SDL_RENDER_DRIVER=software;TARVIX_TEST_OUTPUT=${CMAKE_BINARY_DIR}/test-output;TARVIX_RESOURCES=${CMAKE_BINARY_DIR}/resources;TARVIX_SOURCE_DIR=${CMAKE_SOURCE_DIR};${T_ENV}")
  if(NOT T_SHARDS)
    add_test(NAME ${T_NAME} COMMAND ${T_NAME} WORKING_DIRECTORY ${T_WORKING_DIRECTORY})
    set_tests_properties(${T_NAME} PROPERTIES LABELS "${T_LABELS}" TIMEOUT ${T_TIMEOUT}
      ENVIRONMENT "${environment}")
    return()
  endif()
  math(EXPR last "${T_SHARDS} - 1")
  foreach(shard RANGE ${last})
    add_test(NAME ${T_NAME}_${shard} COMMAND ${T_NAME} WORKING_DIRECTORY ${T_WORKING_DIRECTORY})
    set_tests_properties(${T_NAME}_${shard} PROPERTIES LABELS "${T_LABELS}" TIMEOUT ${T_TIMEOUT}
      ENVIRONMENT "${environment};GTEST_TOTAL_SHARDS=${T_SHARDS};GTEST_SHARD_INDEX=${shard}")
  endforeach()
endfunction()

# tarvix_add_benchmark(NAME n SOURCES ... LIBS ...)
function(tarvix_add_benchmark)
  cmake_parse_arguments(B "" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${B_NAME} ${B_SOURCES})
  tarvix_warnings(${B_NAME})
  target_link_libraries(${B_NAME} PRIVATE ${B_LIBS} benchmark::benchmark)
endfunction()
