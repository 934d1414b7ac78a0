# Installs the build to a fresh prefix and plays the tour from there: the installed game must find
# its catalogue next to itself (not in the configured prefix or the source tree), print nothing on
# the terminal, and ship a valid .desktop file.
#   -DBUILD=… -DREPLAY=… -DWORK=…
file(REMOVE_RECURSE ${WORK})
set(prefix "${WORK}/moved prefix")
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix "${prefix}" RESULT_VARIABLE code OUTPUT_QUIET)
if(code)
  message(FATAL_ERROR "cmake --install failed: ${code}")
endif()
foreach(f bin/glimmerby share/applications/glimmerby.desktop share/icons/hicolor/48x48/apps/glimmerby.png
          share/icons/hicolor/128x128/apps/glimmerby.png share/icons/hicolor/256x256/apps/glimmerby.png
          share/icons/hicolor/scalable/apps/glimmerby.svg share/doc/glimmerby/LICENSE)
  if(NOT EXISTS "${prefix}/${f}")
    message(FATAL_ERROR "not installed: ${f}")
  endif()
endforeach()
execute_process(COMMAND "${prefix}/bin/glimmerby" --headless --size 540x960 --data ${WORK}/data --replay ${REPLAY}
  --shots ${WORK}/shots RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 600)
if(code OR NOT err STREQUAL "")
  message(FATAL_ERROR "installed game: exit ${code}\nstderr:\n${err}")
endif()
file(READ ${WORK}/data/glimmerby.log log)
string(FIND "${log}" "assets: ${prefix}/share/glimmerby/assets" at)
if(at LESS 0)
  message(FATAL_ERROR "the installed game did not use its own assets:\n${log}")
endif()
if(log MATCHES "resource not found")
  message(FATAL_ERROR "the installed game misses resources:\n${log}")
endif()
find_program(validate desktop-file-validate)
if(validate)
  execute_process(COMMAND ${validate} "${prefix}/share/applications/glimmerby.desktop" RESULT_VARIABLE code
    OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(code)
    message(FATAL_ERROR "desktop-file-validate:\n${out}")
  endif()
endif()
