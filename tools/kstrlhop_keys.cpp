// kstrlhop-keys: for bug reports about keys. Shows the bytes each key sends
// and how the launcher's key decoder reads them, until Esc is pressed twice.

#include <clocale>
#include <csignal>
#include <cstdio>
#include <memory>
#include <string_view>

#include "key_session.h"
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
    "Usage: kstrlhop-keys\n"
    "Shows, for each key pressed, the bytes the terminal sends and the key\n"
    "press kstrlhop reads from them: its scan code, the Shift, Ctrl and Alt\n"
    "held, and what the launcher's poll_key delivers. Press Esc twice in a\n"
    "row to end. The lines can be copied into a bug report, or saved with\n"
    "  kstrlhop-keys | tee keys.txt\n";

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
        const bool help = argc == 2 && (option == "--help" || option == "-h");
        std::fputs(usage.data(), help ? stdout : stderr);
        return help ? ended_well : wrong_usage;
    }
    std::setlocale(LC_ALL, "");
    // A reader of the output that goes away must not end the program before
    // it gives the terminal back.
    std::signal(SIGPIPE, SIG_IGN);
    const tools::SignalWatch signals;

    std::unique_ptr<posix::Terminal> terminal;
    try {
        terminal = posix::Terminal::open();
    } catch (const posix::StartError& error) {
        std::fprintf(stderr, "%s\n", error.message.c_str());
        return failed;
    }
    tools::KeySession session(*terminal, signals);
    const tools::SessionEnd end = session.run();
    return status_of(end, session.signal());
}
