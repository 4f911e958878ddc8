// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
// The Windows layer in a real console: cells and attributes in the visible
// window, the modes taken and given back, keys read from the console input.

#include <gtest/gtest.h>

#include "console/console.h"
#include "console/key_inbox.h"
#include "console_window.h"
#include "platform/windows/console_display.h"
#include "platform/windows/console_session.h"
#include "platform/windows/key_reader.h"

namespace kstrlhop::windows {
namespace {

using testing::ConsoleWindow;

// Drives the console layer against a real console and reads the result back through separate
// handles. Each test lays out the window, opens a session, builds a display on it and, where
// needed, a Console or a key reader, then compares cells, cursor and modes. Screen positions count
// from 1 inside the window while the read-back counts buffer rows from 0, so screen row 1 is
// buffer row 100 here. A window that starts well below the buffer's top exposes code that confuses
// the two.
constexpr int window_top = 100;

class Layer : public ::testing::Test {
protected:
    // The 300 buffer rows leave space above and below the window, so writes that stray outside it
    // can be seen.
    Layer() { window.lay_out(300, window_top); }

    ConsoleWindow window;
};

TEST_F(Layer, TextAndColoursLandInTheVisibleWindowAsDosAttributes) {
    const auto session = ConsoleSession::open();
    ConsoleDisplay display(*session);
    KeyInbox keys;
    Console console(display, keys);
    console.clear_screen();
    // Set after the clearing, so just the printed cells turn yellow on blue.
    console.set_colors(14, 1);
    console.print_line("Kestrelhopperdeluxe");
    console.set_colors(7, 0);
    console.move_cursor(25, 79);
    // The two characters fill columns 79 and 80 of row 25, the last cell of the screen. Writing
    // there must not scroll, or the first row would no longer hold its text. \x01 has to appear as
    // a glyph, not act as a control character.
    console.print_inline("\xB0\x01");

    EXPECT_EQ(window.row(window_top), "Kestrelhopperdeluxe");
    EXPECT_EQ(window.attribute(window_top, 0), 0x1E) << "yellow on blue: 14 | 1 << 4";
    // The text has 19 characters in columns 0 to 18, so column 19 is the first cell after it and
    // keeps the colours of the clearing.
    EXPECT_EQ(window.attribute(window_top, 19), 0x07);
    EXPECT_EQ(window.row(window_top + 24), std::string(78, ' ') + "░☺") << "code page 437 glyphs";
    EXPECT_EQ(window.row(0), "") << "nothing written above the window";
}

TEST_F(Layer, ClearingAndScrollingStayWithinTheLaunchersRows) {
    const auto session = ConsoleSession::open();
    ConsoleDisplay display(*session);
    KeyInbox keys;
    Console console(display, keys);
    console.set_colors(7, 1);
    console.clear_screen();
    EXPECT_EQ(window.attribute(window_top + 24, 79), 0x17);
    EXPECT_EQ(window.attribute(window_top + 25, 0), 0x07) << "the row below the screen is not cleared";
    EXPECT_EQ(window.attribute(window_top - 1, 0), 0x07);

    console.move_cursor(25, 1);
    console.print_inline("row 25 stays");
    console.move_cursor(1, 1);
    for (int line = 1; line <= 25; ++line) console.print_line("line " + std::to_string(line));
    EXPECT_EQ(window.row(window_top), "line 3");
    EXPECT_EQ(window.row(window_top + 22), "line 25");
    EXPECT_EQ(window.row(window_top + 23), "");
    EXPECT_EQ(window.attribute(window_top + 23, 0), 0x17) << "the new row blank in the current colours";
    EXPECT_EQ(window.row(window_top + 24), "row 25 stays");
    EXPECT_EQ(window.row(window_top - 1), "") << "rows above the window do not move";
}

// Taking the console hides the cursor, and it stays hidden until a position is given. Row 12 is 11
// rows below the window's top, and column 81, one past the edge, is held at the last column, 79
// counted from 0.
TEST_F(Layer, TheCursorShowsOnlyWhereItIsAskedFor) {
    const auto session = ConsoleSession::open();
    ConsoleDisplay display(*session);
    session->take();
    EXPECT_FALSE(window.cursor_shown());
    display.show_cursor(Position{12, 81});
    EXPECT_TRUE(window.cursor_shown());
    EXPECT_EQ(window.cursor().X, 79) << "behind a filled row the cursor stands on column 80";
    EXPECT_EQ(window.cursor().Y, window_top + 11);
    display.hide_cursor();
    EXPECT_FALSE(window.cursor_shown());
}

TEST_F(Layer, ModesAreTakenForSingleKeysAndGivenBackAsFound) {
    DWORD found_input = 0;
    DWORD found_output = 0;
    GetConsoleMode(window.input(), &found_input);
    GetConsoleMode(window.output(), &found_output);
    // Differs from the 0x07 that lay_out() sets, so the check at the end can tell restored colours
    // from default ones.
    SetConsoleTextAttribute(window.output(), 0x2F);
    {
        // The inner block ends the session's life, and its end must put modes and colours back
        // before the checks below it.
        const auto session = ConsoleSession::open();
        session->take();
        DWORD input = 0;
        GetConsoleMode(window.input(), &input);
        // With these flags off, Ctrl+C arrives as a key, reads do not wait for Enter and typed
        // characters are not echoed.
        EXPECT_EQ(input & (ENABLE_PROCESSED_INPUT | ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT), 0u);
        ConsoleDisplay display(*session);
        display.put(Position{3, 1}, "x", Colors{4, 7});
        session->hand_to_command(Position{7, 5}, dos_attribute(display.colors_in_use()));
        GetConsoleMode(window.input(), &input);
        EXPECT_EQ(input, found_input) << "handed to a command as found";
        EXPECT_EQ(window.cursor().Y, window_top + 6);
        EXPECT_EQ(window.cursor().X, 4);
        EXPECT_TRUE(window.cursor_shown());
        CONSOLE_SCREEN_BUFFER_INFO info{};
        GetConsoleScreenBufferInfo(window.output(), &info);
        // Red on light grey from the last put(): 4 | 7 << 4 = 0x74.
        EXPECT_EQ(info.wAttributes, 0x74) << "a command writes in the launcher's colours";
        // Takes the console again so that the session ends while its own modes are in force, and
        // the restoring at its end has something to undo.
        session->take();
    }
    DWORD input = 0;
    DWORD output = 0;
    GetConsoleMode(window.input(), &input);
    GetConsoleMode(window.output(), &output);
    EXPECT_EQ(input, found_input) << "given back at the end";
    EXPECT_EQ(output, found_output);
    CONSOLE_SCREEN_BUFFER_INFO info{};
    GetConsoleScreenBufferInfo(window.output(), &info);
    EXPECT_EQ(info.wAttributes, 0x2F) << "the text colours as found";
}

TEST_F(Layer, AWindowSmallerThan80By24IsRefused) {
    // Each size misses one limit by one. lay_out() keeps the buffer at least 80 columns wide, so
    // the 79-column case also proves that the window is measured and not the buffer.
    for (const auto& [columns, rows] : {std::pair{79, 25}, std::pair{80, 23}}) {
        window.lay_out(300, 10, columns, rows);
        try {
            ConsoleSession::open();
            ADD_FAILURE() << columns << " x " << rows << " was taken";
        } catch (const StartError& error) {
            EXPECT_EQ(error.message, "kstrlhop: the console window is " + std::to_string(columns) + " x " +
                                         std::to_string(rows) + "; it needs at least 80 x 24");
        }
    }
    window.lay_out(300, 10, 80, 24);
    EXPECT_NO_THROW(ConsoleSession::open());
}

// Builds the record a keyboard would send. A character of 0 stands for a key that types none, such
// as F1, and `repeat` is the number of presses the one record carries.
INPUT_RECORD key_down(WORD virtual_key, WORD scan, wchar_t c, DWORD state = 0, WORD repeat = 1) {
    INPUT_RECORD record{};
    record.EventType = KEY_EVENT;
    record.Event.KeyEvent = KEY_EVENT_RECORD{TRUE, repeat, virtual_key, scan, {}, state};
    record.Event.KeyEvent.uChar.UnicodeChar = c;
    return record;
}

INPUT_RECORD key_up(INPUT_RECORD record) {
    record.Event.KeyEvent.bKeyDown = FALSE;
    return record;
}

// Every press is followed by its release, as from a real keyboard, so the reader has to tell the
// two apart.
void type(HANDLE input, std::initializer_list<INPUT_RECORD> records) {
    for (const INPUT_RECORD& record : records) {
        const INPUT_RECORD both[2] = {record, key_up(record)};
        DWORD written = 0;
        WriteConsoleInputW(input, both, 2, &written);
    }
}

TEST_F(Layer, TheReaderDeliversPressesAsTheyArriveAndTypedAheadKeysUntrapped) {
    const auto session = ConsoleSession::open();
    session->take();
    KeyInbox inbox;
    struct F1Trap final : KeyTrap {
        // Claims F1, key 59 (scan code 0x3B), and counts it; the incremented count is above 0, so
        // the second condition merely does the counting.
        bool intercept(const KeyPress& press) override { return press.key == 59 && ++trapped > 0; }
        void note() override {}
        int trapped = 0;
    } trap;
    inbox.set_trap(&trap);
    KeyReader reader(session->input(), inbox);
    reader.start();
    type(window.input(), {key_down(VK_F1, 0x3B, 0, SHIFT_PRESSED), key_down('A', 0x1E, L'a', 0, 2)});
    // Waits, at most 100 times, until a press arrives and takes it out. Shift+F1 went to the trap,
    // so this is the first 'a', and the second one from the repeat count is left for the check
    // below.
    for (int waited = 0; waited < 100 && inbox.take() == std::nullopt; ++waited) inbox.wait();
    reader.stop();
    EXPECT_EQ(trap.trapped, 1) << "Shift+F1 is F1 to the trap";
    EXPECT_EQ(inbox.take(), character('a')) << "the repeat is a second press";

    // The reader has stopped, so this key stays in the console's input until queue_typed_ahead()
    // fetches it. The trap is still set, but its count must not rise.
    type(window.input(), {key_down(VK_F1, 0x3B, 0)});
    reader.queue_typed_ahead();
    EXPECT_EQ(inbox.take(), extended_key(59, 59)) << "typed while a command ran: an ordinary key";
    EXPECT_EQ(trap.trapped, 1);
}

}  // namespace
}  // namespace kstrlhop::windows
