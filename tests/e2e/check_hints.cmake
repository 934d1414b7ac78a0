# After the hints road: the hand was on screen showing a drag when each dump was taken — phase 0
# on the first colour-block level, phase 2 (the first decoration) on the first cake.
foreach(pair "hint-colorblock;0" "hint-cake-drag;2")
  list(GET pair 0 name)
  list(GET pair 1 phase)
  file(READ ${WORK}/shots/${name}.json dump)
  foreach(want "\"bActive\": true" "\"running\": \"MoveToPosition\"" "\"phase\": ${phase}")
    string(FIND "${dump}" "${want}" at)
    if(at LESS 0)
      message(FATAL_ERROR "${name}: the hand pointer's state has no ${want}")
    endif()
  endforeach()
endforeach()
