# What `cmake --install` gives a host project: the headers, import libraries, DLLs (with
# the mingw runtime DLLs they need), the framework's start-up library and a CMake package,
# so that a host says
#
#   find_package(TQBase CONFIG REQUIRED)
#   target_link_libraries(myhost PRIVATE TQBase::TQBase)
#
# Layout below the prefix:
#   include/TQBase/   TQBase.h and the headers it includes, in their folders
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
