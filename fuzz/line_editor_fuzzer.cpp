// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
// The typed field against any presses: the line editor keeps its line at
// 255 characters at most with the cursor inside it; read_field, started
// anywhere on an in-memory screen, writes only inside the screen, keeps the
// field in rows 1 to 24, shows the line as the editor holds it, and returns
// the trimmed text of the line that ended it. field_text takes any line.
//
// Input: [row] [column] [prompt length] [presses...], a press being
//   0x00-0x7F        that character or control code
//   0x80-0x9F        a cursor or editing key
//   0xA0-0xBF        a function key, plain or modified
//   0xC0-0xEF c      any extended code c
//   0xF0-0xFD c      the code page 437 character c | 0x80
//   0xFE             a character with no code page 437 form
//   0xFF             a press with no text at all

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "console/ending.h"
#include "console/field_text.h"
#include "console/key_inbox.h"
#include "console/line_editor.h"

namespace {

using kstrlhop::Colors;
using kstrlhop::KeyPress;
using kstrlhop::LineEditor;
using kstrlhop::Position;
using kstrlhop::screen_columns;
using kstrlhop::screen_rows;
using kstrlhop::scroll_rows;

constexpr unsigned char enter_key = 13;
constexpr unsigned char ctrl_c = 3;
constexpr unsigned char escape_key = 27;

void require(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "line editor fuzzer: %s\n", what);
    std::abort();
}

// ---- Presses from bytes ----------------------------------------------------

constexpr std::array<std::uint8_t, 8> editing_codes = {
    kstrlhop::scan::left, kstrlhop::scan::right,  kstrlhop::scan::home, kstrlhop::scan::end,
    kstrlhop::scan::del,  kstrlhop::scan::insert, kstrlhop::scan::up,   kstrlhop::scan::down};

// F1-F10 plain, the ends of the Shift, Ctrl and Alt runs, F11 and F12 in all forms.
constexpr std::array<std::uint8_t, 24> function_codes = {59, 60,  61,  62,  63,  64,  65,  66,  67,  68,  84,  93,
                                                         94, 103, 104, 113, 133, 134, 135, 136, 137, 138, 139, 140};

std::vector<KeyPress> presses_of(std::string_view bytes) {
    std::vector<KeyPress> presses;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        const bool has_next = i + 1 < bytes.size();
        if (b < 0x80) {
            presses.push_back(kstrlhop::character(b));
        } else if (b < 0xA0) {
            const std::uint8_t code = editing_codes[b % editing_codes.size()];
            presses.push_back(kstrlhop::extended_key(code, code));
        } else if (b < 0xC0) {
            const std::uint8_t code = function_codes[(b - 0xA0u) % function_codes.size()];
            presses.push_back(kstrlhop::extended_key(code, code));
        } else if (b < 0xF0 && has_next) {
            const auto code = static_cast<std::uint8_t>(bytes[++i]);
            presses.push_back(kstrlhop::extended_key(code, code));
        } else if (b < 0xFE && has_next) {
            presses.push_back(kstrlhop::character(static_cast<unsigned char>(bytes[++i]) | 0x80u));
        } else if (b == 0xFE) {
            KeyPress unmappable;
            unmappable.unmappable = true;
            presses.push_back(unmappable);
        } else {
            presses.push_back(KeyPress{});
        }
    }
    return presses;
}

// ---- The editor alone ------------------------------------------------------

bool is_character(const KeyPress& p, unsigned char c) {
    return !p.unmappable && p.text.size() == 1 && static_cast<unsigned char>(p.text[0]) == c;
}

bool is_extended(const KeyPress& p, std::uint8_t code) {
    return p.extended() && static_cast<std::uint8_t>(p.text[1]) == code;
}

void check_editor(const std::vector<KeyPress>& presses) {
    LineEditor editor;
    for (const KeyPress& p : presses) {
        const LineEditor::Result result = editor.feed(p);
        require(editor.line().size() <= LineEditor::longest_line, "the line grew past 255 characters");
        require(editor.cursor() <= editor.line().size(), "the cursor left the line");
        require((result == LineEditor::Result::enter) == is_character(p, enter_key),
                "Enter and only Enter ends the line");
        require((result == LineEditor::Result::brk) == is_character(p, ctrl_c), "Ctrl+C and only Ctrl+C breaks");
        if (is_character(p, escape_key)) require(editor.line().empty() && editor.cursor() == 0, "Esc left text behind");
        if (is_extended(p, kstrlhop::scan::home)) require(editor.cursor() == 0, "Home missed the start");
        if (is_extended(p, kstrlhop::scan::end)) require(editor.cursor() == editor.line().size(), "End missed the end");
        if (result == LineEditor::Result::enter) editor = LineEditor{};
    }
}

// ---- field_text ------------------------------------------------------------

void check_field_text(std::string_view line) {
    const std::optional<std::string> text = kstrlhop::field_text(line);
    if (!text) return;
    require(line.find(*text) != std::string_view::npos, "field_text made up text the line does not hold");
}

// ---- read_field on a screen that checks every write ------------------------

