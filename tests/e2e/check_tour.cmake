# After tour.replay: the tap on the owl's card opened the owl, not a neighbour of it.
include(${CMAKE_CURRENT_LIST_DIR}/dump_json.cmake)
file(READ ${WORK}/shots/page.json json)
string(JSON album GET "${json}" Pelanor.Config albumFolder)
string(JSON picture GET "${json}" Pelanor.Config textureName)
if(NOT album STREQUAL "animals" OR NOT picture STREQUAL "owl")
  message(FATAL_ERROR "the owl's card opened \"${album}/${picture}\"")
endif()
