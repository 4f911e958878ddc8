// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#pragma once
// Drives kstrlhop.exe as a player would, from a program that shares its
// console: key records go into the console input (WriteConsoleInputW), the
// screen is read back cell by cell (ReadConsoleOutput*). The launched
// commands are recording stand-ins for DOOM and DOOMDEMO.BAT in a folder of
// their own, first on the launcher's PATH.

#include <windows.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "console_window.h"

namespace kstrlhop::testing {

// One key as the console reports it.
struct Key {
    WORD virtual_key;
    WORD scan_code;
    wchar_t character = 0;
    DWORD state = 0;
};

// The colours the player's console writes text in: white on blue.
inline constexpr WORD player_colours = 0x1F;
// What start_over_old_text() leaves in every cell: '#' in white on red.
inline constexpr WORD old_text_attribute = 0x4F;

Key f1(DWORD state = 0);
Key f10(DWORD state = 0);
Key typed(wchar_t c);
Key enter();

class LauncherDriver {
public:
    LauncherDriver();
    ~LauncherDriver();
    LauncherDriver(const LauncherDriver&) = delete;
    LauncherDriver& operator=(const LauncherDriver&) = delete;

    // Environment entries set for the launcher ("NAME=value"), or taken out
    // of its environment ("NAME=" with nothing after it, when `remove`).
    void set_environment(const std::string& entry) { changes_.push_back(entry); }
    // The stand-in DOOM waits, once it has logged its line, until
    // release_command() is called.
    void hold_commands() { set_environment("KSTRLHOP_FAKE_WAIT=" + hold_file().string()); }
    void release_command();

    // The launcher starts as a player starts the ZIP's: from a copy in a
    // folder of its own, with `beside` copied next to it, the current folder
    // another one (the driver's "play" folder), and PATH as the driver found
    // it, without the stand-ins' folder.
    void start_unpacked(std::vector<std::filesystem::path> beside) {
        unpacked_ = true;
        beside_ = std::move(beside);
    }
    // The stand-ins for DOOM and DOOMDEMO.BAT.
    std::vector<std::filesystem::path> stand_ins() const { return {folder_ / "doom.bat", folder_ / "doomdemo.bat"}; }
    // The folder the launcher is started in: the stand-ins' own, or "play".
    std::filesystem::path current_folder() const { return unpacked_ ? folder_ / "play" : folder_; }

    // The launcher's standard output goes to a file, not the console.
    void output_to_file() { output_to_file_ = true; }
    // What the launcher wrote to that file.
    std::string output() const;

    // The window start() lays out: 80 x 25 unless set here.
    void set_window(int columns, int rows) {
        window_columns_ = columns;
        window_rows_ = rows;
    }
    // start() leaves every cell of the buffer as an earlier session might
    // have: '#' in white on red (old_text_attribute).
    void start_over_old_text() { old_text_ = true; }

    // Starts the launcher in the console: its window at row 100 of a buffer
    // of 300 rows, its text in the player's colours (player_colours).
    void start();
    // The key pressed and let go.
    void press(const Key& key);
    void type(const std::string& text);
    // Sends the console control event to every program in the console;
    // false where the system cannot (wine has no Ctrl+Break event).
    bool send_control_event(DWORD event);
    // Presses a key until the launcher, waiting at "Hit any key", ends; its
    // exit status.
    std::optional<DWORD> answer_any_key();

    // Waits until a row of the window holds `text`; false after the time-out.
    bool wait_for(const std::string& text, std::chrono::milliseconds timeout = std::chrono::seconds(20));
    // Waits until the window holds none of `text`.
    bool wait_for_no(const std::string& text, std::chrono::milliseconds timeout = std::chrono::seconds(20));
    // Waits until the stand-ins have logged `count` runs.
    bool wait_for_runs(std::size_t count, std::chrono::milliseconds timeout = std::chrono::seconds(20));
    // The launcher's exit status, once it has ended.
    std::optional<DWORD> exit_status(std::chrono::milliseconds timeout = std::chrono::seconds(20));

    // A row of the window (1 is its top; the launcher's screen is rows 1-25),
    // all of the buffer's columns, trailing blanks trimmed.
    std::string row(int row) const;
    // The DOS attribute of a cell of the launcher's screen.
    WORD attribute(int row, int column) const;
    // The whole window, for a failure's message.
    std::string screen() const;
    // What the stand-ins logged, one line per run ("doom -warp ...").
    std::vector<std::string> runs() const;

    // The real adapters of the build (doom.exe, sersetup.exe) and doomdemo.bat,
    // for start_unpacked(), with the recording engine stand-in as
    // KSTRLHOP_ENGINE.
    std::vector<std::filesystem::path> zip_adapters();
    // What the engine stand-in logged, one line per run, each argument in
    // brackets ("[-warp][1][1]").
    std::vector<std::string> engine_runs() const;
    bool wait_for_engine_runs(std::size_t count, std::chrono::milliseconds timeout = std::chrono::seconds(20));
    ConsoleWindow& console() { return window_; }

private:
    std::filesystem::path hold_file() const { return folder_ / "go"; }
    std::wstring environment_block() const;
    // Copies the launcher and what goes beside it; the copy's path.
    std::wstring unpack() const;

    ConsoleWindow window_;
    int window_columns_ = 80;
    int window_rows_ = 25;
    bool old_text_ = false;
    bool unpacked_ = false;
    std::vector<std::filesystem::path> beside_;
    std::filesystem::path folder_;
    std::vector<std::string> changes_;
    PROCESS_INFORMATION process_{};
    bool output_to_file_ = false;
};

}  // namespace kstrlhop::testing
