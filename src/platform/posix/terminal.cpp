// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#include "platform/posix/terminal.h"

#include <cerrno>
#include <cstdlib>
#include <clocale>
#include <cstring>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include "platform/posix/terminal_guard.h"
#include "platform/posix/terminfo.h"

namespace kstrlhop::posix {

namespace {

constexpr int fewest_columns = 80;
constexpr int fewest_rows = 24;
// The launcher's scroll region: rows 1 to 24.
constexpr int region_bottom = 24;

termios raw_mode(termios mode) {
    mode.c_iflag &= static_cast<tcflag_t>(~(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON | IXOFF));
    mode.c_lflag &= static_cast<tcflag_t>(~(ECHO | ECHONL | ICANON | ISIG | IEXTEN));
    mode.c_cflag &= static_cast<tcflag_t>(~(CSIZE | PARENB));
    mode.c_cflag |= CS8;
    mode.c_cc[VMIN] = 1;
    mode.c_cc[VTIME] = 0;
    return mode;
}

}  // namespace

std::unique_ptr<Terminal> Terminal::open() {
    const int fd = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) throw StartError{"kstrlhop: no terminal to run in (" + std::string(std::strerror(errno)) + ")"};

    termios found{};
    if (tcgetattr(fd, &found) != 0) {
        ::close(fd);
        throw StartError{"kstrlhop: the terminal's settings cannot be read"};
    }
    winsize size{};
    if (ioctl(fd, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 &&
        (size.ws_col < fewest_columns || size.ws_row < fewest_rows)) {
        ::close(fd);
        throw StartError{"kstrlhop: the terminal is " + std::to_string(size.ws_col) + " x " +
                         std::to_string(size.ws_row) + "; it needs at least 80 x 24"};
    }
    std::optional<ControlStrings> strings = load_terminfo(fd);
    if (!strings || strings->move_to.empty()) {
        ::close(fd);
        throw StartError{"kstrlhop: this terminal cannot place the cursor (TERM has no cursor addressing)"};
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

Terminal::Terminal(int fd, termios found, ControlStrings strings, Charset charset, ColourMode colours)
    : fd_(fd), found_(found), raw_(raw_mode(found)), strings_(std::move(strings)), charset_(charset), colour_mode_(colours) {
    terminal_guard::watch(fd_, found_, raw_);
    prepare_for_signals();
}

Terminal::~Terminal() {
    if (taken_) give_back(Position{fewest_rows, 1});
    ::close(fd_);
}

void Terminal::mark_taken() {
    taken_ = true;
    terminal_guard::set_taken(true);
}

std::string Terminal::take_screen_bytes() const {
    return strings_.plain + region(1, region_bottom) + strings_.cursor_off;
}

void Terminal::give_back(Position at) {
    terminal_guard::set_taken(false);
    // The scroll region goes first: setting it moves the cursor home.
    write_all(give_back_bytes() + cursor_to(at.row, at.column) + strings_.cursor_on);
    give_keys_back();
    taken_ = false;
}

std::string Terminal::give_back_bytes() const { return region(1, window_rows()) + strings_.plain; }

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

void Terminal::prepare_for_signals() {
    terminal_guard::set_screen_strings(give_back_bytes(), take_screen_bytes(), strings_.cursor_on, strings_.cursor_off);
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
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return;  // the terminal is gone; nothing more can be shown
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
}

}  // namespace kstrlhop::posix
