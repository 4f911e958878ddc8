// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#include <gtest/gtest.h>

#include "case_name.h"

#include "console/console.h"
#include "console/key_inbox.h"
#include "memory_console.h"

namespace kstrlhop {
namespace {

using cases::PrintTo;

using testing::MemoryDisplay;

// Prints to a console over a display in memory and checks the resulting rows, colours and cursor
// position. The tests cover wrapping at column 80, scrolling above row 25, print zones, clearing,
// and the keys that poll_key hands out. Keys are delivered to the inbox first and polled from the
// console afterwards. Zones builds on the same fixture to run its table of columns.
class Screen : public ::testing::Test {
protected:
    MemoryDisplay display;
    KeyInbox keys;
    Console console{display, keys};
};

TEST_F(Screen, ATextLongerThanTheColumnsLeftStartsANewLine) {
    console.move_cursor(3, 75);
    console.print_inline("123456");  // fits exactly: columns 75-80
    // Column 81 stands for a full row: the move to the next row waits until more text comes or the
    // line is ended.
    EXPECT_EQ(console.position(), (Position{3, 81}));
    console.print_inline("ab");  // nothing left in the row
    EXPECT_EQ(display.row(4), "ab");

    console.move_cursor(6, 78);
    console.print_inline("wxyz");  // 4 > 3 left: whole text on the next row
    EXPECT_EQ(display.row(6), "");
    EXPECT_EQ(display.row(7), "wxyz");
}

TEST_F(Screen, ATextLongerThanARowWrapsFromColumnOne) {
    // 85 characters are 80 for row 1 and 5 for row 2; ending the line then leads to row 3.
    console.print_line(std::string(85, 'x'));
    EXPECT_EQ(display.row(1), std::string(80, 'x'));
    EXPECT_EQ(display.row(2), "xxxxx");
    EXPECT_EQ(console.position(), (Position{3, 1}));
}

TEST_F(Screen, EndingAFilledRowMovesOneRowOnly) {
    // The 80th character leaves the cursor at column 81 of row 1. Ending the line must use up that
    // waiting move and not add a second one, or the cursor would stand on row 3.
    console.print_line(std::string(80, 'x'));
    EXPECT_EQ(console.position(), (Position{2, 1}));
}

TEST_F(Screen, EndingALineOnRow24ScrollsRowsOneTo24Only) {
    console.move_cursor(1, 1);
    console.print_inline("top");
    console.move_cursor(25, 1);
    console.print_inline("bottom");
    console.move_cursor(24, 1);
    // The colours change only after "top" and "bottom" are written, so a blank in 7 on 1 at row 24
    // must come from the scroll.
    console.set_colors(7, 1);
    console.print_line("last");
    EXPECT_EQ(display.row(1), "");
    EXPECT_EQ(display.row(23), "last");
    EXPECT_EQ(display.row(24), "");
    EXPECT_EQ(display.cell(24, 1).colors, (Colors{7, 1}));  // blank in the current colours
    EXPECT_EQ(display.row(25), "bottom");
    EXPECT_EQ(console.position(), (Position{24, 1}));
}

struct ZoneCase {
    const char* name;
    int start_column;
    std::string text;
    Position after;
};

// Takes the console from Screen and the table row from WithParamInterface, since Screen is not
// itself a parameterised fixture.
class Zones : public Screen, public ::testing::WithParamInterface<ZoneCase> {};

TEST_P(Zones, PadToTheNextZoneOrEndTheLine) {
    console.move_cursor(5, GetParam().start_column);
    console.print_zoned(GetParam().text);
    EXPECT_EQ(console.position(), GetParam().after);
}

// The zones start at columns 1, 15, 29, 43 and 57. A text that ends just before a zone start still
// moves on by a whole zone: 14 characters from column 1 leave the cursor at 15, and the padding
// goes on to 29. In the same way, "x" at 56 leaves it at 57, where the line ends instead.
INSTANTIATE_TEST_SUITE_P(
    Columns, Zones,
    ::testing::Values(ZoneCase{"from_1", 1, "a", {5, 15}}, ZoneCase{"from_24", 24, "1", {5, 29}},
                      ZoneCase{"from_22", 22, "9", {5, 29}}, ZoneCase{"a_whole_zone", 1, std::string(14, 'x'), {5, 29}},
                      ZoneCase{"from_30", 30, "x", {5, 43}}, ZoneCase{"to_the_last_zone", 44, "x", {5, 57}},
                      ZoneCase{"past_the_last_zone", 56, "x", {6, 1}}, ZoneCase{"in_the_last_zone", 57, "x", {6, 1}},
                      ZoneCase{"from_70", 70, "x", {6, 1}}),
    cases::ByName());

TEST_F(Screen, ZonePaddingIsBlankInTheCurrentColours) {
    console.set_colors(14, 1);
    console.print_zoned("k");
    // "k" takes column 1, so the padding is columns 2 to 14, up to the zone start at 15.
    for (int c = 2; c < 15; ++c) EXPECT_EQ(display.cell(1, c).colors, (Colors{14, 1})) << c;
}

TEST_F(Screen, ClearingBlanksEveryRowInTheCurrentColoursAndGoesHome) {
    console.move_cursor(10, 10);
    console.print_inline("text");
    console.set_colors(14, 1);
    console.clear_screen();
    // The last cell of row 25 is checked because scrolling leaves that row alone, but clearing
    // must not.
    EXPECT_EQ(display.cell(25, 80).colors, (Colors{14, 1}));
    EXPECT_EQ(display.row(10), "");
    EXPECT_EQ(console.position(), (Position{1, 1}));
}

TEST_F(Screen, StartsLightGreyOnBlackAndKeepsBackgroundsToEight) {
    EXPECT_EQ(console.colors(), (Colors{7, 0}));
    // A background of 9 comes back as 1, which is 9 less 8; the foreground 15 is kept whole.
    console.set_colors(15, 9);
    EXPECT_EQ(console.colors(), (Colors{15, 1}));
}

TEST_F(Screen, PollKeyNeverWaitsAndGivesExtendedKeysAsTwoCharacters) {
    EXPECT_EQ(console.poll_key(), "");
    keys.deliver(extended_key(72, 72));
    keys.deliver(character('a'));
    // The length is given because the text starts with NUL, which would otherwise end the string
    // at once. Code 72 is the letter H.
    EXPECT_EQ(console.poll_key(), std::string("\0H", 2));
    EXPECT_EQ(console.poll_key(), "a");
    EXPECT_EQ(console.poll_key(), "");
}

TEST_F(Screen, CtrlBreakAtAKeyWaitGivesNothing) {
    keys.deliver(break_press());
    keys.deliver(character(3));
    // The break press uses up this poll, although Ctrl+C is already waiting behind it; the next
    // poll gets that.
    EXPECT_EQ(console.poll_key(), "");
    EXPECT_EQ(console.poll_key(), "\x03") << "Ctrl+C is character 3";
    EXPECT_EQ(display.bells, 0);
}

TEST_F(Screen, AnUnmappableCharacterRingsAndDeliversNothing) {
    keys.deliver(KeyPress{"", 0, no_modifier, true});
    EXPECT_EQ(console.poll_key(), "");
    // The empty result looks the same as no key at all, so only the bell shows that the press was
    // taken.
    EXPECT_EQ(display.bells, 1);
}

}  // namespace
}  // namespace kstrlhop
