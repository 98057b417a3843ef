# SPDX-License-Identifier: MIT
# Copies the mingw runtime DLLs next to our programs, so that they start under Wine (or on
# a Windows machine) without any search path set up. The exception-handling runtime
# differs by architecture: DWARF-2 unwinding on 32-bit, SEH on 64-bit.
if(CMAKE_SIZEOF_VOID_P EQUAL 8)
    set(MINGW_RUNTIME_DLLS libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
else()
    set(MINGW_RUNTIME_DLLS libstdc++-6.dll libgcc_s_dw2-1.dll libwinpthread-1.dll)
endif()
set(MINGW_RUNTIME_DLL_PATHS "")
foreach(dll IN LISTS MINGW_RUNTIME_DLLS)
    find_file(_dll_path_${dll} ${dll} PATHS ${MINGW_RUNTIME_DIRS} NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
    if(NOT _dll_path_${dll})
        message(FATAL_ERROR "mingw runtime DLL ${dll} not found in ${MINGW_RUNTIME_DIRS}")
    endif()
    file(COPY ${_dll_path_${dll}} DESTINATION ${CMAKE_RUNTIME_OUTPUT_DIRECTORY})
    list(APPEND MINGW_RUNTIME_DLL_PATHS ${_dll_path_${dll}})
endforeach()
