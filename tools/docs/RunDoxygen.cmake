# SPDX-License-Identifier: MIT
# Runs Doxygen in the reference's folder and fails, showing its warnings, when it reports
# any (Doxyfile: WARN_AS_ERROR = FAIL_ON_WARNINGS, warnings into warnings.log). Doxygen
# writes every page before it fails: the index goes, so that the next build runs it again.
#   cmake -DDOXYGEN=<doxygen> -DFOLDER=<reference folder> -P RunDoxygen.cmake
execute_process(COMMAND ${DOXYGEN} Doxyfile WORKING_DIRECTORY ${FOLDER} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    file(REMOVE ${FOLDER}/html/index.html)
    set(warnings "")
    if(EXISTS ${FOLDER}/warnings.log)
        file(READ ${FOLDER}/warnings.log warnings)
    endif()
    message(FATAL_ERROR "The API reference has warnings (an export without documentation, or a "
                        "documentation error):\n${warnings}")
endif()
