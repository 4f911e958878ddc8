// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#include "platform/posix/command_host.h"

#include <algorithm>
#include <poll.h>
#include <unistd.h>

#include "platform/posix/adapter_path.h"
#include "platform/posix/locale_text.h"
#include "platform/posix/spawn.h"
#include "platform/posix/terminal_guard.h"

extern char** environ;

namespace kstrlhop::posix {

namespace {

// What can be read at once.
std::string read_waiting(int fd) {
    std::string bytes;
    char buffer[512];
    pollfd watched{fd, POLLIN, 0};
    while (::poll(&watched, 1, 0) > 0) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n <= 0) break;
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    return bytes;
}

// Keys typed while the command ran, queued as they are (never taken for
// hotkeys). A key whose Esc the command read as it ended left the rest of
// its sequence at the head: that is dropped, as is a sequence the command's
// end cut off.
void queue_typed_ahead(KeyDecoder keys, std::string_view bytes, KeyInbox& inbox) {
    bytes.remove_prefix(keys.key_tail_length(bytes));
    std::vector<KeyPress> presses;
    keys.feed(bytes, presses);
    keys.time_out(presses);
    for (const KeyPress& press : presses) inbox.deliver_typed_ahead(press);
}

}  // namespace

std::vector<std::string> TerminalCommandHost::environment() const {
    std::vector<std::string> entries;
    for (char** entry = environ; *entry != nullptr; ++entry) entries.emplace_back(*entry);
    return entries;
}

CommandOutcome TerminalCommandHost::run(const std::string& interpreter, const std::string& line, Position cursor) {
    std::vector<std::string> arguments{interpreter};
    if (!line.empty()) {
        arguments.emplace_back("-c");
        arguments.push_back(cp437_to_locale(line));
    }
    const terminal_guard::KeySignalsIgnored keys_belong_to_the_command;
    hand_over(cursor);
    const CommandStart start = spawn_and_wait(interpreter, arguments, with_adapters_first(environment(), adapter_dir_));
    CommandOutcome outcome{start, take_back()};
    return outcome;
}

void TerminalCommandHost::hand_over(Position cursor) {
    display_.flush();
    reader_.stop();
    terminal_.hand_over(cursor_cell(cursor));
}

// The launcher's settings again. Every byte that came before the cursor
// question was typed while the command ran; the answer comes through the
// reader, which keeps keys typed meanwhile as keys. The cursor is asked
// before the scroll region (which moves it) is set: the screen's settings
// wait in the display until its next output (the failure report too, when
// the reader cannot start).
std::optional<Position> TerminalCommandHost::take_back() {
    terminal_.take();
    terminal_.leave_alternate_screen();
    queue_typed_ahead(reader_.decoder(), read_waiting(terminal_.fd()), inbox_);
    display_.take_screen();
    reader_.start();
    std::optional<Position> left = reader_.ask_cursor_place(terminal_.cursor_question());
    if (left) left = on_the_screen(*left);
    return left;
}

// Output goes on where the command left the cursor. In a window taller than
// the launcher's 25 rows, a cursor below row 25 has everything on the screen
// moved up until its row is row 25.
Position TerminalCommandHost::on_the_screen(Position at) {
    if (at.row > screen_rows) {
        terminal_.write_all(terminal_.window_scrolled_up(at.row - screen_rows));
        at.row = screen_rows;
    }
    return Position{at.row, std::clamp(at.column, 1, screen_columns + 1)};
}

}  // namespace kstrlhop::posix
