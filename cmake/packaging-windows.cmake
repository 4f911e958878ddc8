# SPDX-License-Identifier: GPL-2.0-or-later
# SPDX-FileCopyrightText: 2026 kstrlhop developers
# What a Windows player gets (cpack -G ZIP in build-windows/): one folder
# with the program, which needs no DLL beside it, and the two batch files
# that let it start a real engine.
#
#   kstrlhop-VERSION-win64/
#     kstrlhop.exe
#     doom.bat        hands "doom ..." to the engine named by KSTRLHOP_ENGINE
#     doomdemo.bat    lists the recorded demos (*.lmp) of the current folder
#     README.md
install(TARGETS kstrlhop RUNTIME DESTINATION .)
install(FILES ${PROJECT_SOURCE_DIR}/contrib/windows/doom.bat ${PROJECT_SOURCE_DIR}/contrib/windows/doomdemo.bat
  ${PROJECT_SOURCE_DIR}/README.md DESTINATION .)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME kstrlhop)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_SYSTEM_NAME win64)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_CMAKE_PROJECTS "${PROJECT_BINARY_DIR};${PROJECT_NAME};ALL;/")
include(CPack)
