// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#include "platform/posix/terminal.h"

#include <cerrno>
#include <chrono>
#include <poll.h>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include "platform/posix/terminal_guard.h"
#include "platform/posix/terminfo.h"
#include "platform/posix/write_all.h"

namespace kstrlhop::posix {

namespace {

constexpr int fewest_columns = 80;
constexpr int fewest_rows = 24;
// The launcher's scroll region: rows 1 to 24.
constexpr int region_bottom = 24;
// How long the terminal may take to answer the questions about its modes;
// one that does not answer them gets the usual modes back at the end.
constexpr auto mode_answer_timeout = std::chrono::milliseconds(300);

termios raw_mode(termios mode) {
    mode.c_iflag &= static_cast<tcflag_t>(~(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON | IXOFF));
    mode.c_lflag &= static_cast<tcflag_t>(~(ECHO | ECHONL | ICANON | ISIG | IEXTEN));
    mode.c_cflag &= static_cast<tcflag_t>(~(CSIZE | PARENB));
    mode.c_cflag |= CS8;
    mode.c_cc[VMIN] = 1;
    mode.c_cc[VTIME] = 0;
    return mode;
}

// A side the terminal does not know (0: serial consoles report 0 x 0) is
// taken to be large enough; a side it knows must be.
bool too_small(const winsize& size) {
    return (size.ws_col != 0 && size.ws_col < fewest_columns) || (size.ws_row != 0 && size.ws_row < fewest_rows);
}

bool out_of_resources(int error) { return error == EMFILE || error == ENFILE || error == ENOMEM; }

std::string lack(int error) { return error == ENOMEM ? "no memory left" : "no file descriptor left"; }

std::string reason(int error) { return std::strerror(error); }

// The launcher's screen settings: colours reset, rows 1 to 24 as the scroll
// region (which moves the cursor home), cursor hidden.
std::string screen_settings(const ControlStrings& s) {
    return s.plain + fill(s.region, 0, region_bottom - 1) + s.cursor_off;
}

// The control strings that the prepared texts hold, each within what a
// signal handler has room for; the first one that is not.
const char* longer_than_a_signal_takes(const ControlStrings& s) {
    const std::pair<const char*, std::string> pieces[] = {
        {"sgr0", s.plain},
        {"civis", s.cursor_off},
        {"cnorm", s.cursor_on},
        {"csr", fill(s.region, 0, region_bottom - 1)},
        {"csr", whole_screen_region(s)},
        {"cup", fill(s.move_to, screen_rows - 1, screen_columns - 1)},
    };
    for (const auto& [name, text] : pieces) {
        if (text.size() > terminal_guard::longest_control) return name;
    }
    return nullptr;
}

}  // namespace

std::unique_ptr<Terminal> Terminal::open() {
    const int fd = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        if (out_of_resources(errno))
            throw StartError{"kstrlhop: " + lack(errno) + " to open the terminal (" + reason(errno) + ")"};
        throw StartError{"kstrlhop: no terminal to run in (" + reason(errno) + ")"};
    }
    try {
        return open_on(fd);
    } catch (...) {
        ::close(fd);
        throw;
    }
}

std::unique_ptr<Terminal> Terminal::open_on(int fd) {
    termios found{};
    if (tcgetattr(fd, &found) != 0) throw StartError{"kstrlhop: the terminal's settings cannot be read"};
    winsize size{};
    if (ioctl(fd, TIOCGWINSZ, &size) == 0 && too_small(size)) {
        throw StartError{"kstrlhop: the terminal is " + std::to_string(size.ws_col) + " x " +
                         std::to_string(size.ws_row) + "; it needs at least 80 x 24"};
    }
    std::optional<ControlStrings> strings = load_terminfo(fd);
    if (!strings) {
        // The description may be there and only the means to read it lacking.
        const int probe = ::dup(fd);
        const int error = errno;
        if (probe >= 0) ::close(probe);
        if (probe < 0 && out_of_resources(error)) {
            throw StartError{"kstrlhop: " + lack(error) + " to read the terminal's description (" + reason(error) +
                             ")"};
        }
    }
    if (!strings || strings->move_to.empty()) {
        throw StartError{"kstrlhop: this terminal cannot place the cursor (TERM has no cursor addressing)"};
    }
    if (const char* too_long = longer_than_a_signal_takes(*strings)) {
        throw StartError{std::string("kstrlhop: the terminal's ") + too_long +
                         " is too long to give the terminal back"};
    }
    const ColourMode colours = colour_mode_for(strings->colour_count, std::getenv("COLORTERM"));
    return std::unique_ptr<Terminal>(new Terminal(fd, found, std::move(*strings), locale_charset(), colours));
}

