# Builds one target that must not compile, and passes only when the build fails with the
# expected diagnostic.
#   cmake -DBUILD_DIR=<build tree> -DTARGET=<target> -DDIAGNOSTIC=<text> -P ExpectCompileError.cmake
execute_process(
    COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} --target ${TARGET}
    RESULT_VARIABLE result
    OUTPUT_VARIABLE output
    ERROR_VARIABLE output)
if(result EQUAL 0)
    message(FATAL_ERROR "${TARGET} compiled, but it must not:\n${output}")
endif()
if(NOT output MATCHES "error:[^\n]*${DIAGNOSTIC}")
    message(FATAL_ERROR "${TARGET} failed, but not with an error about '${DIAGNOSTIC}':\n${output}")
endif()
message(STATUS "${TARGET} was refused: ${DIAGNOSTIC}")
