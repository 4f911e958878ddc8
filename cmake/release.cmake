# SPDX-License-Identifier: GPL-2.0-or-later
# SPDX-FileCopyrightText: 2026 kstrlhop developers
# The release build: the programs as the package ships them, made as light
# to start and to hold in memory as they can be (scripts/bench.sh measures
# both against a minimal C prompt, dialog and whiptail).
#
#   - the C++ runtime linked in (-static-libstdc++ -static-libgcc,
#     KSTRLHOP_STATIC_CXX_RUNTIME): the dynamic loader no longer loads and
#     relocates libstdc++ and libgcc_s at every start, the larger part of
#     the start-up time and of the memory a C++ program has beyond a C one
#     (README.Debian in debian/ has the figures);
#   - unused functions and data left out (section garbage collection), and
#     only the libraries that are used are needed (--as-needed);
#   - optimised for size in the build types whose optimisation this project
#     chooses (Release, RelWithDebInfo, MinSizeRel): the launcher waits for
#     keys, its speed is the terminal's, and every page of code it need not
#     map is memory saved. Under any other build type (None, as debhelper
#     configures) the optimisation and debug flags are the caller's
#     CFLAGS and CXXFLAGS alone.
#
# Nothing is stripped here: `cmake --install --strip` strips what it
# installs, and the Debian package leaves stripping and the debug symbols'
# package to debhelper.
#
# The C library and libtinfo stay shared, as Debian wants them (their
# security updates reach the launcher; lintian refuses an embedded copy).
#
# On by default for Linux; the sanitizer builds go without it (their
# runtimes want the C++ runtime shared) and refuse it when asked for. The
# Windows program is made its own way.
if(KSTRLHOP_SANITIZE OR NOT CMAKE_SYSTEM_NAME STREQUAL "Linux")
  set(KSTRLHOP_RELEASE_DEFAULT OFF)
else()
  set(KSTRLHOP_RELEASE_DEFAULT ON)
endif()
option(KSTRLHOP_RELEASE "Build the programs as the package ships them (see cmake/release.cmake)"
  ${KSTRLHOP_RELEASE_DEFAULT})
if(KSTRLHOP_RELEASE AND KSTRLHOP_SANITIZE)
  message(FATAL_ERROR "KSTRLHOP_RELEASE and KSTRLHOP_SANITIZE do not go together: "
    "configure the sanitizer build with -DKSTRLHOP_RELEASE=OFF")
endif()
if(KSTRLHOP_RELEASE AND NOT CMAKE_SYSTEM_NAME STREQUAL "Linux")
  message(FATAL_ERROR "KSTRLHOP_RELEASE makes the Linux programs; configure with -DKSTRLHOP_RELEASE=OFF")
endif()
cmake_dependent_option(KSTRLHOP_STATIC_CXX_RUNTIME "Link the C++ runtime into the release build's programs" ON
  "KSTRLHOP_RELEASE" OFF)

set(KSTRLHOP_RELEASE_COMPILE $<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-Os> -ffunction-sections -fdata-sections)
set(KSTRLHOP_RELEASE_LINK -Wl,--gc-sections -Wl,--as-needed -Wl,-O1)
if(KSTRLHOP_STATIC_CXX_RUNTIME)
  list(APPEND KSTRLHOP_RELEASE_LINK -static-libstdc++ -static-libgcc)
endif()

# A shipped program made the release way; nothing without KSTRLHOP_RELEASE.
function(kstrlhop_release_program target)
  if(NOT KSTRLHOP_RELEASE)
    return()
  endif()
  target_compile_options(${target} PRIVATE ${KSTRLHOP_RELEASE_COMPILE})
  target_link_options(${target} PRIVATE ${KSTRLHOP_RELEASE_LINK})
endfunction()

# The code the shipped programs are made of, once its layers exist. (The
# test programs link the same libraries with the shared C++ runtime, as
# their test libraries do.)
function(kstrlhop_release_libraries)
  if(NOT KSTRLHOP_RELEASE)
    return()
  endif()
  foreach(library kstrlhop_console kstrlhop_names kstrlhop_launcher kstrlhop_dos kstrlhop_posix)
    target_compile_options(${library} PRIVATE ${KSTRLHOP_RELEASE_COMPILE})
  endforeach()
endfunction()
