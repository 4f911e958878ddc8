# SPDX-License-Identifier: GPL-2.0-or-later
# SPDX-FileCopyrightText: 2026 kstrlhop developers
# What a Windows player gets (cpack -G ZIP in build-windows/): one folder
# with the program, which needs no DLL beside it, the adapters that let it
# start a real engine, and what a GPL distribution carries: the licence,
# where the source is, and the licences of the run-time libraries linked
# into the programs (Debian's notices of the mingw-w64 packages).
#
#   kstrlhop-VERSION-win64/
#     kstrlhop.exe
#     doom.exe        hands "doom ..." to the engine (contrib/windows/doom.cpp)
#     sersetup.exe    plays the serial-link game over the local network
#     doomdemo.bat    lists the recorded demos (*.lmp) of the current folder
#     README.md
#     LICENSE         GPL-2.0
#     SOURCE.txt      the licence in brief and where the source is
#     licenses/       gcc.txt, mingw-w64.txt
install(TARGETS kstrlhop doom sersetup RUNTIME DESTINATION .)
install(FILES ${PROJECT_SOURCE_DIR}/contrib/windows/doomdemo.bat ${PROJECT_SOURCE_DIR}/README.md
  ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION .)
configure_file(${PROJECT_SOURCE_DIR}/contrib/windows/SOURCE.txt.in ${KSTRLHOP_GENERATED_DIR}/SOURCE.txt @ONLY
  NEWLINE_STYLE WIN32)
install(FILES ${KSTRLHOP_GENERATED_DIR}/SOURCE.txt DESTINATION .)
set(KSTRLHOP_MINGW_NOTICES /usr/share/doc/gcc-mingw-w64-base/copyright /usr/share/doc/mingw-w64-common/copyright
  CACHE STRING "The licences of GCC's and mingw-w64's run-time libraries, for the ZIP")
list(GET KSTRLHOP_MINGW_NOTICES 0 gcc_notice)
list(GET KSTRLHOP_MINGW_NOTICES 1 mingw_notice)
install(FILES ${gcc_notice} DESTINATION licenses RENAME gcc.txt)
install(FILES ${mingw_notice} DESTINATION licenses RENAME mingw-w64.txt)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME kstrlhop)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_SYSTEM_NAME win64)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_CMAKE_PROJECTS "${PROJECT_BINARY_DIR};${PROJECT_NAME};ALL;/")
include(CPack)
