# After the puzzle road: both puzzles ended on the victory screen, the classic one in classic mode
# and the colour-block one after it, in colour-block mode at album 0, level 0.
foreach(pair "victory;Classic" "colorblock-victory;ColorBlock")
  list(GET pair 0 name)
  list(GET pair 1 mode)
  file(READ ${WORK}/shots/${name}.json dump)
  string(JSON screen GET "${dump}" screen)
  string(JSON played GET "${dump}" "Tessaro.Config" GameMode)
  if(NOT screen STREQUAL "Vectory" OR NOT played STREQUAL mode)
    message(FATAL_ERROR "${name}: on \"${screen}\" in mode ${played}, expected \"Vectory\" in ${mode}")
  endif()
endforeach()
