# Installing kstrlhop the way Debian lays out a game, and the .deb that
# carries it (cpack -G DEB in the build folder).
#
#   games/                     kstrlhop, kstrlhop-keys
#   share/man/man6/            kstrlhop.6.gz
#   share/kstrlhop/            doom, doomdemo.bat: a folder to put first on
#                              PATH to play with a real engine

# ---- The manual page, compressed as Debian ships manual pages ----------------
# -n leaves out the name and time stamp, so the same page gives the same bytes.
find_program(KSTRLHOP_GZIP gzip REQUIRED)
set(KSTRLHOP_MAN_SOURCE ${PROJECT_SOURCE_DIR}/man/kstrlhop.6)
set(KSTRLHOP_MAN_DIR ${PROJECT_BINARY_DIR}/man)
set(KSTRLHOP_MAN_PAGE ${KSTRLHOP_MAN_DIR}/kstrlhop.6.gz)
add_custom_command(
  OUTPUT ${KSTRLHOP_MAN_PAGE}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${KSTRLHOP_MAN_DIR}
  COMMAND ${CMAKE_COMMAND} -E copy ${KSTRLHOP_MAN_SOURCE} ${KSTRLHOP_MAN_DIR}/kstrlhop.6
  COMMAND ${KSTRLHOP_GZIP} -9nf ${KSTRLHOP_MAN_DIR}/kstrlhop.6
  DEPENDS ${KSTRLHOP_MAN_SOURCE}
  COMMENT "Compressing the manual page"
  VERBATIM)
add_custom_target(kstrlhop_man_page ALL DEPENDS ${KSTRLHOP_MAN_PAGE})

# ---- What is installed -------------------------------------------------------
# kstrlhop-keys goes beside the launcher in games/: it exists only to report
# on the launcher's keys, and a player who starts kstrlhop from games/ finds
# it on the same PATH.
install(TARGETS kstrlhop RUNTIME DESTINATION games)
if(TARGET kstrlhop-keys)
  install(TARGETS kstrlhop-keys RUNTIME DESTINATION games)
endif()
install(FILES ${KSTRLHOP_MAN_PAGE} DESTINATION share/man/man6)
install(PROGRAMS ${PROJECT_SOURCE_DIR}/contrib/doom ${PROJECT_SOURCE_DIR}/contrib/doomdemo.bat
  DESTINATION share/kstrlhop)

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
An adapter script in /usr/share/kstrlhop lets it start chocolate-doom or
another engine; kstrlhop-keys shows how the terminal's keys are read, for
bug reports.")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${KSTRLHOP_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "chocolate-doom | doom-engine, freedoom")
set(CPACK_STRIP_FILES ON)

# dpkg-shlibdeps reads the libraries the programs link and names the packages
# with the versions they need: libc6 and libtinfo6, and libstdc++6 and
# libgcc-s1 unless the release build carries the C++ runtime. Where it is
# missing, the same packages are listed by hand.
find_program(KSTRLHOP_SHLIBDEPS dpkg-shlibdeps)
if(KSTRLHOP_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
elseif(KSTRLHOP_RELEASE)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6 (>= 2.34), libtinfo6 (>= 6)")
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6 (>= 2.34), libgcc-s1 (>= 3.0), libstdc++6 (>= 12), libtinfo6 (>= 6)")
endif()

# Package the build's own install, nothing from other projects pulled in.
set(CPACK_INSTALL_CMAKE_PROJECTS "${PROJECT_BINARY_DIR};${PROJECT_NAME};ALL;/")
include(CPack)
