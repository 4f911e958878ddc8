@echo off
rem SPDX-License-Identifier: GPL-2.0-or-later
rem SPDX-FileCopyrightText: 2026 kstrlhop developers
rem doom.bat: lets kstrlhop start a Windows DOOM engine.
rem
rem kstrlhop runs "doom ..." as DOS DOOM knew it. Put the folder holding this
rem file first on PATH and it hands the arguments on to the engine named by
rem KSTRLHOP_ENGINE, or to chocolate-doom.exe on PATH when that is unset. The
rem one word changed is the option -wart, which becomes -warp, the name
rem engines know it by; every other argument is passed on as it came, in
rem order. The word after -record, -playdemo or -timedemo is a demo name and
rem is never rewritten.
rem
rem cmd.exe takes a doom.exe or doom.com in the current folder before this
rem file: start kstrlhop from a folder without one.
setlocal EnableExtensions DisableDelayedExpansion
set "adapter=doom.bat, the kstrlhop adapter"
set "engine=%KSTRLHOP_ENGINE%"
if "%engine%"=="" set "engine=chocolate-doom.exe"

rem The engine as a file: a path as it is, a bare name from PATH.
set "found="
if exist "%engine%" goto engine_is_a_path
for %%F in ("%engine%") do set "found=%%~$PATH:F"
goto engine_looked_up
:engine_is_a_path
for %%F in ("%engine%") do set "found=%%~fF"
:engine_looked_up
if "%found%"=="" goto no_engine
if /i "%found%"=="%~f0" goto engine_is_this_file

set "arguments="
set "name_follows="
:next
set "word=%1"
if "%word%"=="" goto run
if "%name_follows%"=="yes" goto demo_name
if "%word%"=="-wart" set "word=-warp"
if "%word%"=="-record" set "name_follows=yes"
if "%word%"=="-playdemo" set "name_follows=yes"
if "%word%"=="-timedemo" set "name_follows=yes"
goto add_word
:demo_name
set "name_follows="
:add_word
set "arguments=%arguments% %word%"
shift
goto next

:run
"%found%"%arguments%
exit /b %errorlevel%

:no_engine
echo %adapter%: the engine "%engine%" is not found; put it on PATH or set KSTRLHOP_ENGINE to the engine to run 1>&2
exit /b 9009

:engine_is_this_file
echo %adapter%: KSTRLHOP_ENGINE="%engine%" names this adapter itself; set it to the real engine 1>&2
exit /b 1
