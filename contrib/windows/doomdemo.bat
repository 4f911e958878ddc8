@echo off
rem SPDX-License-Identifier: GPL-2.0-or-later
rem SPDX-FileCopyrightText: 2026 kstrlhop developers
rem doomdemo.bat: lists the recorded demos in the current folder, before
rem kstrlhop asks for a demo to play back. One name a line, so the player
rem can type one into the FILENAME: field.
dir /b /a-d *.lmp 2>nul
if not errorlevel 1 goto :eof
echo No demo files (*.lmp) here; the game's own demos are demo1, demo2 and demo3.