class CheckedScreen final : public kstrlhop::Display {
public:
    CheckedScreen() { clear(Colors{}); }

    void clear(Colors colors) override {
        check_colors(colors);
        cells_.fill(' ');
    }
    void put(Position at, std::string_view text, Colors colors) override {
        check_colors(colors);
        require(at.row >= 1 && at.row <= screen_rows && at.column >= 1 && at.column <= screen_columns,
                "a write starts outside the screen");
        require(text.size() <= static_cast<std::size_t>(screen_columns + 1 - at.column), "a write runs past its row");
        std::copy(text.begin(), text.end(), cells_.begin() + index(at));
    }
    void scroll_up(Colors colors) override {
        check_colors(colors);
        const auto row = static_cast<std::ptrdiff_t>(screen_columns);
        std::copy(cells_.begin() + row, cells_.begin() + row * scroll_rows, cells_.begin());
        std::fill(cells_.begin() + row * (scroll_rows - 1), cells_.begin() + row * scroll_rows, ' ');
    }
    void show_cursor(Position at) override {
        require(at.row >= 1 && at.row <= scroll_rows && at.column >= 1 && at.column <= screen_columns,
                "the field's cursor is outside rows 1 to 24");
        cursor_ = at;
    }
    void hide_cursor() override { cursor_.reset(); }
    void rest_cursor(Position at) override {
        require(at.row >= 1 && at.row <= screen_rows && at.column >= 1 && at.column <= screen_columns + 1,
                "the resting cursor is outside the screen");
    }
    void bell() override {}
    void flush() override {}

    const std::optional<Position>& cursor() const { return cursor_; }
    // The cells from `first` (counted from the top-left corner) on.
    std::string_view cells_from(std::size_t first) const {
        return std::string_view(cells_.data(), cells_.size()).substr(std::min(first, cells_.size()));
    }
    static std::size_t index(Position at) {
        return static_cast<std::size_t>((at.row - 1) * screen_columns + (at.column - 1));
    }

private:
    static void check_colors(Colors colors) {
        require(colors.foreground <= 15 && colors.background <= 7, "a colour outside the DOS palette");
    }

    std::array<char, static_cast<std::size_t>(screen_rows* screen_columns)> cells_{};
    std::optional<Position> cursor_;
};

// Hands the presses to read_field and follows them on an editor of its own;
// before each press it checks that the screen shows that editor's line.
class FollowingKeys final : public kstrlhop::Keyboard {
public:
    FollowingKeys(kstrlhop::KeyInbox& inbox, const CheckedScreen& screen) : inbox_(inbox), screen_(screen) {}

    std::optional<KeyPress> take() override {
        check_field_shown();
        std::optional<KeyPress> press = inbox_.take();
        if (press && shadow_.feed(*press) == LineEditor::Result::enter) {
            last_line_ = shadow_.line();
            shadow_ = LineEditor{};
        }
        return press;
    }
    bool closed() const override { return inbox_.closed(); }
    void discard() override { inbox_.discard(); }
    void wait() override { inbox_.wait(); }

    // The line the last Enter ended.
    const std::string& last_line() const { return last_line_; }

private:
    void check_field_shown() const {
        if (!screen_.cursor()) return;
        const std::size_t at_cursor = CheckedScreen::index(*screen_.cursor());
        require(at_cursor >= shadow_.cursor(), "the field starts before the screen");
        const std::string_view shown = screen_.cells_from(at_cursor - shadow_.cursor());
        require(shown.substr(0, shadow_.line().size()) == shadow_.line(), "the screen does not show the typed line");
    }

    kstrlhop::KeyInbox& inbox_;
    const CheckedScreen& screen_;
    LineEditor shadow_;
    std::string last_line_;
};

struct Start {
    Position at;
    std::string prompt;
};

void check_read_field(const Start& start, const std::vector<KeyPress>& presses) {
    kstrlhop::KeyInbox inbox;
    for (const KeyPress& p : presses) inbox.deliver(p);
    inbox.close();
    CheckedScreen screen;
    FollowingKeys keys(inbox, screen);
    kstrlhop::Console console(screen, keys);
    console.continue_at(start.at);
    try {
        for (;;) {
            const std::string text = console.read_field(start.prompt);
            require(std::optional<std::string>(text) == kstrlhop::field_text(keys.last_line()),
                    "read_field returned other than the trimmed line");
            require(console.position().column == 1 && console.position().row <= scroll_rows,
                    "output does not go on at column 1 below the field");
        }
    } catch (const kstrlhop::InputGone&) {
    } catch (const kstrlhop::BreakEnd&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    check_field_text(bytes);
    if (size < 3) return 0;

    // Anywhere a command may have left the cursor, column 81 included.
    const Start start{Position{1 + data[0] % screen_rows, 1 + data[1] % (screen_columns + 1)},
                      std::string(data[2] % 100, 'p')};
    const std::vector<KeyPress> presses = presses_of(bytes.substr(3));
    check_editor(presses);
    check_read_field(start, presses);
    return 0;
}
