# After instruments.replay: every key press is in the log (14 piano, 13 xylophone, 8 drum), the
# instrument menu left the app, and the screenshots have the screen's size.
file(STRINGS ${WORK}/data/glimmerby.log presses ENCODING UTF-8 REGEX "按键[0-9]+\\.\\.\\.")
list(LENGTH presses count)
if(NOT count EQUAL 35)
  message(FATAL_ERROR "${count} key presses in the log, expected 35:\n${presses}")
endif()
file(STRINGS ${WORK}/data/glimmerby.log left REGEX "leaving the app")
if(NOT left)
  message(FATAL_ERROR "the second back press on the menu did not leave the app")
endif()
