// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#include "emulated_screen.h"

namespace support {

namespace {

// With only blanks find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole string goes;
// "ab  " gives 1 and is cut from 2 on.
std::string trim_right(std::string s) {
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

// The default test has to come first: libvterm flags a default colour beside its indexed or RGB
// kind, so it could otherwise pass for an ordinary palette entry.
int palette_index(const VTermColor& colour, bool is_default) {
    if (is_default) return default_colour;
    if (VTERM_COLOR_IS_INDEXED(&colour)) return colour.indexed.idx;
    return direct_colour;
}

// The text of a row of cells, trailing blanks trimmed.
std::string text_of(const VTermScreenCell* cells, std::size_t count) {
    std::string text;
    for (std::size_t c = 0; c < count; ++c) {
        const VTermScreenCell& cell = cells[c];
        // A cell never written holds no character; it becomes a blank so that the text after it
        // keeps its column.
        if (cell.chars[0] == 0) {
            text += ' ';
            continue;
        }
        if (cell.chars[0] == static_cast<std::uint32_t>(-1)) continue;  // right half of a wide character
        // A cell holds a base character and then its combining marks, ended by a zero or by the
        // end of the array.
        for (int i = 0; i < VTERM_MAX_CHARS_PER_CELL && cell.chars[i] != 0; ++i) text += utf8(cell.chars[i]);
    }
    return trim_right(text);
}

}  // namespace

// The leading byte tells the length and each further byte carries six bits: U+2500 takes the
// three-byte branch and gives E2 94 80.
std::string utf8(char32_t c) {
    std::string out;
    const auto u = static_cast<std::uint32_t>(c);
    auto byte = [](std::uint32_t v) { return static_cast<char>(v); };
    if (u < 0x80) {
        out += byte(u);
    } else if (u < 0x800) {
        out += byte(0xC0 | (u >> 6));
        out += byte(0x80 | (u & 0x3F));
    } else if (u < 0x10000) {
        out += byte(0xE0 | (u >> 12));
        out += byte(0x80 | ((u >> 6) & 0x3F));
        out += byte(0x80 | (u & 0x3F));
    } else {
        out += byte(0xF0 | (u >> 18));
        out += byte(0x80 | ((u >> 12) & 0x3F));
        out += byte(0x80 | ((u >> 6) & 0x3F));
        out += byte(0x80 | (u & 0x3F));
    }
    return out;
}

std::ostream& operator<<(std::ostream& out, const Cell& cell) {
    return out << "{'" << utf8(cell.ch) << "' fg " << cell.fg << " bg " << cell.bg << "}";
}

std::ostream& operator<<(std::ostream& out, const CellLook& look) {
    return out << (look.bold ? "bold" : "not bold") << ", " << (look.reverse ? "reverse" : "not reverse");
}

std::ostream& operator<<(std::ostream& out, const Position& position) {
    return out << "(row " << position.row << ", col " << position.col << ")";
}

// libvterm keeps the pointers to callbacks_ and to this object, so neither may move while vt_
// lives. The reset comes last because it reports the starting properties, cursor visibility among
// them, through on_settermprop.
EmulatedScreen::EmulatedScreen(ScreenSize size, std::size_t scrollback_rows)
    : size_(size), scrollback_rows_(scrollback_rows) {
    vt_ = vterm_new(size_.rows, size_.cols);
    vterm_set_utf8(vt_, 1);
    vterm_output_set_callback(vt_, &EmulatedScreen::on_output, this);
    screen_ = vterm_obtain_screen(vt_);
    callbacks_.bell = &EmulatedScreen::on_bell;
    callbacks_.settermprop = &EmulatedScreen::on_settermprop;
    // Without scrollback both callbacks stay unset, and lines leaving the top are simply dropped.
    if (scrollback_rows_ > 0) {
        callbacks_.sb_pushline = &EmulatedScreen::on_push_line;
        callbacks_.sb_popline = &EmulatedScreen::on_pop_line;
    }
    vterm_screen_set_callbacks(screen_, &callbacks_, this);
    vterm_screen_reset(screen_, 1);
}

// The screen and state layers belong to vt_ and go with it, so screen_ needs no release of its
// own.
EmulatedScreen::~EmulatedScreen() { vterm_free(vt_); }

// The callbacks run inside this call, so properties, scrollback and replies are up to date when it
// returns. A sequence cut between two calls is carried over by the parser.
void EmulatedScreen::take_in(std::string_view bytes) { vterm_input_write(vt_, bytes.data(), bytes.size()); }

// Rows count from 1 here and from 0 in libvterm. A row outside the screen leaves the cells zeroed
// and so reads as an empty string.
std::string EmulatedScreen::row(int r) const {
    std::vector<VTermScreenCell> cells(static_cast<std::size_t>(size_.cols));
    for (int c = 0; c < size_.cols; ++c) {
        vterm_screen_get_cell(screen_, VTermPos{r - 1, c}, &cells[static_cast<std::size_t>(c)]);
    }
    return text_of(cells.data(), cells.size());
}

std::vector<std::string> EmulatedScreen::rows() const {
    std::vector<std::string> all;
    for (int r = 1; r <= size_.rows; ++r) all.push_back(row(r));
    return all;
}

// Oldest line first, each as wide as the screen was when it was pushed.
std::vector<std::string> EmulatedScreen::scrolled_off() const {
    std::vector<std::string> all;
    for (const auto& line : scrolled_off_) all.push_back(text_of(line.data(), line.size()));
    return all;
}

std::optional<Cell> EmulatedScreen::cell(int r, int c) const {
    VTermScreenCell raw{};
    if (vterm_screen_get_cell(screen_, VTermPos{r - 1, c - 1}, &raw) == 0) return std::nullopt;
    return Cell{raw.chars[0] == 0 ? U' ' : static_cast<char32_t>(raw.chars[0]),
                palette_index(raw.fg, VTERM_COLOR_IS_DEFAULT_FG(&raw.fg)),
                palette_index(raw.bg, VTERM_COLOR_IS_DEFAULT_BG(&raw.bg))};
}

std::optional<CellLook> EmulatedScreen::look(int r, int c) const {
    VTermScreenCell raw{};
    if (vterm_screen_get_cell(screen_, VTermPos{r - 1, c - 1}, &raw) == 0) return std::nullopt;
    return CellLook{raw.attrs.bold != 0, raw.attrs.reverse != 0};
}

std::pair<std::uint32_t, std::uint32_t> EmulatedScreen::cell_rgb(int r, int c) const {
    VTermScreenCell raw{};
    vterm_screen_get_cell(screen_, VTermPos{r - 1, c - 1}, &raw);
    // The colour is taken by value because the conversion overwrites it in place. Red 255, green
    // 128, blue 0 packs to 0xFF8000.
    const auto rgb = [this](VTermColor colour) {
        vterm_screen_convert_color_to_rgb(screen_, &colour);
        return (std::uint32_t{colour.rgb.red} << 16) | (std::uint32_t{colour.rgb.green} << 8) | colour.rgb.blue;
    };
    return {rgb(raw.fg), rgb(raw.bg)};
}

Position EmulatedScreen::cursor() const {
    VTermPos pos{};
    vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
    return {pos.row + 1, pos.col + 1};
}

void EmulatedScreen::resize(ScreenSize size) {
    vterm_set_size(vt_, size.rows, size.cols);
    // row() and rows() take their bounds from size_, so it has to follow libvterm's size.
    size_ = size;
}

// Asks as a program would, and on_output has the reply before vterm_input_write returns. For mode
// 25 the answer "\x1b[?25;1$y" has its value at index 6, just after the lead. Other replies around
// it make the match fail, and a value outside 1 to 4 leaves `set` untouched.
ModeAnswer EmulatedScreen::dec_mode(int mode) {
    const std::string question = "\x1b[?" + std::to_string(mode) + "$p";
    vterm_input_write(vt_, question.data(), question.size());
    ModeAnswer answer{take_replies()};
    const std::string lead = "\x1b[?" + std::to_string(mode) + ";";
    answer.answered = answer.bytes.starts_with(lead) && answer.bytes.ends_with("$y");
    if (!answer.answered) return answer;
    const char value = answer.bytes[lead.size()];
    if (value == '1' || value == '3') answer.set = true;
    if (value == '2' || value == '4') answer.set = false;
    return answer;
}

void EmulatedScreen::click(int r, int c) {
    // libvterm reports whatever it is told; a terminal reports only in a mouse mode.
    if (!mouse_reports_) return;
    // Button events carry the last position given, so the move has to come before the press and
    // release.
    vterm_mouse_move(vt_, r - 1, c - 1, VTERM_MOD_NONE);
    vterm_mouse_button(vt_, 1, true, VTERM_MOD_NONE);
    vterm_mouse_button(vt_, 1, false, VTERM_MOD_NONE);
}

int EmulatedScreen::on_bell(void* user) {
    ++static_cast<EmulatedScreen*>(user)->bells_;
    return 1;
}

int EmulatedScreen::on_push_line(int cols, const VTermScreenCell* cells, void* user) {
    auto* screen = static_cast<EmulatedScreen*>(user);
    // The cells are copied because libvterm's buffer is only good during the call. With a limit of
    // 2, the third push drops the first line.
    screen->scrolled_off_.emplace_back(cells, cells + cols);
    if (screen->scrolled_off_.size() > screen->scrollback_rows_) screen->scrolled_off_.pop_front();
    return 1;
}

// A row the window grows by is filled from the scrollback, latest first.
int EmulatedScreen::on_pop_line(int cols, VTermScreenCell* cells, void* user) {
    auto& scrolled_off = static_cast<EmulatedScreen*>(user)->scrolled_off_;
    // Zero tells libvterm there is no line to give back, and the new row stays blank.
    if (scrolled_off.empty()) return 0;
    const auto& line = scrolled_off.back();
    for (int c = 0; c < cols; ++c) {
        if (static_cast<std::size_t>(c) < line.size()) {
            cells[c] = line[static_cast<std::size_t>(c)];
        } else {
            cells[c] = VTermScreenCell{};
            // The stored line may be narrower than the window is now. libvterm steps over the
            // popped cells by their width, so a padding cell of width 0 would keep it from
            // advancing.
            cells[c].width = 1;
        }
    }
    scrolled_off.pop_back();
    return 1;
}

int EmulatedScreen::on_settermprop(VTermProp prop, VTermValue* value, void* user) {
    auto* screen = static_cast<EmulatedScreen*>(user);
    if (prop == VTERM_PROP_CURSORVISIBLE) screen->cursor_visible_ = value->boolean != 0;
    // Any mouse mode counts, whether it reports clicks, drags or moves; click() stays silent until
    // one is on.
    if (prop == VTERM_PROP_MOUSE) screen->mouse_reports_ = value->number != VTERM_PROP_MOUSE_NONE;
    return 1;
}

// libvterm's answers (to the cursor position request, say) go back as if the terminal typed them.
void EmulatedScreen::on_output(const char* bytes, std::size_t len, void* user) {
    // Replies pile up in order over several calls, so one sent in pieces is joined again here.
    static_cast<EmulatedScreen*>(user)->replies_.append(bytes, len);
}

}  // namespace support
