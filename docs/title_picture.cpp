// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
// title_picture: draws the launcher's screen as the player sees it, for
// the README. The real launcher runs in an 80 x 25 pseudo-terminal whose
// screen libvterm keeps (as in the end-to-end tests), a warp start is
// chosen up to the confirmation, and every cell of the screen, its
// character and its colours, goes into an SVG picture.
//
// Usage: title_picture OUTPUT.svg
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "pty_session.h"

namespace {

constexpr int cell_width = 9;  // the VGA text mode's character cell
constexpr int cell_height = 16;
constexpr int font_size = 14;

std::string hex_colour(std::uint32_t rgb) {
    char text[8];
    std::snprintf(text, sizeof text, "#%06x", static_cast<unsigned>(rgb));
    return text;
}

// A character as SVG text: UTF-8, with XML's own characters escaped.
std::string svg_text(char32_t ch) {
    switch (ch) {
        case U'&': return "&amp;";
        case U'<': return "&lt;";
        case U'>': return "&gt;";
        case U'\0': return " ";
        default: break;
    }
    std::string bytes;
    const auto code = static_cast<std::uint32_t>(ch);
    if (code < 0x80) {
        bytes += static_cast<char>(code);
    } else if (code < 0x800) {
        bytes += static_cast<char>(0xC0 | (code >> 6));
        bytes += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        bytes += static_cast<char>(0xE0 | (code >> 12));
        bytes += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        bytes += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        bytes += static_cast<char>(0xF0 | (code >> 18));
        bytes += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        bytes += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        bytes += static_cast<char>(0x80 | (code & 0x3F));
    }
    return bytes;
}

// Each row as runs of cells with the same background, then runs with the
// same foreground, each run's text stretched to its cells.
std::string picture(const e2e::PtySession& session) {
    const int rows = session.size().rows;
    const int columns = session.size().cols;
    std::ostringstream svg;
    svg << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<!-- Made by scripts/title-picture.sh from the launcher's own screen. -->\n"
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << columns * cell_width << "\" height=\""
        << rows * cell_height << "\" viewBox=\"0 0 " << columns * cell_width << ' ' << rows * cell_height << "\">\n"
        << "<g font-family=\"DejaVu Sans Mono, Liberation Mono, monospace\" font-size=\"" << font_size
        << "\" xml:space=\"preserve\">\n";
    for (int r = 1; r <= rows; ++r) {
        const int top = (r - 1) * cell_height;
        for (int c = 1; c <= columns;) {
            const std::uint32_t bg = session.cell_rgb(r, c).second;
            int end = c;
            while (end <= columns && session.cell_rgb(r, end).second == bg) ++end;
            svg << "<rect x=\"" << (c - 1) * cell_width << "\" y=\"" << top << "\" width=\"" << (end - c) * cell_width
                << "\" height=\"" << cell_height << "\" fill=\"" << hex_colour(bg) << "\"/>\n";
            c = end;
        }
        for (int c = 1; c <= columns;) {
            const std::uint32_t fg = session.cell_rgb(r, c).first;
            int end = c;
            std::string text;
            bool blank = true;
            while (end <= columns && session.cell_rgb(r, end).first == fg) {
                const char32_t ch = session.cell(r, end).ch;
                blank = blank && (ch == U' ' || ch == U'\0');
                text += svg_text(ch);
                ++end;
            }
            if (!blank) {
                svg << "<text x=\"" << (c - 1) * cell_width << "\" y=\"" << top + cell_height - 4 << "\" textLength=\""
                    << (end - c) * cell_width << "\" lengthAdjust=\"spacingAndGlyphs\" fill=\"" << hex_colour(fg)
                    << "\">" << text << "</text>\n";
            }
            c = end;
        }
    }
    svg << "</g>\n</svg>\n";
    return svg.str();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "Usage: title_picture OUTPUT.svg\n";
        return 2;
    }
    // The VGA palette itself, as a 24-bit terminal shows it.
    e2e::PtySession session({.env = {{"COLORTERM", "truecolor"}}});
    if (!e2e::wait_for_title(session)) return 1;
    e2e::ScreenText screen = e2e::title_screen();
    const bool chosen = e2e::walk(session, screen,
                                  {e2e::answer_no_to_demo(), e2e::pick_episode(2), e2e::pick_level(5, "COMMAND CENTER"),
                                   e2e::pick_skill(4), e2e::enter_demo_name(""), e2e::answer_serial(false)});
    if (!chosen) return 1;
    std::ofstream(argv[1]) << picture(session);
    session.send(e2e::keys::f10);
    return session.wait_exit() == e2e::ExitStatus::exited_with(0) ? 0 : 1;
}
