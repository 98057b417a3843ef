# SPDX-License-Identifier: MIT
# Builds one target that must not compile (or link), and passes only when the build fails
# with the expected diagnostic: a compiler error naming DIAGNOSTIC, or any output line
# matching the regular expression PATTERN (for the linker's messages).
#   cmake -DBUILD_DIR=<build tree> -DTARGET=<target> -DDIAGNOSTIC=<text> -P ExpectCompileError.cmake
#   cmake -DBUILD_DIR=<build tree> -DTARGET=<target> -DPATTERN=<regex> -P ExpectCompileError.cmake
execute_process(
    COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} --target ${TARGET}
    RESULT_VARIABLE result
    OUTPUT_VARIABLE output
    ERROR_VARIABLE output)
if(result EQUAL 0)
    message(FATAL_ERROR "${TARGET} compiled, but it must not:\n${output}")
endif()
if(NOT DEFINED PATTERN)
    set(PATTERN "error:[^\n]*${DIAGNOSTIC}")
endif()
if(NOT output MATCHES "${PATTERN}")
    message(FATAL_ERROR "${TARGET} failed, but not with a message matching '${PATTERN}':\n${output}")
endif()
message(STATUS "${TARGET} was refused: ${CMAKE_MATCH_0}")