ColourMode colour_mode_for(int colour_count, const char* colorterm) {
    const std::string_view said = colorterm != nullptr ? colorterm : "";
    if (said == "truecolor" || said == "24bit") return ColourMode::vga_rgb;
    if (colour_count >= 16) return ColourMode::ansi16;
    if (colour_count >= 8) return ColourMode::ansi8;
    return ColourMode::none;
}

std::string whole_screen_region(const ControlStrings& strings) {
    if (strings.region.empty()) return {};
    const std::string sample = fill(strings.region, 0, 1);
    for (const std::string_view introducer : {std::string_view("\x1b["), std::string_view("\x9b")}) {
        if (sample == std::string(introducer) + "1;2r") return std::string(introducer) + "r";
    }
    return fill(strings.region, 0, strings.rows - 1);
}

terminal_guard::Texts guard_texts(const ControlStrings& strings, const ModeValues& player) {
    const std::string whole_screen = whole_screen_region(strings);
    return terminal_guard::Texts{
        .give_back = whole_screen + player_modes(player) + strings.plain,
        .hand_over = whole_screen,
        .take = launcher_modes() + screen_settings(strings),
        .cursor_on = strings.cursor_on,
        .cursor_off = strings.cursor_off,
    };
}

Terminal::Terminal(int fd, termios found, ControlStrings strings, Charset charset, ColourMode colours)
    : fd_(fd),
      found_(found),
      raw_(raw_mode(found)),
      strings_(std::move(strings)),
      charset_(charset),
      colour_mode_(colours) {
    terminal_guard::watch(fd_, found_, raw_);
    // Every piece fits (checked when the strings were read), so the texts do.
    [[maybe_unused]] const bool prepared = terminal_guard::prepare(guard_texts(strings_, ModeValues{}));
}

Terminal::~Terminal() {
    terminal_guard::give_back();
    ::close(fd_);
}

void Terminal::take() { terminal_guard::take(); }

std::string Terminal::first_screen_bytes() const { return screen_settings(strings_) + mode_questions(); }

std::string Terminal::take_screen_bytes() const { return launcher_modes() + screen_settings(strings_); }

std::string Terminal::take_mode_answers() {
    const auto deadline = std::chrono::steady_clock::now() + mode_answer_timeout;
    std::string bytes;
    ModeAnswers answers;
    for (;;) {
        answers = read_mode_answers(bytes);
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (answers.complete || left.count() <= 0) break;
        pollfd watched{fd_, POLLIN, 0};
        const int ready = ::poll(&watched, 1, static_cast<int>(left.count()) + 1);
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) break;
        char buffer[512];
        const ssize_t n = ::read(fd_, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    [[maybe_unused]] const bool prepared = terminal_guard::prepare(guard_texts(strings_, answers.values));
    return answers.typed;
}

void Terminal::hand_over(Position at) {
    terminal_guard::note_cursor(cursor_to(at.row, at.column), true);
    terminal_guard::hand_over();
}

void Terminal::give_back(Position at) {
    terminal_guard::note_cursor(cursor_to(at.row, at.column), true);
    terminal_guard::give_back();
}

void Terminal::leave_alternate_screen() {
    // Leaving puts back the cursor saved when the alternate screen was
    // entered, and some terminals (tmux) do so even with none on, where the
    // place saved is some earlier program's. Entering first saves the cursor
    // where it is when none is on; with one on, entering changes nothing,
    // and leaving puts back the place the command's own entering saved.
    // (Measured in tmux, screen, xterm and rxvt-unicode; see the README.)
    if (strings_.enter_alternate.empty() || strings_.leave_alternate.empty()) return;
    write_all(strings_.enter_alternate + strings_.leave_alternate);
}

std::string Terminal::cursor_question() const {
    // ECMA-48 DSR 5, which every terminal that reports its cursor answers.
    return strings_.ask_place + "\x1b[5n";
}

std::string Terminal::window_scrolled_up(int rows) const {
    const int bottom = window_rows();
    std::string bytes = region(1, bottom) + cursor_to(bottom, 1);
    for (int i = 0; i < rows; ++i) bytes += strings_.scroll_up;
    return bytes;
}

int Terminal::window_rows() const {
    winsize size{};
    if (ioctl(fd_, TIOCGWINSZ, &size) == 0 && size.ws_row > 0) return size.ws_row;
    return strings_.rows;
}

void Terminal::take_keys() { tcsetattr(fd_, TCSANOW, &raw_); }

void Terminal::give_keys_back() { tcsetattr(fd_, TCSADRAIN, &found_); }

std::string Terminal::cursor_to(int row, int column) const { return fill(strings_.move_to, row - 1, column - 1); }

std::string Terminal::region(int top, int bottom) const { return fill(strings_.region, top - 1, bottom - 1); }

void Terminal::write_all(std::string_view bytes) const {
    // A terminal that takes no more is gone; nothing more can be shown.
    posix::write_all(fd_, bytes);
}

}  // namespace kstrlhop::posix
