// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#pragma once
// The steps both adapters take around the engine: the line read by the
// rules of game_line.h, the engine chosen, the game data added; and at the
// end, the engine's status, where a line that records a demo ends well when
// the demo file (NAME.lmp) was written during the run (chocolate-doom ends
// every recording through its error exit: "Demo NAME.lmp recorded", status
// 255), a failure said and kept on the screen until Enter.

#include <windows.h>

#include <string>
#include <string_view>

#include "engine.h"
#include "game_line.h"
#include "process.h"

namespace kstrlhop::adapters {

struct Game {
    Engine engine;
    GameLine line;
    // The engine's arguments, the game data included.
    std::wstring arguments;
};

// The game for the arguments of a "doom" line; a failure ends the adapter
// (a name missing, no engine, no game data).
Game prepare_game(std::wstring_view arguments);

// What there is of the demo to be recorded, noted just before the engine
// starts, so that the end can tell whether this run wrote it.
class DemoWatch {
public:
    explicit DemoWatch(const GameLine& line);
    // The status the launcher is to see for the engine's.
    unsigned long status_for(unsigned long engine_status) const;

private:
    std::wstring file_;
    bool existed_ = false;
    FILETIME written_{};
};

// The engine started with `arguments`; a failure to start it ends the
// adapter, said.
Process start_engine(const Engine& engine, const std::wstring& arguments);

// While the engine runs, Ctrl+C and Ctrl+Break are the engine's to act on;
// the adapter waits for it to end.
void leave_breaks_to_the_engine();

// Ends the adapter with `status`, saying so first when it is a failure.
[[noreturn]] void finish(unsigned long status, const Engine& engine);

}  // namespace kstrlhop::adapters
