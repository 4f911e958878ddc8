// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
// The in-memory screen holds the console services to the Display contract:
// a write or a cursor place off the 80 x 25 screen fails the test.

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "memory_console.h"

namespace kstrlhop {
namespace {

using testing::MemoryDisplay;

// Checks the limits of MemoryDisplay from both sides, just off the screen and on its last cells.
// The helpers make one call on a new display, so EXPECT_NONFATAL_FAILURE sees exactly one failure
// and can match its message. The edge test calls the display directly, where a reported failure
// would fail it.
void put_on_a_fresh_screen(Position at, std::string_view text) {
    MemoryDisplay display;
    display.put(at, text, Colors{});
}

void show_cursor_on_a_fresh_screen(Position at) {
    MemoryDisplay display;
    display.show_cursor(at);
}

void rest_cursor_on_a_fresh_screen(Position at) {
    MemoryDisplay display;
    display.rest_cursor(at);
}

// A put must satisfy column - 1 + length <= 80. Two characters at column 80, one at column 81 and
// 81 at column 1 all give 81; the other cases lie one outside the rows or the left edge.
TEST(MemoryDisplay, AWriteOffTheScreenFailsTheTest) {
    EXPECT_NONFATAL_FAILURE(put_on_a_fresh_screen(Position{1, 80}, "ab"), "leaves the 80 x 25 screen");
    EXPECT_NONFATAL_FAILURE(put_on_a_fresh_screen(Position{1, 81}, "a"), "leaves the 80 x 25 screen");
    EXPECT_NONFATAL_FAILURE(put_on_a_fresh_screen(Position{3, 1}, std::string(81, 'x')), "leaves the 80 x 25 screen");
    EXPECT_NONFATAL_FAILURE(put_on_a_fresh_screen(Position{0, 1}, "a"), "leaves the 80 x 25 screen");
    EXPECT_NONFATAL_FAILURE(put_on_a_fresh_screen(Position{26, 1}, "a"), "leaves the 80 x 25 screen");
    EXPECT_NONFATAL_FAILURE(put_on_a_fresh_screen(Position{5, 0}, "a"), "leaves the 80 x 25 screen");
}

// A cursor may stand at column 81, so 82 is the first bad column here.
TEST(MemoryDisplay, ACursorOffTheScreenFailsTheTest) {
    EXPECT_NONFATAL_FAILURE(show_cursor_on_a_fresh_screen(Position{26, 1}), "off the 80 x 25 screen");
    EXPECT_NONFATAL_FAILURE(show_cursor_on_a_fresh_screen(Position{1, 82}), "off the 80 x 25 screen");
    EXPECT_NONFATAL_FAILURE(rest_cursor_on_a_fresh_screen(Position{0, 1}), "off the 80 x 25 screen");
    EXPECT_NONFATAL_FAILURE(rest_cursor_on_a_fresh_screen(Position{25, 82}), "off the 80 x 25 screen");
}

TEST(MemoryDisplay, TheEdgesOfTheScreenAreOnIt) {
    MemoryDisplay display;
    // Column 80 with one character and column 1 with 80 both reach exactly 80, the largest sum
    // allowed.
    display.put(Position{25, 80}, "z", Colors{});
    display.put(Position{1, 1}, std::string(80, 'a'), Colors{});
    display.rest_cursor(Position{24, 81});  // behind a filled row
    display.show_cursor(Position{25, 80});
    EXPECT_EQ(display.cell(25, 80).ch, 'z');
    EXPECT_EQ(display.row(1), std::string(80, 'a'));
    EXPECT_EQ(display.resting, (Position{24, 81}));
}

}  // namespace
}  // namespace kstrlhop
