# After the cake road: the decorated cake ended on the victory screen in cake mode, and its next
# level opened the cake page again on cake 2.
file(READ ${WORK}/shots/cake-victory.json dump)
string(JSON screen GET "${dump}" screen)
string(JSON played GET "${dump}" "Tessaro.Config" GameMode)
if(NOT screen STREQUAL "Vectory" OR NOT played STREQUAL "CakeMode")
  message(FATAL_ERROR "cake-victory: on \"${screen}\" in mode ${played}, expected \"Vectory\" in CakeMode")
endif()
file(READ ${WORK}/shots/cake-next.json dump)
string(JSON screen GET "${dump}" screen)
string(JSON level GET "${dump}" "Tessaro.Config" CurrentLevel)
if(NOT screen STREQUAL "CakePage" OR NOT level EQUAL 2)
  message(FATAL_ERROR "cake-next: on \"${screen}\" at level ${level}, expected \"CakePage\" at level 2")
endif()
