// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
// sersetup.exe: plays DOS DOOM's serial-link game over the local network.
//
// kstrlhop runs "sersetup comP -doom OPTIONS..." for a game of two players
// whose machines a serial cable joined. Today the two machines share a
// local network, and chocolate-doom plays a network game over it. The COM
// port has no meaning there and is only named in what this program says.
// OPTIONS are the game's own line, taken by the doom adapter's rules (the
// same engine and game data as doom.exe would use, game_setup.h); the two
// players meet as network_game.h says. Esc in the engine's waiting screen
// ends the engine, and Ctrl+C here stops it; either way the launcher's
// title screen comes back. The end is the doom adapter's.

#include <windows.h>

#include <atomic>
#include <string>

#include "command_words.h"
#include "game_setup.h"
#include "messages.h"
#include "network_game.h"
#include "process.h"

using namespace kstrlhop::adapters;

namespace {

// The engine running now, for Ctrl+C to stop.
std::atomic<HANDLE> running_engine{nullptr};
std::atomic<bool> leaving{false};

// Ctrl+C or Ctrl+Break: nothing of the game stays.
BOOL WINAPI leave(DWORD event) {
    if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT) return FALSE;
    leaving.store(true);
    if (const HANDLE engine = running_engine.load()) TerminateProcess(engine, STATUS_CONTROL_C_EXIT);
    return TRUE;
}

void end_if_leaving() {
    if (leaving.load()) ExitProcess(STATUS_CONTROL_C_EXIT);
}

// "COMn" for the port word of the line, "the serial link" without one; the
// options are what follows -doom.
struct SerialLine {
    std::wstring link = L"the serial link";
    std::wstring options;
};

SerialLine read_serial_line(std::wstring_view arguments) {
    SerialLine line;
    for (const Word& word : words_of(arguments)) {
        if (word.value == L"-doom") {
            line.options = std::wstring(arguments.substr(word.end));
            break;
        }
        if (word.value.size() == 4 && word.value.starts_with(L"com") && word.value[3] >= L'1' && word.value[3] <= L'4') {
            line.link = L"COM" + word.value.substr(3);
        }
    }
    return line;
}

Listing search(const Engine& engine, std::optional<unsigned long> own_token) {
    const std::optional<Captured> searched = run_captured(engine.path, L" -localsearch");
    end_if_leaving();
    const Listing listing = searched ? read_listing(searched->output, own_token) : Listing{};
    if (!listing.listed && !own_token) {
        if (searched) show(widened(searched->output));
        fail(1, {engine.name + L" cannot search the local network (status " +
                     status_text(searched ? searched->status : GetLastError()) + L");",
                 L"the network game needs chocolate-doom or an engine of its family"});
    }
    return listing;
}

// The engine started, for Ctrl+C to stop.
Process start_running(const Engine& engine, const std::wstring& arguments) {
    Process process = start_engine(engine, arguments);
    running_engine.store(process.handle());
    return process;
}

unsigned long play(const Process& engine) {
    const unsigned long status = engine.wait();
    running_engine.store(nullptr);
    end_if_leaving();
    return status;
}

// Hosts a game and searches while it waits; the address of a game with a
// lower token, when this one gave way to it.
std::string host(const Game& game, unsigned long& status) {
    const unsigned long token = random_token();
    const Process engine = start_running(game.engine, hosting_arguments(token, game.arguments));
    std::string lower;
    // A search takes the engine some six seconds; a pause between two keeps
    // one that answers at once from searching without a break.
    while (WaitForSingleObject(engine.handle(), 1000) == WAIT_TIMEOUT) {
        const Listing listing = search(game.engine, token);
        if (listing.own_begun) break;
        if (listing.lowest_token && *listing.lowest_token < token) {
            lower = listing.lowest_address;
            engine.stop();
            break;
        }
    }
    status = play(engine);
    return lower;
}

}  // namespace

int main() {
    set_adapter_name(L"sersetup (kstrlhop adapter)");
    const SerialLine line = read_serial_line(arguments_of(GetCommandLineW()));
    const Game game = prepare_game(line.options);
    SetConsoleCtrlHandler(leave, TRUE);
    say({line.link + L" is the local network here;", L"looking for a game waiting on it (a few seconds)..."});
    const Listing listing = search(game.engine, std::nullopt);
    const DemoWatch demo(game.line);
    unsigned long status = 0;
    if (listing.lowest_token) {
        say({L"joining the game waiting at " + widened(listing.lowest_address) + L";",
             L"the host's level, skill and deathmatch are the ones played"});
        status = play(start_running(game.engine, joining_arguments(listing.lowest_address, game.arguments)));
    } else {
        say({L"no game waits; hosting one for the other player;", L"Esc in the game's window, or Ctrl+C here, leaves"});
        const std::string lower = host(game, status);
        if (!lower.empty()) {
            say({L"joining the game hosted at " + widened(lower) + L",",
                 L"which another kstrlhop began within the same seconds"});
            status = play(start_running(game.engine, joining_arguments(lower, game.arguments)));
        }
    }
    finish(demo.status_for(status), game.engine);
}
