# After road.replay: the save listed the work and raised the badge, the continued work is the one
# undo step, and deleting it took the file and the key. With SERVED set, the pictures came from the
# loopback server.
include(${CMAKE_CURRENT_LIST_DIR}/dump_json.cmake)
set(image ${WORK}/data/zwfolder_zw01_history_1.png)

gb_dump_pref(07-saved history_images list)
gb_dump_pref(07-saved zwfolder_zw01 counter)
gb_dump_active(07-saved Canvas/MainMenu/mianPanel/bar/myWorkBtn/newImage badge)
if(NOT list STREQUAL "zwfolder_zw01_1\n" OR NOT counter STREQUAL "1" OR NOT badge STREQUAL "ON")
  message(FATAL_ERROR "after the save: works list \"${list}\", counter \"${counter}\", badge \"${badge}\"")
endif()

gb_dump_component(10-continued Scripts PaintController HistoryOperations steps)
gb_dump_component(10-continued Scripts PaintController currentOrder order)
if(NOT steps EQUAL 1 OR NOT order EQUAL 11)
  message(FATAL_ERROR "continued work: HistoryOperations \"${steps}\", currentOrder \"${order}\"")
endif()

gb_dump_pref(11-deleted history_images list)
if(NOT list STREQUAL "" OR EXISTS ${image})
  message(FATAL_ERROR "after the delete: works list \"${list}\", image there: ${image}")
endif()

if(SERVED)
  foreach(path zwfolder/images.json zwfolder/zw01_line.png zwfolder/zw01_color.png zwfolder/zw01_svg.svg)
    if(NOT err MATCHES "serve_and_run: served /+${path}")
      message(FATAL_ERROR "the server was never asked for ${path}:\n${err}")
    endif()
  endforeach()
elseif(err MATCHES "serve_and_run")
  message(FATAL_ERROR "the assets-folder run went to a server")
endif()
