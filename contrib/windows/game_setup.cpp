// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#include "game_setup.h"

#include "game_data.h"
#include "messages.h"

namespace kstrlhop::adapters {

namespace {

// Carries a run from the command line to the exit status. prepare_game yields the engine and its
// arguments, a DemoWatch notes the demo file's state, start_engine runs the program, and finish
// reports and exits. The DemoWatch must be made before the engine starts and asked after it has
// ended, or its two looks at the file cannot show a change.
std::wstring current_folder() {
    const DWORD size = GetCurrentDirectoryW(0, nullptr);
    std::wstring folder(size, L'\0');
    const DWORD length = GetCurrentDirectoryW(size, folder.data());
    folder.resize(length < size ? length : 0);
    return folder;
}

// False for a missing file or a folder, with `written` left as it was.
bool last_written(const std::wstring& path, FILETIME& written) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) return false;
    if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return false;
    written = data.ftLastWriteTime;
    return true;
}

// TRUE tells Windows the event is handled, so the default handler does not end the adapter; other
// events, such as closing the console, still get it. A handler function is not inherited, so the
// engine reacts to breaks in its own way.
BOOL WINAPI engine_takes_breaks(DWORD event) { return event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT; }

}  // namespace

Game prepare_game(std::wstring_view arguments) {
    Game game{Engine{}, read_game_line(arguments), {}};
    // Missing names are refused before choose_engine, so such a line fails the same way whether or
    // not an engine is installed.
    if (game.line.missing_name_after == L"-iwad") fail(1, {L"no game data was named after -iwad; nothing started"});
    if (!game.line.missing_name_after.empty()) {
        fail(1, {L"no demo was named after " + game.line.missing_name_after + L"; nothing started"});
    }
    game.engine = choose_engine();
    game.arguments = game.line.arguments;
    if (game.line.names_game_data) return game;
    const std::optional<std::wstring> data = find_game_data(
        game_data_folders(current_folder(), folder_of(game.engine.path), environment_value(L"DOOMWADDIR"),
                          environment_value(L"DOOMWADPATH")),
        is_file);
    if (!data) {
        fail(1, {L"found no game data to play;",
                 L"it looks for doom.wad, doom1.wad and freedoom1.wad beside the engine,",
                 L"in the folder kstrlhop is started from and in the folders that",
                 L"DOOMWADDIR and DOOMWADPATH name. Freedoom, free game data:",
                 L"freedoom1.wad from https://freedoom.github.io; your own DOOM: doom.wad"});
    }
    game.arguments = with_game_data(game.line.arguments, *data);
    return game;
}

DemoWatch::DemoWatch(const GameLine& line) {
    // An empty file_ marks a run that records nothing, and status_for then passes the engine's
    // status through.
    if (!line.records) return;
    file_ = line.recorded + L".lmp";
    existed_ = last_written(file_, written_);
}

unsigned long DemoWatch::status_for(unsigned long engine_status) const {
    if (engine_status == 0 || file_.empty()) return engine_status;
    FILETIME now{};
    if (!last_written(file_, now)) return engine_status;
    // Any difference in time counts, not just a later one. If the engine ends with 255 and the
    // demo is new or its time has changed, the result is 0; with the old time unchanged it stays
    // 255.
    const bool written_now = !existed_ || CompareFileTime(&now, &written_) != 0;
    return written_now ? 0 : engine_status;
}

Process start_engine(const Engine& engine, const std::wstring& arguments) {
    Process process = start_program(engine.path, arguments);
    if (!process.started()) {
        fail(1, {engine.name + L" could not be started (Windows error " + status_text(GetLastError()) + L")"});
    }
    return process;
}

// Call it before the engine starts, so that no break in between ends the adapter alone.
void leave_breaks_to_the_engine() { SetConsoleCtrlHandler(engine_takes_breaks, TRUE); }

void finish(unsigned long status, const Engine& engine) {
    if (status != 0) {
        say({engine.name + L" ended with status " + status_text(status)});
        wait_for_enter();
    }
    // ExitProcess runs no destructors of the caller's locals; the system closes the handles they
    // hold.
    ExitProcess(static_cast<UINT>(status));
}

}  // namespace kstrlhop::adapters
