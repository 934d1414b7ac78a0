# After save_work.replay: one work image, 8-bit RGB without alpha, as large as the picture frame
# (512 canvas units of a 540-unit screen 1080 pixels wide: 1024 pixels); its key and counter
# written by the first save, reopened as one undo step, and left alone by the second save.
set(image ${WORK}/data/zwfolder_zw01_history_1.png)
if(NOT EXISTS ${image})
  message(FATAL_ERROR "no work image ${image}")
endif()
file(GLOB works ${WORK}/data/*_history_*.png)
list(LENGTH works count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "expected one work image, found: ${works}")
endif()
file(READ ${image} header OFFSET 16 LIMIT 10 HEX)
# Width, height (big-endian), bit depth, colour type 2 (RGB).
if(NOT header STREQUAL "00000400000004000802")
  message(FATAL_ERROR "the work image is not 1024 x 1024 8-bit RGB: IHDR ${header}")
endif()

include(${CMAKE_CURRENT_LIST_DIR}/dump_json.cmake)

function(expect_works dump)
  gb_dump_pref(${dump} history_images list)
  gb_dump_pref(${dump} zwfolder_zw01 counter)
  if(NOT list STREQUAL "zwfolder_zw01_1\n" OR NOT counter STREQUAL "1")
    message(FATAL_ERROR "${dump}: works list \"${list}\", counter \"${counter}\"")
  endif()
endfunction()
expect_works(first-save)
expect_works(second-save)

# The reopened page: the restored work is the one undo step, and the next order is 11.
gb_dump_component(reopened Scripts PaintController HistoryOperations steps)
gb_dump_component(reopened Scripts PaintController currentOrder order)
if(NOT steps EQUAL 1 OR NOT order EQUAL 11)
  message(FATAL_ERROR "reopened work: HistoryOperations ${steps}, currentOrder ${order}")
endif()
file(READ ${WORK}/shots/reopened.json json)
string(JSON index GET "${json}" Pelanor.Config historyIndex)
string(JSON fresh GET "${json}" Pelanor.Config isNewTexture)
if(NOT index EQUAL 1 OR NOT fresh STREQUAL "OFF")
  message(FATAL_ERROR "reopened work: historyIndex ${index}, isNewTexture ${fresh}")
endif()
