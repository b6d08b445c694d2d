# Inside the fuzz build tree (clang; the engine and the skeleton library are built here with
# the sanitizers and coverage, from CMAKE_CXX_FLAGS): the fuzzers themselves.
include("${CMAKE_CURRENT_LIST_DIR}/FuzzTargetList.cmake")

# The stored state's classes and the world clock's request, without the rest of the game.
add_library(tarvix_fuzz_progression STATIC
  "${CMAKE_SOURCE_DIR}/src/progression/SPEncryption.cpp"
  "${CMAKE_SOURCE_DIR}/src/progression/SPFileModel.cpp"
  "${CMAKE_SOURCE_DIR}/src/progression/SPUserDefault.cpp"
  "${CMAKE_SOURCE_DIR}/src/progression/StoredJson.cpp"
  "${CMAKE_SOURCE_DIR}/src/progression/SPWorldTimeRequest.cpp")
tarvix_warnings(tarvix_fuzz_progression)
target_include_directories(tarvix_fuzz_progression PUBLIC
  "${CMAKE_SOURCE_DIR}/src" "${TARVIX_GENERATED_INCLUDE_DIR}" ${RAPIDJSON_INCLUDE_DIRS})
target_link_libraries(tarvix_fuzz_progression PUBLIC tarvix_engine)

add_custom_target(tarvix_fuzzers)
foreach(target ${TARVIX_FUZZ_TARGETS})
  add_executable(fuzz_${target} "${CMAKE_CURRENT_LIST_DIR}/targets/${target}.cpp"
                                "${CMAKE_CURRENT_LIST_DIR}/FuzzSupport.cpp")
  tarvix_warnings(fuzz_${target})
  target_include_directories(fuzz_${target} PRIVATE "${CMAKE_CURRENT_LIST_DIR}" ${RAPIDJSON_INCLUDE_DIRS})
  target_link_options(fuzz_${target} PRIVATE -fsanitize=fuzzer)
  target_link_libraries(fuzz_${target} PRIVATE tarvix_fuzz_progression tarvix_skeleton)
  add_dependencies(tarvix_fuzzers fuzz_${target})
endforeach()
