// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#include "platform/posix/terminal.h"

#include <cerrno>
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
// Enter as CR alone (LNM off): with new-line mode on it sends CR LF, a
// second key.
constexpr std::string_view enter_as_cr = "\x1b[20l";
// DECSC and DECRC: the cursor saved and put back where it was, whatever
// the scroll region is meanwhile.
constexpr std::string_view save_cursor = "\x1b" "7";
constexpr std::string_view restore_cursor = "\x1b" "8";
// DSR 5, "are you there?", answered ESC [ 0 n after everything asked before it.
constexpr std::string_view are_you_there = "\x1b[5n";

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
// crash's handler has room for; the first one that is not.
const char* longer_than_a_signal_takes(const ControlStrings& s) {
    const std::pair<const char*, std::string> pieces[] = {
        {"sgr0", s.plain},
        {"civis", s.cursor_off},
        {"cnorm", s.cursor_on},
        {"csr", fill(s.region, 0, region_bottom - 1)},
        {"csr", whole_screen_region(s)},
        {"cup", fill(s.move_to, screen_rows - 1, screen_columns - 1)},
        {"rmkx", s.keypad_off},
        {"smcup", s.enter_alternate},
        {"rmcup", s.leave_alternate},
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

// Leaving the alternate screen puts back the cursor saved when it was
// entered, and some terminals (tmux) do so even with none on, where the
// place saved is some earlier program's. Entering first saves the cursor
// where it is when none is on; with one on, entering changes nothing, and
// leaving puts back the place the command's own entering saved. (Measured
// in tmux, screen, xterm and rxvt-unicode; see the README.)
std::string out_of_the_alternate_screen(const ControlStrings& s) {
    if (s.enter_alternate.empty() || s.leave_alternate.empty()) return {};
    return s.enter_alternate + s.leave_alternate;
}

terminal_guard::Texts guard_texts(const ControlStrings& strings, const ModeValues& player) {
    const std::string whole_screen = whole_screen_region(strings);
    return terminal_guard::Texts{
        .give_back = strings.keypad_off + whole_screen + player_modes(player) + strings.plain,
        .hand_over = strings.keypad_off + whole_screen,
        .leave_alternate = out_of_the_alternate_screen(strings),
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
    player_modes_reported(ModeValues{});
}

Terminal::~Terminal() {
    terminal_guard::give_back();
    ::close(fd_);
}

void Terminal::take() { terminal_guard::take(); }

// ---- What the launcher sets, and resets after a command -------------------

std::string Terminal::first_screen_bytes() const {
    return first_questions() + std::string(enter_as_cr) + strings_.keypad_on + screen_settings(strings_);
}

std::string Terminal::first_questions() const {
    return mode_questions() + strings_.ask_place + std::string(are_you_there);
}

std::string Terminal::after_command_bytes() const {
    return out_of_the_alternate_screen(strings_) + launcher_modes() + std::string(save_cursor) +
           whole_screen_region(strings_) + std::string(restore_cursor);
}

std::string Terminal::screen_bytes() const { return origin_off() + strings_.keypad_on + screen_settings(strings_); }

std::string Terminal::take_screen_bytes() const { return launcher_modes() + screen_bytes(); }

void Terminal::player_modes_reported(const ModeValues& player) {
    [[maybe_unused]] const bool prepared = terminal_guard::prepare(guard_texts(strings_, player));
}

bool Terminal::player_gets_lf_for_cr() const {
    return (found_.c_iflag & ICRNL) != 0 && (found_.c_iflag & (IGNCR | INLCR)) == 0;
}

void Terminal::hand_over(Position at) {
    terminal_guard::note_cursor(cursor_to(at.row, at.column));
    terminal_guard::hand_over();
}

void Terminal::give_back(Position at) {
    terminal_guard::note_cursor(cursor_to(at.row, at.column));
    terminal_guard::give_back();
}

void Terminal::give_back() { terminal_guard::give_back(); }

std::string Terminal::cursor_question() const { return strings_.ask_place + std::string(are_you_there); }

std::string Terminal::window_scrolled_up(int rows) const {
    const int bottom = window_rows();
    std::string bytes = region(1, bottom) + cursor_to(bottom, 1);
    for (int i = 0; i < rows; ++i) bytes += strings_.scroll_up;
    return bytes;
}

void Terminal::take_keys() { tcsetattr(fd_, TCSANOW, &raw_); }

void Terminal::give_keys_back() { tcsetattr(fd_, TCSADRAIN, &found_); }

// A window that does not know its size is taken to be the launcher's.
int Terminal::window_rows() const {
    winsize size{};
    if (ioctl(fd_, TIOCGWINSZ, &size) == 0 && size.ws_row > 0) return size.ws_row;
    return screen_rows;
}

std::string Terminal::cursor_to(int row, int column) const { return fill(strings_.move_to, row - 1, column - 1); }

std::string Terminal::region(int top, int bottom) const { return fill(strings_.region, top - 1, bottom - 1); }

void Terminal::write_all(std::string_view bytes) const {
    // A terminal that takes no more is gone; nothing more can be shown.
    posix::write_all(fd_, bytes);
}

}  // namespace kstrlhop::posix
