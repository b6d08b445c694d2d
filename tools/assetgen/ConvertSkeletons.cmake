# Converts every generated skeleton JSON under ROOT into the binary .skel beside it.
# Usage: cmake -DSKELCONV=<converter> -DROOT=<resources> -P ConvertSkeletons.cmake
file(GLOB_RECURSE skeleton_jsons "${ROOT}/*/spine/*.json")
list(SORT skeleton_jsons)
foreach(json ${skeleton_jsons})
  string(REGEX REPLACE "\\.json$" ".skel" skel "${json}")
  execute_process(COMMAND "${SKELCONV}" "${json}" "${skel}" RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "skelconv failed on ${json}")
  endif()
endforeach()
