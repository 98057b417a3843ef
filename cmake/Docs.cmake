# SPDX-License-Identifier: MIT
# The API reference: `cmake --build <build> --target docs` runs Doxygen over the installed
# headers into <build>/docs/html. It fails when an export has no documentation or a
# documentation comment has an error (the warnings are in <build>/docs/warnings.log).
find_program(DOXYGEN_EXECUTABLE doxygen)
if(NOT DOXYGEN_EXECUTABLE)
    message(STATUS "doxygen not found: no docs target")
    return()
endif()

# Doxygen starts the comment filter once per header: the system's own interpreter starts
# fastest (a version manager's wrapper can take seconds per start).
find_program(TQBASE_DOCS_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH)
if(NOT TQBASE_DOCS_PYTHON)
    find_program(TQBASE_DOCS_PYTHON python3 REQUIRED)
endif()

set(TQBASE_DOCS_OUTPUT ${CMAKE_BINARY_DIR}/docs)
set(docs_inputs "")
foreach(header IN LISTS TQBASE_PUBLIC_HEADERS)
    list(APPEND docs_inputs ${PROJECT_SOURCE_DIR}/tqbase/${header})
endforeach()
list(APPEND docs_inputs ${TQBASE_GENERATED_INCLUDE_DIR}/TQBaseVersion.h
                        ${PROJECT_SOURCE_DIR}/docs/reference-main.md)
list(JOIN docs_inputs " \\\n                         " TQBASE_DOCS_INPUT)
configure_file(${PROJECT_SOURCE_DIR}/docs/Doxyfile.in ${TQBASE_DOCS_OUTPUT}/Doxyfile @ONLY)

add_custom_command(OUTPUT ${TQBASE_DOCS_OUTPUT}/html/index.html
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${TQBASE_DOCS_OUTPUT}/html
    COMMAND ${CMAKE_COMMAND} -DDOXYGEN=${DOXYGEN_EXECUTABLE} -DFOLDER=${TQBASE_DOCS_OUTPUT}
            -P ${PROJECT_SOURCE_DIR}/tools/docs/RunDoxygen.cmake
    DEPENDS ${docs_inputs} ${TQBASE_DOCS_OUTPUT}/Doxyfile ${PROJECT_SOURCE_DIR}/tools/docs/doxygen_filter.py
            ${PROJECT_SOURCE_DIR}/tools/docs/RunDoxygen.cmake
    WORKING_DIRECTORY ${TQBASE_DOCS_OUTPUT}
    COMMENT "API reference (Doxygen) into ${TQBASE_DOCS_OUTPUT}/html")
add_custom_target(docs DEPENDS ${TQBASE_DOCS_OUTPUT}/html/index.html)
