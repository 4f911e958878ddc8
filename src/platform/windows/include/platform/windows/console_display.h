// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#pragma once
// The console's screen on a Windows console: cells and their DOS attribute
// bytes written straight into the screen buffer (no control sequences), in
// the visible window. Where the window is larger than 80 x 25, clearing
// blanks all of it and rows 1 to 24 scroll across its whole width, as a
// terminal's clear and scroll region do.

#include "console/display.h"
#include "platform/windows/console_session.h"

namespace kstrlhop::windows {

// The console attribute of a DOS colour pair: the same byte, foreground in
// the low four bits, background in the high ones.
WORD dos_attribute(Colors colors);

class ConsoleDisplay final : public Display {
public:
    explicit ConsoleDisplay(ConsoleSession& console) : console_(console) {}

    void clear(Colors colors) override;
    void put(Position at, std::string_view text, Colors colors) override;
    void scroll_up(Colors colors) override;
    void show_cursor(Position at) override;
    void hide_cursor() override { console_.cursor_visible(false); }
    void rest_cursor(Position at) override;
    void bell() override;
    // Every operation is in the buffer at once: nothing waits.
    void flush() override {}

    // The colours of the last cells written, cleared or scrolled in: those
    // a command's own output goes on in.
    Colors colors_in_use() const { return in_use_; }

private:
    ConsoleSession& console_;
    Colors in_use_;
};

}  // namespace kstrlhop::windows
