# glimmerby-catalogue import on a fresh catalogue folder, then the game on that folder with a replay.
#   -DTOOL=glimmerby-catalogue -DSVG=picture.svg -DALBUM=name -DCATALOGUE=folder, and what run_replay.cmake takes
file(REMOVE_RECURSE ${CATALOGUE})
execute_process(COMMAND ${TOOL} import ${SVG} --album ${ALBUM} --into ${CATALOGUE}
  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "import: exit ${code}\n${out}${err}")
endif()
message(STATUS "${out}${err}")
list(APPEND EXTRA_ARGS --assets ${CATALOGUE})
include(${CMAKE_CURRENT_LIST_DIR}/run_replay.cmake)
