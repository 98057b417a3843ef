# SPDX-License-Identifier: MIT
# What `cmake --install` gives a host project: the headers, import libraries, DLLs (with
# the mingw runtime DLLs they need), the framework's start-up library and a CMake package,
# so that a host says
#
#   find_package(TQBase CONFIG REQUIRED)
#   target_link_libraries(myhost PRIVATE TQBase::TQBase)
#
# Layout below the prefix:
#   include/TQBase/   TQBase.h and the headers it includes, in their folders, and
#                     TQBaseVersion.h
#   include/tqafx/    the framework headers (afxwin.h, ...)
#   lib/              import libraries, the start-up library (libafxmain.a)
#   lib/cmake/TQBase/ the package
#   bin/              TQBase.dll, tqafx.dll and the mingw runtime DLLs
#   share/TQBase/language/  the library's own texts in English, Chinese and German, as
#                     fragments to append to a host's language files (SetLibraryLanguage)
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(TQBASE_INSTALL_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/TQBase)

# The headers a host reaches from TQBase.h: the quoted includes, followed from file to
# file. Only those are installed, in the folders they have below tqbase/, so that the
# relative includes still resolve; the library's private headers stay behind. Any header
# read here makes CMake configure again when it changes.
function(tq_public_headers root first out)
    set(pending ${first})
    set(found "")
    while(pending)
        list(POP_FRONT pending header)
        if(header IN_LIST found)
            continue()
        endif()
        list(APPEND found ${header})
        set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${root}/${header})
        file(STRINGS ${root}/${header} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]+\"")
        get_filename_component(dir ${header} DIRECTORY)
        foreach(line IN LISTS includes)
            string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" name "${line}")
            if(dir)
                set(name ${dir}/${name})
            endif()
            cmake_path(NORMAL_PATH name)
            if(name MATCHES "^\\.\\./" OR NOT EXISTS ${root}/${name})
                message(FATAL_ERROR "${root}/${header} includes \"${name}\", which is not a header below ${root}")
            endif()
            list(APPEND pending ${name})
        endforeach()
    endwhile()
    set(${out} ${found} PARENT_SCOPE)
endfunction()

tq_public_headers(${PROJECT_SOURCE_DIR}/tqbase TQBase.h TQBASE_PUBLIC_HEADERS)
foreach(header IN LISTS TQBASE_PUBLIC_HEADERS)
    get_filename_component(dir ${header} DIRECTORY)
    install(FILES ${PROJECT_SOURCE_DIR}/tqbase/${header} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/TQBase/${dir})
endforeach()
# The version header is made by the build (cmake/VersionInfo.cmake).
install(FILES ${TQBASE_GENERATED_INCLUDE_DIR}/TQBaseVersion.h DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/TQBase)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/afx/include/ DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/tqafx
        FILES_MATCHING PATTERN "*.h")

# Usage requirements of the installed targets. Hosts compile with the definitions the
# library was built with (Unicode, the same Windows version), taken from the top folder.
target_include_directories(tqafx INTERFACE $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}/tqafx>)
target_include_directories(TQBase INTERFACE $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}/TQBase>)
get_directory_property(TQBASE_DEFINITIONS DIRECTORY ${PROJECT_SOURCE_DIR} COMPILE_DEFINITIONS)
foreach(definition IN LISTS TQBASE_DEFINITIONS)
    target_compile_definitions(tqafx INTERFACE $<INSTALL_INTERFACE:${definition}>)
endforeach()
list(JOIN TQBASE_DEFINITIONS " " TQBASE_DEFINITIONS_TEXT)

set_target_properties(tqafx PROPERTIES EXPORT_NAME afx)
install(TARGETS tqafx afxmain TQBase EXPORT TQBaseTargets
        RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(FILES ${MINGW_RUNTIME_DLL_PATHS} DESTINATION ${CMAKE_INSTALL_BINDIR})

install(EXPORT TQBaseTargets NAMESPACE TQBase:: DESTINATION ${TQBASE_INSTALL_CMAKEDIR})
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/TQBaseConfig.cmake.in
    ${CMAKE_BINARY_DIR}/TQBaseConfig.cmake
    INSTALL_DESTINATION ${TQBASE_INSTALL_CMAKEDIR}
    PATH_VARS CMAKE_INSTALL_BINDIR)
