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
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

find_package(PkgConfig REQUIRED)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(SDL2_MIXER REQUIRED IMPORTED_TARGET SDL2_mixer)
pkg_check_modules(SDL2_TTF REQUIRED IMPORTED_TARGET SDL2_ttf)
pkg_check_modules(FONTCONFIG REQUIRED IMPORTED_TARGET fontconfig)
pkg_check_modules(PNG REQUIRED IMPORTED_TARGET libpng)
pkg_check_modules(ZLIB REQUIRED IMPORTED_TARGET zlib)
pkg_check_modules(CURL REQUIRED IMPORTED_TARGET libcurl)
pkg_check_modules(SQLITE REQUIRED IMPORTED_TARGET sqlite3)
pkg_check_modules(PUGIXML REQUIRED IMPORTED_TARGET pugixml)
pkg_check_modules(GLU REQUIRED IMPORTED_TARGET glu)
pkg_check_modules(TOMLPP REQUIRED IMPORTED_TARGET tomlplusplus)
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

# Who may use whom: for each module folder of src/, the other module folders its code may include
# and its libraries may link. Modules not written yet are here too, so they get their boundary when
# their folder lands. Tests, benchmarks and fuzz targets see everything.
set(GB_MODULE_USES_platform "")
set(GB_MODULE_USES_shell platform)
set(GB_MODULE_USES_catalogue platform shell)
set(GB_MODULE_USES_colouring platform shell catalogue)
set(GB_MODULE_USES_drawing platform shell colouring)
set(GB_MODULE_USES_puzzles platform shell)
set(GB_MODULE_USES_instruments platform shell)
set(GB_MODULE_USES_app platform shell catalogue colouring drawing puzzles instruments)

# gb_module_include_folder(MODULE OUT_VAR): a folder of the build tree that holds links to the
# module's own folder of src/ and to those it may use, and nothing else. Code of the module sees
# only that folder, so an include of any other module is not found; includes keep their src/
# spelling ("shell/palette.h").
function(gb_module_include_folder module out)
  if(NOT DEFINED GB_MODULE_USES_${module})
    message(FATAL_ERROR "src/${module} is not in the table of who may use whom (cmake/Glimmerby.cmake)")
  endif()
  set(folder ${PROJECT_BINARY_DIR}/module_includes/${module})
  foreach(m IN ITEMS ${module} ${GB_MODULE_USES_${module}})
    if(NOT IS_SYMLINK ${folder}/${m})
      file(MAKE_DIRECTORY ${folder})
      file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${m} ${folder}/${m} SYMBOLIC)
    endif()
  endforeach()
  set(${out} ${folder} PARENT_SCOPE)
endfunction()

# gb_module(NAME SOURCES... [PUBLIC_LIBS ...] [PRIVATE_LIBS ...]): a static library of src/, in the
# module named by the first folder under src/ (platform, shell, catalogue, ...).
function(gb_module name)
  cmake_parse_arguments(M "" "" "SOURCES;PUBLIC_LIBS;PRIVATE_LIBS" ${ARGN})
  file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR}/src ${CMAKE_CURRENT_SOURCE_DIR})
  string(REGEX REPLACE "/.*" "" module "${rel}")
  gb_module_include_folder(${module} folder)
  add_library(${name} STATIC ${M_SOURCES})
  set_target_properties(${name} PROPERTIES GB_MODULE ${module})
  # Its own code sees the module's folder; code outside every module (tests, benchmarks, fuzz
  # targets, tools) that links it sees all of src/.
  target_include_directories(${name}
    PRIVATE ${folder}
    INTERFACE $<$<NOT:$<BOOL:$<TARGET_PROPERTY:GB_MODULE>>>:${PROJECT_SOURCE_DIR}/src>)
  target_link_libraries(${name} PUBLIC ${M_PUBLIC_LIBS} PRIVATE gb_warnings ${M_PRIVATE_LIBS})
  set_property(GLOBAL APPEND PROPERTY GB_MODULE_TARGETS ${name})
endfunction()

# Once every target exists: a module library links only libraries of modules it may use.
function(gb_check_module_links)
  get_property(targets GLOBAL PROPERTY GB_MODULE_TARGETS)
  set(bad "")
  foreach(t IN LISTS targets)
    get_target_property(module ${t} GB_MODULE)
    get_target_property(libs ${t} LINK_LIBRARIES)
    foreach(lib IN LISTS libs)
      if(TARGET ${lib})
        get_target_property(used ${lib} GB_MODULE)
        if(used AND NOT used STREQUAL module AND NOT used IN_LIST GB_MODULE_USES_${module})
          list(APPEND bad "${t} (${module}) links ${lib} (${used})")
        endif()
      endif()
    endforeach()
  endforeach()
  if(bad)
    list(JOIN bad "\n  " text)
    message(FATAL_ERROR "Module boundaries broken (see who may use whom in cmake/Glimmerby.cmake):\n  ${text}")
  endif()
endfunction()
cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL gb_check_module_links)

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
