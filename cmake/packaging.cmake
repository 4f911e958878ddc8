# SPDX-License-Identifier: GPL-2.0-or-later
# SPDX-FileCopyrightText: 2026 kstrlhop developers
# Installing kstrlhop the way Debian lays out a game. The folders come from
# install_dirs.cmake; with -DCMAKE_INSTALL_PREFIX=/usr, as the Debian
# package (debian/) configures it:
#
#   games/                          kstrlhop, kstrlhop-keys
#   libexec/kstrlhop/               doom, sersetup, doomdemo.bat: the adapters,
#                                   first on the PATH of the launcher's commands
#   share/man/man6/                 kstrlhop.6, kstrlhop-keys.6
#   share/applications/             io.github.kstrlhop.kstrlhop.desktop
#   share/metainfo/                 io.github.kstrlhop.kstrlhop.metainfo.xml
#   share/icons/hicolor/scalable/apps/  kstrlhop.svg
#
# These rules install what the build made, however it was built; stripping
# (`cmake --install --strip`), compressing the manual pages and the
# package's own documents (copyright, changelog) are the packager's.

set(KSTRLHOP_PACKAGING_DIR ${PROJECT_SOURCE_DIR}/packaging)
set(KSTRLHOP_APPSTREAM_ID io.github.kstrlhop.kstrlhop)

# ---- Files that name the install folders: configured at build time -----------
# The manual pages name where the adapters and programs are; the metainfo
# file carries the version.
foreach(page kstrlhop.6 kstrlhop-keys.6)
  configure_file(${PROJECT_SOURCE_DIR}/man/${page}.in ${KSTRLHOP_GENERATED_DIR}/man/${page} @ONLY)
endforeach()
configure_file(${KSTRLHOP_PACKAGING_DIR}/${KSTRLHOP_APPSTREAM_ID}.metainfo.xml.in
  ${KSTRLHOP_GENERATED_DIR}/${KSTRLHOP_APPSTREAM_ID}.metainfo.xml @ONLY)

# ---- What is installed -------------------------------------------------------
# kstrlhop-keys goes beside the launcher: it exists only to report on the
# launcher's keys, and a player who starts kstrlhop finds it on the same PATH.
install(TARGETS kstrlhop_installed RUNTIME DESTINATION ${KSTRLHOP_INSTALL_GAMESDIR})
if(TARGET kstrlhop-keys)
  install(TARGETS kstrlhop-keys RUNTIME DESTINATION ${KSTRLHOP_INSTALL_GAMESDIR})
endif()
install(PROGRAMS
  ${PROJECT_SOURCE_DIR}/contrib/doom ${PROJECT_SOURCE_DIR}/contrib/sersetup ${PROJECT_SOURCE_DIR}/contrib/doomdemo.bat
  DESTINATION ${KSTRLHOP_INSTALL_ADAPTERDIR})
install(FILES ${KSTRLHOP_GENERATED_DIR}/man/kstrlhop.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
if(TARGET kstrlhop-keys)
  install(FILES ${KSTRLHOP_GENERATED_DIR}/man/kstrlhop-keys.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
endif()
install(FILES ${KSTRLHOP_PACKAGING_DIR}/${KSTRLHOP_APPSTREAM_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${KSTRLHOP_GENERATED_DIR}/${KSTRLHOP_APPSTREAM_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${KSTRLHOP_PACKAGING_DIR}/kstrlhop.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
