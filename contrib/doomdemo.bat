#!/bin/sh
# SPDX-License-Identifier: GPL-2.0-or-later
# SPDX-FileCopyrightText: 2026 kstrlhop developers
# doomdemo.bat: lists the recorded demos in the current folder, as the DOS
# batch file of that name did before kstrlhop asks for a demo to play back.
# A POSIX shell script despite its name: kstrlhop runs it by this name.
#
# Demo files end in .lmp in any mix of upper and lower case; one name a
# line, so the player can copy one into the FILENAME: field.

found=no
for demo in *.[lL][mM][pP]; do
    # A pattern that matches nothing stands for itself.
    [ -f "$demo" ] || continue
    printf '%s\n' "$demo"
    found=yes
done
if [ "$found" = no ]; then
    echo "No demo files (*.lmp) here; the game's own demos are demo1, demo2 and demo3."
fi
