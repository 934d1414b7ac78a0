# Installs the build to a fresh prefix outside the source and build trees and plays the tour from
# there with both trees hidden (an empty folder mounted over each, in a mount namespace of its own):
# the installed game must find everything next to itself, print nothing on the terminal, and ship
# a valid .desktop file; the installed glimmerby-catalogue must pass the installed catalogue.
#   -DSOURCE=… -DBUILD=… -DREPLAY=…
string(RANDOM LENGTH 10 tag)
set(top "$ENV{TMPDIR}")
if(top STREQUAL "")
  set(top /tmp)
endif()
set(work "${top}/glimmerby-relocated-${tag}")
set(prefix "${work}/moved prefix")
file(REMOVE_RECURSE ${work})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix "${prefix}" RESULT_VARIABLE code OUTPUT_QUIET)
if(code)
  message(FATAL_ERROR "cmake --install failed: ${code}")
endif()
foreach(f bin/glimmerby bin/glimmerby-catalogue share/applications/glimmerby.desktop
          share/icons/hicolor/48x48/apps/glimmerby.png share/icons/hicolor/128x128/apps/glimmerby.png
          share/icons/hicolor/256x256/apps/glimmerby.png share/icons/hicolor/scalable/apps/glimmerby.svg
          share/doc/glimmerby/LICENSE)
  if(NOT EXISTS "${prefix}/${f}")
    message(FATAL_ERROR "not installed: ${f}")
  endif()
endforeach()

# Runs a command with the build tree, then the source tree, covered (the build may lie inside the
# source); status 97 if a tree still shows through. (No ";" in the script: CMake would split it.)
find_program(unshare unshare REQUIRED)
set(hide sh -c [[mount -t tmpfs hidden "$1" && mount -t tmpfs hidden "$2" && test ! -e "$2/CMakeLists.txt" || exit 97
shift 2
exec "$@"]] sh ${BUILD} ${SOURCE})
function(run_hidden out_code out_stdout out_stderr)
  execute_process(COMMAND ${unshare} --mount --map-root-user ${hide} ${ARGN}
    RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 600)
  if(code EQUAL 97)
    message(FATAL_ERROR "could not hide ${SOURCE} and ${BUILD} (mount namespaces refused?): ${err}")
  endif()
  set(${out_code} ${code} PARENT_SCOPE)
  set(${out_stdout} "${out}" PARENT_SCOPE)
  set(${out_stderr} "${err}" PARENT_SCOPE)
endfunction()

file(COPY ${REPLAY} DESTINATION ${work})
get_filename_component(replay_name ${REPLAY} NAME)
run_hidden(code out err env XDG_CONFIG_HOME=${work}/config "${prefix}/bin/glimmerby" --headless --size 540x960
  --data ${work}/data --replay ${work}/${replay_name} --shots ${work}/shots)
if(code OR NOT err STREQUAL "")
  message(FATAL_ERROR "installed game: exit ${code}\nstderr:\n${err}")
endif()
file(READ ${work}/data/glimmerby.log log)
string(FIND "${log}" "assets: ${prefix}/share/glimmerby/assets" at)
if(at LESS 0)
  message(FATAL_ERROR "the installed game did not use its own assets:\n${log}")
endif()
if(log MATCHES "resource not found")
  message(FATAL_ERROR "the installed game misses resources:\n${log}")
endif()
if(NOT EXISTS ${work}/shots/save-pop.png)
  message(FATAL_ERROR "the tour did not run to its end (no save-pop.png):\n${log}")
endif()

run_hidden(code out err "${prefix}/bin/glimmerby-catalogue" check "${prefix}/share/glimmerby/assets")
if(code OR NOT out MATCHES "all good")
  message(FATAL_ERROR "installed glimmerby-catalogue check: exit ${code}\n${out}${err}")
endif()

find_program(validate desktop-file-validate)
if(validate)
  execute_process(COMMAND ${validate} "${prefix}/share/applications/glimmerby.desktop" RESULT_VARIABLE code
    OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(code)
    message(FATAL_ERROR "desktop-file-validate:\n${out}")
  endif()
endif()
file(REMOVE_RECURSE ${work})
