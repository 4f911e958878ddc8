// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#include "platform/posix/command_host.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/posix/charset.h"
#include "platform/posix/terminal_guard.h"

extern char** environ;

namespace kstrlhop::posix {

namespace {

constexpr std::string_view path_entry = "PATH=";

// What a shell searches when PATH is unset, as POSIX names it.
std::string standard_search_path() {
    const std::size_t size = confstr(_CS_PATH, nullptr, 0);
    if (size == 0) return "/bin:/usr/bin";
    std::string path(size, '\0');
    confstr(_CS_PATH, path.data(), size);
    path.pop_back();  // the terminating NUL
    return path;
}

// The command starts with the signals a program usually starts with: none
// held off, and the keyboard's and the pipe's at their defaults.
class SpawnAttributes {
public:
    SpawnAttributes() {
        posix_spawnattr_init(&attributes_);
        sigset_t defaults;
        sigemptyset(&defaults);
        for (const int signal_number : {SIGINT, SIGQUIT, SIGPIPE, SIGTSTP, SIGTTIN, SIGTTOU}) {
            sigaddset(&defaults, signal_number);
        }
        sigset_t none;
        sigemptyset(&none);
        posix_spawnattr_setsigdefault(&attributes_, &defaults);
        posix_spawnattr_setsigmask(&attributes_, &none);
        posix_spawnattr_setflags(&attributes_, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    }
    ~SpawnAttributes() { posix_spawnattr_destroy(&attributes_); }
    SpawnAttributes(const SpawnAttributes&) = delete;
    SpawnAttributes& operator=(const SpawnAttributes&) = delete;
    const posix_spawnattr_t* get() const { return &attributes_; }

private:
    posix_spawnattr_t attributes_;
};

// The NULL-ended array of C strings that exec takes, pointing into `words`.
std::vector<char*> c_strings(const std::vector<std::string>& words) {
    std::vector<char*> strings;
    strings.reserve(words.size() + 1);
    for (const std::string& word : words) strings.push_back(const_cast<char*>(word.c_str()));
    strings.push_back(nullptr);
    return strings;
}

// What a small file of /proc holds; empty when it cannot be read. Plain
// reads: a file stream would link the C++ runtime's whole locale machinery
// into the program, which more than doubles its size and the relocations
// every start pays for.
std::string whole_file(const std::string& path) {
    std::string text;
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return text;
    char buffer[512];
    for (;;) {
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        text.append(buffer, static_cast<std::size_t>(got));
    }
    close(fd);
    return text;
}

// The decimal numbers of a blank-separated list.
std::vector<pid_t> numbers_in(std::string_view text) {
    std::vector<pid_t> numbers;
    pid_t number = 0;
    bool in_number = false;
    for (const char c : text) {
        if (c >= '0' && c <= '9') {
            number = number * 10 + (c - '0');
            in_number = true;
        } else {
            if (in_number) numbers.push_back(number);
            number = 0;
            in_number = false;
        }
    }
    if (in_number) numbers.push_back(number);
    return numbers;
}

// The processes the launcher started and theirs, as /proc lists them: an
// interpreter may start the command as a child of its own rather than in
// its place.
std::vector<pid_t> descendants_of(pid_t parent) {
    std::vector<pid_t> found;
    std::vector<pid_t> to_look_at{parent};
    while (!to_look_at.empty()) {
        const pid_t pid = to_look_at.back();
        to_look_at.pop_back();
        const std::string list = "/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/children";
        for (const pid_t child : numbers_in(whole_file(list))) {
            found.push_back(child);
            to_look_at.push_back(child);
        }
    }
    return found;
}

// The signal, to the command and everything it started.
void pass_on(pid_t child, int signal_number) {
    std::vector<pid_t> command = descendants_of(getpid());
    if (command.empty()) command.push_back(child);
    for (const pid_t pid : command) kill(pid, signal_number);
}

// Ctrl+C and Ctrl+\ typed while the command had the terminal were the
// command's, and so was its end.
bool the_commands(int signal_number) {
    return signal_number == SIGINT || signal_number == SIGQUIT || signal_number == SIGCHLD;
}

}  // namespace

std::vector<std::string> with_adapters_first(std::vector<std::string> environment, std::string_view adapter_dir) {
    if (adapter_dir.empty()) return environment;
    std::string front = std::string(path_entry) + std::string(adapter_dir) + ":";
    for (std::string& entry : environment) {
        if (entry.starts_with(path_entry)) {
            // An empty PATH, or an empty entry at its front, stands for the
            // current folder; it keeps that meaning behind the adapters.
            entry.replace(0, path_entry.size(), front);
            return environment;
        }
    }
    environment.push_back(front + standard_search_path());
    return environment;
}

std::vector<std::string> TerminalCommandHost::environment() const {
    std::vector<std::string> entries;
    for (char** entry = environ; *entry != nullptr; ++entry) entries.emplace_back(*entry);
    return entries;
}

CommandOutcome TerminalCommandHost::run(const std::string& interpreter, const std::string& line, Position cursor) {
    // Everything the command gets is made before the terminal is handed over.
    std::vector<std::string> arguments{interpreter};
    if (!line.empty()) {
        arguments.emplace_back("-c");
        arguments.push_back(command_text(line, terminal_.charset()));
    }
    const std::vector<std::string> environment = with_adapters_first(this->environment(), adapter_dir_);
    const std::vector<char*> argv = c_strings(arguments);
    const std::vector<char*> envp = c_strings(environment);
    const SpawnAttributes attributes;

    display_.flush();
    input_.before_command();
    terminal_.hand_over(display_.in_window(cursor_cell(cursor)));
    pid_t child = 0;
    const int error = posix_spawn(&child, interpreter.c_str(), nullptr, attributes.get(), argv.data(), envp.data());
    const std::optional<int> ending = error == 0 ? wait_for(child) : std::nullopt;
    std::optional<Position> left = take_back();
    if (ending) {
        // Given back as it was found, the cursor where the command left it
        // (the whole screen as the scroll region moves it home).
        if (left) {
            terminal_.give_back(cursor_cell(*left));
        } else {
            terminal_guard::give_back_after_command();
        }
        end_by(*ending);
    }
    if (left) left = on_the_screen(*left);
    const CommandStart start = error == 0                            ? CommandStart::ran
                               : error == ENOMEM || error == EAGAIN ? CommandStart::no_resources
                                                                    : CommandStart::not_runnable;
    return CommandOutcome{start, left};
}

std::optional<int> TerminalCommandHost::wait_for(int child) {
    std::optional<int> ending;
    for (;;) {
        int status = 0;
        const pid_t ended = waitpid(child, &status, WNOHANG);
        if (ended == child || (ended < 0 && errno != EINTR)) break;
        pollfd watched{notes_.fd(), POLLIN, 0};
        if (::poll(&watched, 1, -1) <= 0) continue;
        const NotedSignals signals = notes_.read();
        for (int signal_number = 1; signal_number < static_cast<int>(signals.size()); ++signal_number) {
            if (!signals.test(static_cast<std::size_t>(signal_number)) || the_commands(signal_number)) continue;
            switch (meaning_of(signal_number)) {
                case SignalMeaning::end:
                    // The command goes first; the launcher follows it.
                    pass_on(child, signal_number);
                    ending = signal_number;
                    break;
                case SignalMeaning::stop:
                    // Stopped with the command (Ctrl+Z at its terminal), so
                    // that the shell sees the whole job stop.
                    notes_.stop_as_asked(SignalNotes::Stopping::with_the_command);
                    break;
                case SignalMeaning::resume:
                case SignalMeaning::resize:
                case SignalMeaning::child: break;
            }
        }
    }
    return ending;
}

// The launcher's settings again. Every byte that came before the cursor
// question was typed while the command ran; what the command left on is put
// right before the question; the cursor is asked before the scroll region
// (which moves it) is set: the screen's settings wait in the display until
// its next output (the failure report's too).
std::optional<Position> TerminalCommandHost::take_back() {
    terminal_.take();
    NotedSignals after = notes_.read();
    for (int signal_number = 1; signal_number < static_cast<int>(after.size()); ++signal_number) {
        if (the_commands(signal_number) || meaning_of(signal_number) == SignalMeaning::resize) {
            after.reset(static_cast<std::size_t>(signal_number));
        }
    }
    notes_.keep(after);
    input_.take_typed_ahead(terminal_.player_gets_lf_for_cr());
    const std::optional<Position> left =
        input_.ask(terminal_.after_command_bytes() + terminal_.cursor_question(), Questions::Round{.cursor = true});
    display_.take_screen();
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
