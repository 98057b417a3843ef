# SPDX-License-Identifier: MIT
# The package's version, written once (project() in the top CMakeLists.txt), reaches hosts
# and files from here:
#   TQBaseVersion.h       the TQBASE_VERSION_* macros, installed with the headers;
#   tq_version_resource() a version resource (file and product version, description,
#                         company, copyright) for a DLL or program, made from that header.

set(TQBASE_GENERATED_INCLUDE_DIR ${CMAKE_BINARY_DIR}/generated/include)
configure_file(${CMAKE_CURRENT_LIST_DIR}/TQBaseVersion.h.in
               ${TQBASE_GENERATED_INCLUDE_DIR}/TQBaseVersion.h @ONLY)

# tq_version_resource(target "description")
function(tq_version_resource target description)
    get_target_property(type ${target} TYPE)
    get_target_property(name ${target} OUTPUT_NAME)
    if(NOT name)
        set(name ${target})
    endif()
    if(type STREQUAL "EXECUTABLE")
        set(TQ_VERSION_FILE_TYPE VFT_APP)
        set(suffix ${CMAKE_EXECUTABLE_SUFFIX})
    else()
        set(TQ_VERSION_FILE_TYPE VFT_DLL)
        set(suffix ${CMAKE_SHARED_LIBRARY_SUFFIX})
    endif()
    get_target_property(prefix ${target} PREFIX)
    if(NOT prefix OR type STREQUAL "EXECUTABLE")
        set(prefix "")
    endif()
    set(TQ_VERSION_INTERNAL_NAME ${name})
    set(TQ_VERSION_FILE_NAME ${prefix}${name}${suffix})
    set(TQ_VERSION_DESCRIPTION "${description}")
    set(rc ${CMAKE_BINARY_DIR}/generated/version/${target}.rc)
    configure_file(${PROJECT_SOURCE_DIR}/cmake/VersionInfo.rc.in ${rc} @ONLY)
    target_sources(${target} PRIVATE ${rc})
    set_property(SOURCE ${rc} TARGET_DIRECTORY ${target} APPEND PROPERTY
        OBJECT_DEPENDS ${TQBASE_GENERATED_INCLUDE_DIR}/TQBaseVersion.h)
    target_compile_options(${target} PRIVATE $<$<COMPILE_LANGUAGE:RC>:-I${TQBASE_GENERATED_INCLUDE_DIR}>)
endfunction()
