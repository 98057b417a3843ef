# SPDX-License-Identifier: MIT
# Cross-compiles for 32-bit Windows with the posix thread-model mingw-w64 compilers.
set(CMAKE_SYSTEM_PROCESSOR i686)
set(TOOLCHAIN_PREFIX i686-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-posix-common.cmake)
