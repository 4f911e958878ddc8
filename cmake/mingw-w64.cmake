# SPDX-License-Identifier: GPL-2.0-or-later
# SPDX-FileCopyrightText: 2026 kstrlhop developers
# Cross-building the Windows program (kstrlhop.exe) on Debian with
# mingw-w64, and running its tests under wine:
#
#   cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake
#
# The -posix compilers give C++ threads (std::thread, std::mutex) through
# winpthreads; -static puts them and the C++ runtime inside the .exe, so
# that it needs no DLL beside it.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(KSTRLHOP_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${KSTRLHOP_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${KSTRLHOP_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${KSTRLHOP_MINGW_TRIPLET}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${KSTRLHOP_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT -static)

# ctest (and GoogleTest's test discovery, even for `ctest -N`) run the
# programs under wine in the build folder's own prefix, never in ~/.wine:
# scripts/wine_prefix_run.sh makes it and starts its server.
find_program(KSTRLHOP_WINE wine)
if(KSTRLHOP_WINE)
  set(KSTRLHOP_WINE_RUNNER ${CMAKE_CURRENT_LIST_DIR}/../scripts/wine_prefix_run.sh)
  set(KSTRLHOP_WINE_PREFIX ${CMAKE_BINARY_DIR}/wine-prefix)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${KSTRLHOP_WINE_RUNNER} ${KSTRLHOP_WINE_PREFIX})
endif()
