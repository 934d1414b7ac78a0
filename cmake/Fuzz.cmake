# gb_fuzz_target(NAME SOURCES ... LIBS ... CORPUS dir): a fuzz target for a parser of outside input.
#
# SOURCES define LLVMFuzzerTestOneInput. Every build makes NAME_replay, which feeds each file of
# CORPUS to that function, and registers it with CTest as NAME_corpus, so the committed corpus is
# replayed on every test run (gcc builds too). With GLIMMERBY_FUZZ (clang, preset "fuzz") NAME is
# also built as a libFuzzer executable: `NAME new/ CORPUS` fuzzes from the corpus and writes what it
# finds to new/ (name CORPUS first and libFuzzer writes into the committed folder).
include_guard(GLOBAL)

function(gb_fuzz_target name)
  cmake_parse_arguments(F "" "CORPUS" "SOURCES;LIBS" ${ARGN})
  if(NOT F_CORPUS)
    message(FATAL_ERROR "gb_fuzz_target(${name}): CORPUS is required")
  endif()
  get_filename_component(corpus ${F_CORPUS} ABSOLUTE)

  add_executable(${name}_replay ${F_SOURCES} ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/fuzz_replay_main.cpp)
  target_link_libraries(${name}_replay PRIVATE ${F_LIBS} gb_warnings)
  add_test(NAME ${name}_corpus COMMAND ${name}_replay ${corpus})

  if(GLIMMERBY_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
      message(FATAL_ERROR "GLIMMERBY_FUZZ needs clang (use the \"fuzz\" preset)")
    endif()
    add_executable(${name} ${F_SOURCES})
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
    target_link_libraries(${name} PRIVATE ${F_LIBS} gb_warnings)
  endif()
endfunction()
