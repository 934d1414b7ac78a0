# After free_draw.replay: the kept drawing is in the pictures folder the test gave the game, a PNG
# of the canvas alone (540 units of canvas at 2 pixels a unit across), 8-bit RGB.
set(image ${WORK}/pictures/Glimmerby/drawing-001.png)
if(NOT EXISTS ${image})
  message(FATAL_ERROR "no kept drawing ${image}")
endif()
file(READ ${image} header OFFSET 16 LIMIT 10 HEX)
string(SUBSTRING ${header} 0 8 width)
string(SUBSTRING ${header} 16 4 format)
set(expected_width 00000438)  # 1080 at 1080x1920
if(SIZE STREQUAL "1200x1920")
  set(expected_width 000004b0)  # 1200
endif()
if(NOT width STREQUAL expected_width OR NOT format STREQUAL "0802")
  message(FATAL_ERROR "the kept drawing is not ${expected_width} pixels wide 8-bit RGB: IHDR ${header}")
endif()
