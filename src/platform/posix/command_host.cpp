#include "platform/posix/command_host.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <poll.h>
#include <unistd.h>

#include "platform/posix/adapter_path.h"
#include "platform/posix/locale_text.h"
#include "platform/posix/cursor_report.h"
#include "platform/posix/spawn.h"
#include "platform/posix/terminal_guard.h"

extern char** environ;

namespace kstrlhop::posix {

namespace {

constexpr auto report_timeout = std::chrono::milliseconds(300);

// What can be read within `wait`, and whatever follows it at once.
std::string read_within(int fd, std::chrono::milliseconds wait) {
    std::string bytes;
    char buffer[512];
    pollfd watched{fd, POLLIN, 0};
    while (::poll(&watched, 1, static_cast<int>(wait.count())) > 0) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n <= 0) break;
        bytes.append(buffer, static_cast<std::size_t>(n));
        wait = std::chrono::milliseconds(0);
    }
    return bytes;
}

// Reads until the terminal's answer to the cursor question is among the
// bytes, or the time is up; the answer is taken out of `typed`.
std::optional<Position> read_cursor_report(int fd, std::string& typed) {
    const auto deadline = std::chrono::steady_clock::now() + report_timeout;
    for (;;) {
        if (const std::optional<CursorReport> report = find_cursor_report(typed)) {
            typed.erase(report->begin, report->end - report->begin);
            typed += read_within(fd, std::chrono::milliseconds(0));
            return Position{std::clamp(report->at.row, 1, screen_rows),
                            std::clamp(report->at.column, 1, screen_columns + 1)};
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return std::nullopt;
        const std::string more = read_within(fd, left);
        if (more.empty()) return std::nullopt;
        typed += more;
    }
}

// Keys typed while the command ran, queued as they are (never taken for
// hotkeys); a sequence the command cut off is decoded as it stands.
void queue_typed_ahead(KeyDecoder keys, std::string_view bytes, KeyInbox& inbox) {
    std::vector<KeyPress> presses;
    keys.feed(bytes, presses);
    keys.time_out(presses);
    for (const KeyPress& press : presses) inbox.deliver_typed_ahead(press);
}

}  // namespace

std::vector<std::string> PosixCommandHost::environment() const {
    std::vector<std::string> entries;
    for (char** entry = environ; *entry != nullptr; ++entry) entries.emplace_back(*entry);
    return entries;
}

CommandOutcome PosixCommandHost::run(const std::string& interpreter, const std::string& line, Position cursor) {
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

void PosixCommandHost::hand_over(Position cursor) {
    display_.flush();
    reader_.stop();
    terminal_.give_back(cursor_cell(cursor));
}

// The launcher's settings again; the cursor is asked where the command left
// it before the scroll region (which moves it) is set. Every byte before the
// answer was typed while the command ran.
std::optional<Position> PosixCommandHost::take_back() {
    terminal_.take_keys();
    terminal_.leave_alternate_screen();
    std::string typed = read_within(terminal_.fd(), std::chrono::milliseconds(0));
    terminal_.ask_cursor_place();
    const std::optional<Position> left = read_cursor_report(terminal_.fd(), typed);
    queue_typed_ahead(reader_.decoder(), typed, inbox_);

    display_.take_screen();
    reader_.start();
    return left;
}

}  // namespace kstrlhop::posix
