# Shared build settings and helpers for every target of the project.

add_library(gb_warnings INTERFACE)
target_compile_options(gb_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual
  -Wcast-align -Wdouble-promotion -Wformat=2 -Wimplicit-fallthrough)

if(GLIMMERBY_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# Fuzz builds instrument every library for coverage, so libFuzzer sees inside what it fuzzes;
# gb_fuzz_target (cmake/Fuzz.cmake) links the fuzzer itself.
if(GLIMMERBY_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link,address -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address)
endif()

find_package(PkgConfig REQUIRED)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(SDL2_MIXER REQUIRED IMPORTED_TARGET SDL2_mixer)
pkg_check_modules(SDL2_TTF REQUIRED IMPORTED_TARGET SDL2_ttf)
pkg_check_modules(FONTCONFIG REQUIRED IMPORTED_TARGET fontconfig)
pkg_check_modules(PNG REQUIRED IMPORTED_TARGET libpng)
pkg_check_modules(CURL REQUIRED IMPORTED_TARGET libcurl)
pkg_check_modules(SQLITE REQUIRED IMPORTED_TARGET sqlite3)
pkg_check_modules(PUGIXML REQUIRED IMPORTED_TARGET pugixml)
pkg_check_modules(GLU REQUIRED IMPORTED_TARGET glu)
find_package(nlohmann_json 3 REQUIRED)
find_package(GTest REQUIRED)
find_package(Threads REQUIRED)

# Adds every immediate subfolder of the current source folder that has a CMakeLists.txt,
# so parallel work on separate modules never touches a shared list.
function(gb_add_subfolders)
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child IN LISTS children)
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${child} AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

# gb_module(NAME SOURCES... [PUBLIC_LIBS ...] [PRIVATE_LIBS ...]): a static library of src/.
function(gb_module name)
  cmake_parse_arguments(M "" "" "SOURCES;PUBLIC_LIBS;PRIVATE_LIBS" ${ARGN})
  add_library(${name} STATIC ${M_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${M_PUBLIC_LIBS} PRIVATE gb_warnings ${M_PRIVATE_LIBS})
endfunction()

# gb_test(NAME SOURCES... LIBS ...): a GoogleTest executable registered with CTest.
add_library(gb_test_env OBJECT ${PROJECT_SOURCE_DIR}/tests/support/test_env.cpp)

# The TestGame harness, made on first use (it needs the whole engine layer).
function(gb_use_test_game)
  if(NOT TARGET gb_testgame)
    add_library(gb_testgame STATIC ${PROJECT_SOURCE_DIR}/tests/support/test_game.cpp)
    target_include_directories(gb_testgame PUBLIC ${PROJECT_SOURCE_DIR}/tests/support)
    target_link_libraries(gb_testgame PUBLIC gb_game PRIVATE gb_warnings)
    target_compile_definitions(gb_testgame PRIVATE GLIMMERBY_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  endif()
endfunction()
function(gb_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES} $<TARGET_OBJECTS:gb_test_env>)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main gb_warnings)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "GLIMMERBY_SOURCE=${PROJECT_SOURCE_DIR}")
endfunction()
