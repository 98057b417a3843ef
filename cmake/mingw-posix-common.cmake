# SPDX-License-Identifier: MIT
# What both toolchain files share: the posix thread-model mingw-w64 compilers of the
# architecture named by TOOLCHAIN_PREFIX (the win32 model has no std::mutex, which
# GoogleTest needs), the target's own root for libraries and headers, the mingw runtime
# DLLs every binary of ours needs, and the Wine runner as the emulator (in the source tree;
# the copies installed for host projects come without it).
set(CMAKE_SYSTEM_NAME Windows)

set(CMAKE_C_COMPILER   ${TOOLCHAIN_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TOOLCHAIN_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER  ${TOOLCHAIN_PREFIX}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${TOOLCHAIN_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)

set(MINGW_RUNTIME_DIRS
    /usr/lib/gcc/${TOOLCHAIN_PREFIX}/12-posix
    /usr/${TOOLCHAIN_PREFIX}/lib)

if(EXISTS ${CMAKE_CURRENT_LIST_DIR}/wine-run.sh)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/wine-run.sh)
endif()
