# Compiles a one-line probe as code of MODULE would be compiled (its include folder only) and fails
# unless the outcome is EXPECT: "builds" or "refused". Run as:
#   cmake -DCOMPILER=<c++> -DFOLDER=<module include folder> -DHEADER=<path from src/> -DEXPECT=... -DWORK=<dir> -P boundary_probe.cmake
file(MAKE_DIRECTORY ${WORK})
string(MAKE_C_IDENTIFIER "${HEADER}" id)
set(probe ${WORK}/probe_${id}.cpp)
file(WRITE ${probe} "#include \"${HEADER}\"\n")
execute_process(COMMAND ${COMPILER} -std=c++20 -fsyntax-only -I${FOLDER} ${probe}
  RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET)
if(EXPECT STREQUAL "builds" AND NOT rc EQUAL 0)
  message(FATAL_ERROR "including \"${HEADER}\" with ${FOLDER} should build:\n${err}")
elseif(EXPECT STREQUAL "refused" AND (rc EQUAL 0 OR NOT err MATCHES "not found"))
  message(FATAL_ERROR "including \"${HEADER}\" with ${FOLDER} should be refused (file not found), got ${rc}:\n${err}")
endif()
message(STATUS "\"${HEADER}\" ${EXPECT}")