# The version check also refuses a package of the other architecture (pointer size).
write_basic_package_version_file(${CMAKE_BINARY_DIR}/TQBaseConfigVersion.cmake
    COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_BINARY_DIR}/TQBaseConfig.cmake ${CMAKE_BINARY_DIR}/TQBaseConfigVersion.cmake
        DESTINATION ${TQBASE_INSTALL_CMAKEDIR})

# The library's own texts (LibraryLanguage.h), one fragment per language.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/tqbase/dictionary/language/ DESTINATION ${CMAKE_INSTALL_DATADIR}/TQBase/language
        FILES_MATCHING PATTERN "*.ini")

# The programs: the command-line host and the sample host with its language folder.
install(TARGETS tqbase_cli tqdemo RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/demo/Language DESTINATION ${CMAKE_INSTALL_BINDIR}
        FILES_MATCHING PATTERN "*.ini")

# The cross toolchain files a host project configures with (-DCMAKE_TOOLCHAIN_FILE=
# <prefix>/lib/cmake/TQBase/toolchain-<arch>.cmake), the licence and the notes, and the
# consumer example, a host project of its own that builds against this tree.
install(FILES ${PROJECT_SOURCE_DIR}/cmake/toolchain-i686-w64-mingw32.cmake
              ${PROJECT_SOURCE_DIR}/cmake/toolchain-x86_64-w64-mingw32.cmake
              ${PROJECT_SOURCE_DIR}/cmake/mingw-posix-common.cmake
        DESTINATION ${TQBASE_INSTALL_CMAKEDIR})
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/CHANGELOG.md
        DESTINATION .)
install(FILES ${PROJECT_SOURCE_DIR}/tests/consumer/CMakeLists.txt ${PROJECT_SOURCE_DIR}/tests/consumer/ConsumerHost.cpp
        DESTINATION examples/consumer)

# Our DLLs and programs are installed stripped, each with its debug information in a
# .debug file beside it that the binary names (--add-gnu-debuglink), so a debugger finds
# it. The mingw runtime DLLs are stripped only: their debug information belongs to the
# toolchain's packages.
set(TQBASE_DEBUG_SPLIT_FILES TQBase.dll tqafx.dll tqbase.exe tqdemo.exe)
install(CODE "
    set(bin \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
    foreach(file IN ITEMS ${TQBASE_DEBUG_SPLIT_FILES})
        execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --only-keep-debug \${file} \${file}.debug
                        COMMAND_ERROR_IS_FATAL ANY WORKING_DIRECTORY \${bin})
        execute_process(COMMAND \"${CMAKE_STRIP}\" --strip-unneeded \${file}
                        COMMAND_ERROR_IS_FATAL ANY WORKING_DIRECTORY \${bin})
        execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --add-gnu-debuglink=\${file}.debug \${file}
                        COMMAND_ERROR_IS_FATAL ANY WORKING_DIRECTORY \${bin})
    endforeach()
    foreach(file IN ITEMS ${MINGW_RUNTIME_DLLS})
        execute_process(COMMAND \"${CMAKE_STRIP}\" --strip-unneeded \${file}
                        COMMAND_ERROR_IS_FATAL ANY WORKING_DIRECTORY \${bin})
    endforeach()
")

# `cpack` (run in the build folder) makes the release archive from this install tree:
# TQBase-<version>-win32.zip or -win64.zip, into <build>/package.
if(CMAKE_SIZEOF_VOID_P EQUAL 8)
    set(TQBASE_ARCHIVE_ARCH win64)
else()
    set(TQBASE_ARCHIVE_ARCH win32)
endif()
# cpack packs what the build made and never builds itself (its install step would otherwise
# build every target first, relinking programs that tests may be running meanwhile).
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME TQBase)
set(CPACK_PACKAGE_VENDOR "The TQBase developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_FILE_NAME TQBase-${PROJECT_VERSION}-${TQBASE_ARCHIVE_ARCH})
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
include(CPack)
