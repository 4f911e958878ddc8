// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
// doom.exe: lets kstrlhop start a Windows DOOM engine.
//
// kstrlhop runs "doom ..." as DOS DOOM knew it; the ZIP puts this program
// beside kstrlhop.exe, whose commands find it there. It hands the line on
// to an engine of today (engine.h) by the rules of game_line.h, with the
// game data of game_data.h, and comes back with the engine's status
// (game_setup.h). It is a program, not a batch file, because cmd splits a
// batch file's arguments at '=', ';' and ',' as well as at blanks, so that
// no batch file can pass every argument on exactly.

#include <windows.h>

#include "command_words.h"
#include "game_setup.h"
#include "messages.h"

using namespace kstrlhop::adapters;

int main() {
    set_adapter_name(L"doom (kstrlhop adapter)");
    const Game game = prepare_game(arguments_of(GetCommandLineW()));
    const DemoWatch demo(game.line);
    leave_breaks_to_the_engine();
    const Process engine = start_engine(game.engine, game.arguments);
    finish(demo.status_for(engine.wait()), game.engine);
}
