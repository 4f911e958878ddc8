// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
// The launcher's platform on Linux: the controlling terminal, read and
// written by the dialogue's own thread, the only one.
#include "platform/platform.h"

#include <clocale>
#include <string>
#include <utility>

#include "platform/standard_streams.h"
#include "platform/posix/command_host.h"
#include "platform/posix/signal_notes.h"
#include "platform/posix/terminal.h"
#include "platform/posix/terminal_display.h"
#include "platform/posix/terminal_guard.h"
#include "platform/posix/terminal_input.h"
#include "platform/posix/terminfo.h"

namespace kstrlhop {

namespace {

// Crashes give the terminal back from before it is touched.
struct CrashesHandled {
    CrashesHandled() { posix::terminal_guard::install_crash_handlers(); }
};

std::unique_ptr<posix::Terminal> open_terminal() {
    // Only the character set matters: texts are shown and commands run in it.
    std::setlocale(LC_CTYPE, "");
    return posix::Terminal::open();
}

posix::KeyDecoder decoder_for(const posix::Terminal& terminal) {
    return posix::KeyDecoder(posix::terminfo_key_strings(), terminal.charset(), posix::locale_high_characters());
}

}  // namespace

// Each part and what it is made of, in the order they are made; should
// finish() not come, the terminal gives itself back as it goes. The parts
// are also where the main flow acts on the signals the input notes.
struct Platform::Parts final : posix::TerminalInput::Events {
    explicit Parts(KeyTrap& trap);

    void on_signals(const posix::NotedSignals& signals) override;
    void on_modes_reported(const std::vector<posix::ModeReport>& reports) override;

    CrashesHandled crashes;
    std::unique_ptr<posix::Terminal> terminal = open_terminal();
    // Signals are held off from before the launcher takes the terminal.
    posix::SignalNotes notes;
    posix::TerminalInput input{terminal->fd(), notes, decoder_for(*terminal)};
    posix::TerminalDisplay display{*terminal};
    posix::TerminalCommandHost host{*terminal, display, input, notes, std::string(posix::launcher_adapter_dir())};
    StandardStreams out;
    Console console{display, input};
    bool finished = false;
};

Platform::Parts::Parts(KeyTrap& trap) {
    input.set_trap(&trap);
    input.set_events(this);
    console.set_trap(&trap);
    display.ask_cursor_with([this] {
        return input.ask(terminal->cursor_question(), posix::Questions::Round{.cursor = true});
    });
}

// An ending signal wins over everything noted with it: the terminal is
// given back, the cursor where the screen last showed it, and the launcher
// ends by it. A stop gives the terminal back
// until the launcher is continued; then, as after any continue (SIGSTOP
// from outside), the launcher takes it again.
void Platform::Parts::on_signals(const posix::NotedSignals& signals) {
    for (int signal_number = 1; signal_number < static_cast<int>(signals.size()); ++signal_number) {
        if (!signals.test(static_cast<std::size_t>(signal_number))) continue;
        if (posix::meaning_of(signal_number) != posix::SignalMeaning::end) continue;
        console.flush();
        terminal->give_back();
        posix::end_by(signal_number);
    }
    if (signals.test(SIGTSTP)) {
        console.flush();
        terminal->give_back();
        notes.stop_as_asked(posix::SignalNotes::Stopping::terminal_given_back);
    }
    if (signals.test(SIGTSTP) || signals.test(SIGCONT)) {
        terminal->take();
        display.note_continued();
    }
    if (signals.test(SIGWINCH)) display.note_resized();
}

void Platform::Parts::on_modes_reported(const std::vector<posix::ModeReport>& reports) {
    terminal->player_modes_reported(posix::values_of(reports));
}

Platform::Platform(KeyTrap& trap) : parts_(std::make_unique<Parts>(trap)) {}

Platform::~Platform() = default;

void Platform::start() {
    parts_->terminal->take();
    parts_->display.take_first_screen();
    parts_->input.asked(posix::Questions::Round{.cursor = true, .modes = true});
}

void Platform::finish() {
    if (std::exchange(parts_->finished, true)) return;
    parts_->console.flush();
    // The player's modes, if the terminal is still on its way with them.
    parts_->input.settle_modes();
    parts_->terminal->give_back(parts_->display.in_window(cursor_cell(parts_->console.position())));
}

Console& Platform::console() { return parts_->console; }

CommandHost& Platform::command_host() { return parts_->host; }

StandardOutput& Platform::standard_output() { return parts_->out; }

}  // namespace kstrlhop
