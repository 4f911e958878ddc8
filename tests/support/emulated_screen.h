// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#pragma once
// The screen of a terminal, emulated by libvterm: fed the bytes a program
// writes, it keeps the cells, the cursor, the bells and the modes, and
// collects the answers a terminal gives to a program's questions (where
// the cursor is, which modes are set), to be sent back as typed.

#include <vterm.h>

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "pty_process.h"

namespace support {

// Colour of a cell that uses the terminal's own default rather than a palette entry.
inline constexpr int default_colour = -1;
// Colour of a cell given as RGB: never a palette index, so it matches no expectation.
inline constexpr int direct_colour = -2;

struct Cell {
    char32_t ch = U' ';
    int fg = default_colour;  // ANSI palette index, or one of the constants above
    int bg = default_colour;
    bool operator==(const Cell&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Cell& cell);

// How a cell's text is drawn besides its colours.
struct CellLook {
    bool bold = false;
    bool reverse = false;
    bool operator==(const CellLook&) const = default;
};
std::ostream& operator<<(std::ostream& out, const CellLook& look);

// 1-based, as the launcher counts rows and columns.
struct Position {
    int row = 1;
    int col = 1;
    bool operator==(const Position&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Position& position);

// The terminal's answer to "is DEC private mode N set?" (DECRQM).
struct ModeAnswer {
    std::string bytes;          // as the terminal sent it
    bool answered = false;      // it was an answer about that mode
    std::optional<bool> set{};  // nullopt: the terminal does not know the mode
};

class EmulatedScreen {
public:
    // A blank screen; it keeps up to `scrollback_rows` rows scrolled off
    // its top and, as xterm does, pulls them back in at the top when it grows.
    EmulatedScreen(ScreenSize size, std::size_t scrollback_rows);
    ~EmulatedScreen();
    EmulatedScreen(const EmulatedScreen&) = delete;
    EmulatedScreen& operator=(const EmulatedScreen&) = delete;

    // What the program wrote (or anything shown on the terminal).
    void take_in(std::string_view bytes);
    // The terminal's answers since the last call, to go back as typed.
    std::string take_replies() { return std::exchange(replies_, {}); }

    // Row r (1-based) as UTF-8, trailing blanks trimmed.
    std::string row(int r) const;
    // Every row, top to bottom, as row() gives them.
    std::vector<std::string> rows() const;
    // The rows kept from those scrolled off the top, oldest first, as row() gives them.
    std::vector<std::string> scrolled_off() const;
    // The character and colours of one cell (1-based); nullopt off the screen.
    std::optional<Cell> cell(int r, int c) const;
    // Whether one cell (1-based) is bold or in reverse video; nullopt off the screen.
    std::optional<CellLook> look(int r, int c) const;
    // A cell's colours as 0xRRGGBB, whatever form the program sent them in.
    std::pair<std::uint32_t, std::uint32_t> cell_rgb(int r, int c) const;
    Position cursor() const;
    bool cursor_visible() const { return cursor_visible_; }
    int bells() const { return bells_; }
    ScreenSize size() const { return size_; }

    // The window grows or shrinks.
    void resize(ScreenSize size);
    // Asks the terminal whether DEC private mode `mode` is set. Answers
    // not yet taken must be taken first: this one is read from them.
    ModeAnswer dec_mode(int mode);
    // The left mouse button clicked on a cell (1-based): a report among
    // the answers, only when the program turned a mouse mode on.
    void click(int r, int c);

private:
    static int on_bell(void* user);
    static int on_push_line(int cols, const VTermScreenCell* cells, void* user);
    static int on_pop_line(int cols, VTermScreenCell* cells, void* user);
    static int on_settermprop(VTermProp prop, VTermValue* value, void* user);
    static void on_output(const char* bytes, std::size_t len, void* user);

    ScreenSize size_;
    std::size_t scrollback_rows_;
    VTerm* vt_ = nullptr;
    VTermScreen* screen_ = nullptr;
    VTermScreenCallbacks callbacks_{};  // libvterm keeps a pointer to these
    std::string replies_;
    std::deque<std::vector<VTermScreenCell>> scrolled_off_;  // latest last
    int bells_ = 0;
    bool cursor_visible_ = true;
    bool mouse_reports_ = false;
};

// A character as UTF-8.
std::string utf8(char32_t c);

}  // namespace support
