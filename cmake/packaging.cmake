# SPDX-License-Identifier: GPL-2.0-or-later
# SPDX-FileCopyrightText: 2026 kstrlhop developers
# Installing kstrlhop the way Debian lays out a game, and the .deb that
# carries it (cpack -G DEB in a build folder configured with
# -DCMAKE_INSTALL_PREFIX=/usr). The folders come from install_dirs.cmake:
#
#   games/                          kstrlhop, kstrlhop-keys
#   share/kstrlhop/                 doom, sersetup, doomdemo.bat: the adapters,
#                                   first on the PATH of the launcher's commands
#   share/man/man6/                 kstrlhop.6.gz, kstrlhop-keys.6.gz
#   share/doc/kstrlhop/             copyright, changelog.gz
#   share/applications/             kstrlhop.desktop
#   share/metainfo/                 io.github.kstrlhop.kstrlhop.metainfo.xml
#   share/icons/hicolor/scalable/apps/  kstrlhop.svg
#   share/lintian/overrides/        kstrlhop
#
# These rules install what the build made, however it was built.

set(KSTRLHOP_PACKAGING_DIR ${PROJECT_SOURCE_DIR}/packaging)
set(KSTRLHOP_APPSTREAM_ID io.github.kstrlhop.kstrlhop)
find_program(KSTRLHOP_GZIP gzip REQUIRED)

# ---- Files that name the install folders: configured at build time -----------
# The manual pages name where the adapters and programs are; the metainfo
# file carries the version.
foreach(page kstrlhop.6 kstrlhop-keys.6)
  configure_file(${PROJECT_SOURCE_DIR}/man/${page}.in ${KSTRLHOP_GENERATED_DIR}/man/${page} @ONLY)
endforeach()
configure_file(${KSTRLHOP_PACKAGING_DIR}/kstrlhop.metainfo.xml
  ${KSTRLHOP_GENERATED_DIR}/${KSTRLHOP_APPSTREAM_ID}.metainfo.xml @ONLY)

# ---- Compressed as Debian ships them -----------------------------------------
# gzip -9n leaves out the name and time stamp, so the same file gives the
# same bytes.
set(KSTRLHOP_COMPRESSED)
set(KSTRLHOP_GZ_DIR ${KSTRLHOP_GENERATED_DIR}/gz)
function(kstrlhop_gzip source)
  get_filename_component(name ${source} NAME)
  set(output ${KSTRLHOP_GZ_DIR}/${name}.gz)
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${KSTRLHOP_GZ_DIR}
    COMMAND ${CMAKE_COMMAND} -E copy ${source} ${KSTRLHOP_GZ_DIR}/${name}
    COMMAND ${KSTRLHOP_GZIP} -9nf ${KSTRLHOP_GZ_DIR}/${name}
    DEPENDS ${source}
    COMMENT "Compressing ${name}"
    VERBATIM)
  set(KSTRLHOP_COMPRESSED ${KSTRLHOP_COMPRESSED} ${output} PARENT_SCOPE)
endfunction()
kstrlhop_gzip(${KSTRLHOP_GENERATED_DIR}/man/kstrlhop.6)
kstrlhop_gzip(${KSTRLHOP_GENERATED_DIR}/man/kstrlhop-keys.6)
kstrlhop_gzip(${KSTRLHOP_PACKAGING_DIR}/changelog)
add_custom_target(kstrlhop_compressed ALL DEPENDS ${KSTRLHOP_COMPRESSED})

# ---- What is installed -------------------------------------------------------
# kstrlhop-keys goes beside the launcher: it exists only to report on the
# launcher's keys, and a player who starts kstrlhop finds it on the same PATH.
install(TARGETS kstrlhop_installed RUNTIME DESTINATION ${KSTRLHOP_INSTALL_GAMESDIR})
if(TARGET kstrlhop-keys)
  install(TARGETS kstrlhop-keys RUNTIME DESTINATION ${KSTRLHOP_INSTALL_GAMESDIR})
endif()
# A stripped install (cpack with CPACK_STRIP_FILES, cmake --install --strip)
# also drops the compilers' version notes (.comment), as Debian's own
# stripping does.
find_program(KSTRLHOP_OBJCOPY NAMES ${CMAKE_OBJCOPY} objcopy)
if(IS_ABSOLUTE "${KSTRLHOP_INSTALL_GAMESDIR}")
  set(installed_games "${KSTRLHOP_INSTALL_GAMESDIR}")
