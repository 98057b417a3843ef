# Copies the mingw runtime DLLs next to our programs, so that they start under Wine (or on
# a Windows machine) without any search path set up.
set(_runtime_dlls libstdc++-6.dll libgcc_s_dw2-1.dll libwinpthread-1.dll)
foreach(dll IN LISTS _runtime_dlls)
    find_file(_dll_path_${dll} ${dll} PATHS ${MINGW_RUNTIME_DIRS} NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
    if(NOT _dll_path_${dll})
        message(FATAL_ERROR "mingw runtime DLL ${dll} not found in ${MINGW_RUNTIME_DIRS}")
    endif()
    file(COPY ${_dll_path_${dll}} DESTINATION ${CMAKE_RUNTIME_OUTPUT_DIRECTORY})
endforeach()
