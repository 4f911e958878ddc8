# SPDX-License-Identifier: GPL-2.0-or-later
# SPDX-FileCopyrightText: 2026 kstrlhop developers
# Where kstrlhop is installed: the GNU folders (GNUInstallDirs), and games/
# for the programs, as Debian lays out a game; GNUInstallDirs has no folder
# for games. The adapters are programs that only the launcher's commands
# run, not the player: they go to libexec/, the usual home of such helpers.
# Each relative folder is taken from CMAKE_INSTALL_PREFIX at configure time, so the installed launcher and its manual page name the
# folders the files really go to (configure with
# -DCMAKE_INSTALL_PREFIX=/usr for a Debian package).
#
#   KSTRLHOP_INSTALL_GAMESDIR     games                kstrlhop, kstrlhop-keys
#   KSTRLHOP_INSTALL_ADAPTERDIR   libexec/kstrlhop     doom, sersetup, doomdemo.bat
include(GNUInstallDirs)

set(KSTRLHOP_INSTALL_GAMESDIR "games" CACHE PATH "Programs (games)")
set(KSTRLHOP_INSTALL_ADAPTERDIR "${CMAKE_INSTALL_LIBEXECDIR}/kstrlhop")

# The absolute form of each, as GNUInstallDirs gives CMAKE_INSTALL_FULL_<dir>.
foreach(dir GAMESDIR ADAPTERDIR)
  if(IS_ABSOLUTE "${KSTRLHOP_INSTALL_${dir}}")
    set(KSTRLHOP_INSTALL_FULL_${dir} "${KSTRLHOP_INSTALL_${dir}}")
  else()
    set(KSTRLHOP_INSTALL_FULL_${dir} "${CMAKE_INSTALL_PREFIX}/${KSTRLHOP_INSTALL_${dir}}")
  endif()
endforeach()