else()
  set(installed_games "\${CMAKE_INSTALL_PREFIX}/${KSTRLHOP_INSTALL_GAMESDIR}")
endif()
if(KSTRLHOP_OBJCOPY)
  install(CODE "
    if(CMAKE_INSTALL_DO_STRIP)
      foreach(program kstrlhop kstrlhop-keys)
        set(file \"\$ENV{DESTDIR}${installed_games}/\${program}\")
        if(EXISTS \"\${file}\")
          execute_process(COMMAND \"${KSTRLHOP_OBJCOPY}\" --remove-section=.comment \"\${file}\"
                          COMMAND_ERROR_IS_FATAL ANY)
        endif()
      endforeach()
    endif()")
endif()
install(PROGRAMS
  ${PROJECT_SOURCE_DIR}/contrib/doom ${PROJECT_SOURCE_DIR}/contrib/sersetup ${PROJECT_SOURCE_DIR}/contrib/doomdemo.bat
  DESTINATION ${KSTRLHOP_INSTALL_ADAPTERDIR})
install(FILES ${KSTRLHOP_GZ_DIR}/kstrlhop.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
if(TARGET kstrlhop-keys)
  install(FILES ${KSTRLHOP_GZ_DIR}/kstrlhop-keys.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
endif()
install(FILES ${KSTRLHOP_PACKAGING_DIR}/copyright ${KSTRLHOP_GZ_DIR}/changelog.gz
  DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${KSTRLHOP_PACKAGING_DIR}/kstrlhop.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${KSTRLHOP_GENERATED_DIR}/${KSTRLHOP_APPSTREAM_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${KSTRLHOP_PACKAGING_DIR}/kstrlhop.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
# Only the Debian package, in /usr, has a use for lintian's overrides.
if(CMAKE_INSTALL_PREFIX STREQUAL "/usr")
  install(FILES ${KSTRLHOP_PACKAGING_DIR}/lintian-overrides
    DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME kstrlhop)
endif()

# ---- The Debian package ------------------------------------------------------
set(KSTRLHOP_MAINTAINER "kstrlhop developers <kstrlhop@users.noreply.github.com>"
  CACHE STRING "Maintainer line of the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kstrlhop)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${KSTRLHOP_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "text-mode launcher for DOOM: warp start, demos, serial link")
# CPack puts the summary first, as the synopsis line.
set(CPACK_PACKAGE_DESCRIPTION
  "kstrlhop (Kestrelhopperdeluxe) is a front-end for the game DOOM, first made
for DOS, that runs in a Linux terminal. It asks for an episode, a level and
a skill, an optional demo to record, and whether to play over a serial link,
then starts the game with those options; it can also play back a recorded
demo.
.
Its adapters start chocolate-doom or another DOOM engine with the options
the engine understands and with game data that has episodes: Freedoom, or
one's own doom.wad. kstrlhop-keys shows how the terminal's keys are read,
for bug reports.")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${KSTRLHOP_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The doom adapter starts chocolate-doom or any engine behind Debian's doom
# alternative, with freedoom1.wad when there is no doom.wad.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "chocolate-doom | doom-engine, freedoom")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
# The files go where the programs and manual pages built here say they are.
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})

# dpkg-shlibdeps reads the libraries the programs link and names the packages
# with the versions they need: libc6 and libtinfo6, and libstdc++6 and
# libgcc-s1 unless the release build carries the C++ runtime. Where it is
# missing, the same packages are listed by hand.
find_program(KSTRLHOP_SHLIBDEPS dpkg-shlibdeps)
if(KSTRLHOP_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
elseif(KSTRLHOP_RELEASE)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6 (>= 2.35), libtinfo6 (>= 6)")
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6 (>= 2.34), libgcc-s1 (>= 3.0), libstdc++6 (>= 12), libtinfo6 (>= 6)")
endif()

# Package the build's own install, nothing from other projects pulled in.
set(CPACK_INSTALL_CMAKE_PROJECTS "${PROJECT_BINARY_DIR};${PROJECT_NAME};ALL;/")
include(CPack)
