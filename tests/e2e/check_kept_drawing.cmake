# After free_draw.replay: the kept drawing is in the pictures folder the test gave the game, a PNG
# of the canvas alone (540 units of canvas across), 8-bit RGB.
set(image ${WORK}/pictures/Glimmerby/drawing-001.png)
if(NOT EXISTS ${image})
  message(FATAL_ERROR "no kept drawing ${image}")
endif()
file(READ ${image} header OFFSET 16 LIMIT 10 HEX)
string(SUBSTRING ${header} 0 8 width)
string(SUBSTRING ${header} 16 4 format)
# The screen is drawn at most 9:16 wide (borders beside it), so the canvas is 1080 pixels across
# at 1080x1920 and 1200x1920, and 608 at 1920x1080.
set(expected_width 00000438)
if(SIZE STREQUAL "1920x1080")
  set(expected_width 00000260)
endif()
if(NOT width STREQUAL expected_width OR NOT format STREQUAL "0802")
  message(FATAL_ERROR "the kept drawing is not ${expected_width} pixels wide 8-bit RGB: IHDR ${header}")
endif()
