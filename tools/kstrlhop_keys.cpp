// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
// kstrlhop-keys: for bug reports about keys. Shows the bytes each key sends
// and how the launcher's key decoder reads them, until Esc is pressed twice.

#include <clocale>
#include <csignal>
#include <cstdio>
#include <memory>
#include <string_view>

#include "key_session.h"
#include "launcher/program_options.h"
#include "platform/posix/terminal.h"
#include "signal_watch.h"

using namespace kstrlhop;

namespace {

constexpr int ended_well = 0;
constexpr int failed = 1;
constexpr int wrong_usage = 2;
// As the shell reports a program ended by a signal.
constexpr int signal_status_base = 128;

constexpr std::string_view usage =
    "Usage: kstrlhop-keys [-h | --help | -V | --version]\n"
    "Shows, for each key pressed, the bytes the terminal sends and the key\n"
    "press kstrlhop reads from them: its scan code, the Shift, Ctrl and Alt\n"
    "held, and what the launcher's poll_key delivers. Press Esc twice in a\n"
    "row to end. The lines can be copied into a bug report, or saved with\n"
    "  kstrlhop-keys | tee keys.txt\n"
    "Report faults at <" KSTRLHOP_BUG_URL ">\n";

int status_of(tools::SessionEnd end, int signal) {
    switch (end) {
        case tools::SessionEnd::escape_twice: return ended_well;
        case tools::SessionEnd::signalled: return signal_status_base + signal;
        case tools::SessionEnd::terminal_gone:
        case tools::SessionEnd::output_gone: break;
    }
    return failed;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1) {
        const std::string_view option = argv[1];
        if (argc == 2 && (option == "--version" || option == "-V"))
            return print_answer(version_text("kstrlhop-keys")) ? ended_well : failed;
        const bool help = argc == 2 && (option == "--help" || option == "-h");
        if (!help) {
            std::fputs(usage.data(), stderr);
            return wrong_usage;
        }
        return print_answer(usage) ? ended_well : failed;
    }
    std::setlocale(LC_ALL, "");
    // A reader of the output that goes away must not end the program before
    // it gives the terminal back.
    std::signal(SIGPIPE, SIG_IGN);
    const tools::SignalWatch signals;

    std::unique_ptr<posix::Terminal> terminal;
    try {
        terminal = posix::Terminal::open();
    } catch (const StartError& error) {
        std::fprintf(stderr, "%s\n", error.message.c_str());
        return failed;
    }
    tools::KeySession session(*terminal, signals);
    const tools::SessionEnd end = session.run();
    return status_of(end, session.signal());
}
