#include "platform/posix/command_host.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <poll.h>
#include <unistd.h>

#include "platform/posix/locale_text.h"
#include "platform/posix/cursor_report.h"
#include "platform/posix/spawn.h"
#include "platform/posix/terminal_guard.h"

extern char** environ;

namespace kstrlhop::posix {

namespace {

constexpr auto report_timeout = std::chrono::milliseconds(300);
constexpr std::string_view where_is_the_cursor = "\x1b[6n";

// Whatever is waiting to be read, without waiting for more.
std::string read_waiting(int fd, std::chrono::milliseconds wait) {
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

// Keys typed while the command ran; never taken for hotkeys.
void queue_typed_ahead(KeyDecoder& keys, std::string_view bytes, KeyInbox& inbox) {
    std::vector<KeyPress> presses;
    keys.feed(bytes, presses);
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
    const CommandStart start = spawn_and_wait(interpreter, arguments);
    CommandOutcome outcome{start, take_back()};
    return outcome;
}

void PosixCommandHost::hand_over(Position cursor) {
    display_.flush();
    reader_.stop();
    terminal_.give_back(cursor.row, std::min(cursor.column, screen_columns));
    display_.forget();
}

// The launcher's settings again; the cursor is asked where the command left
// it before the scroll region (which moves it) is set. Every byte before the
// answer was typed while the command ran.
std::optional<Position> PosixCommandHost::take_back() {
    terminal_.take_keys();
    terminal_.leave_alternate_screen();
    KeyDecoder keys = reader_.decoder();
    std::string typed = read_waiting(terminal_.fd(), std::chrono::milliseconds(0));
    terminal_.write_all(where_is_the_cursor);

    std::optional<Position> left;
    const auto deadline = std::chrono::steady_clock::now() + report_timeout;
    for (;;) {
        if (const std::optional<CursorReport> report = find_cursor_report(typed)) {
            left = Position{std::clamp(report->at.row, 1, screen_rows),
                            std::clamp(report->at.column, 1, screen_columns + 1)};
            typed.erase(report->begin, report->end - report->begin);
            typed += read_waiting(terminal_.fd(), std::chrono::milliseconds(0));
            break;
        }
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline) break;
        const std::string more =
            read_waiting(terminal_.fd(), std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now));
        if (more.empty()) break;
        typed += more;
    }
    queue_typed_ahead(keys, typed, inbox_);
    std::vector<KeyPress> rest;
    keys.time_out(rest);
    for (const KeyPress& press : rest) inbox_.deliver_typed_ahead(press);

    display_.take_screen();
    reader_.start();
    return left;
}

}  // namespace kstrlhop::posix
