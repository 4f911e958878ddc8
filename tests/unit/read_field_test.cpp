// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#include <gtest/gtest.h>

#include "case_name.h"

#include "console/console.h"
#include "console/key_inbox.h"
#include "console/ending.h"
#include "console/field_text.h"
#include "console/line_editor.h"
#include "memory_console.h"

namespace kstrlhop {
namespace {

using cases::PrintTo;

using testing::MemoryDisplay;
using testing::typed;

// Tests the reading of a typed field in three layers: single presses fed to a LineEditor, a
// finished line turned into its text by field_text, and a whole read_field call on a Console. The
// console draws on a MemoryDisplay, whose rows, cursor, bells and scrolls are compared afterwards.
// Its presses are put into a KeyInbox before the reading starts, so the tests need neither a
// keyboard nor a second thread. The keys named here are shared by the editing cases and the
// console tests.
const KeyPress enter = character(13);
const KeyPress left = extended_key(scan::left, scan::left);
const KeyPress right = extended_key(scan::right, scan::right);
const KeyPress home = extended_key(scan::home, scan::home);
const KeyPress end = extended_key(scan::end, scan::end);
const KeyPress del = extended_key(scan::del, scan::del);
const KeyPress ins = extended_key(scan::insert, scan::insert);
const KeyPress backspace = character(8);
const KeyPress esc = character(27);
const KeyPress tab = character(9);
const KeyPress f5 = extended_key(63, 63);
const KeyPress shift_f2 = extended_key(85, 60, shift);
const KeyPress up = extended_key(scan::up, scan::up);

// The left list comes by value and is extended in place, so a chain such as typed("ab") +
// std::vector{tab} + typed("c") keeps the order of typing and leaves its operands alone.
std::vector<KeyPress> operator+(std::vector<KeyPress> a, const std::vector<KeyPress>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The line is what the editor holds after the last press, and bells is how many of the presses it
// refused.
struct EditCase {
    const char* name;
    std::vector<KeyPress> presses;
    std::string line;
    int bells;
};

class Editing : public ::testing::TestWithParam<EditCase> {};

TEST_P(Editing, GivesTheLine) {
    // A fresh editor for each case: it starts empty and overwriting, so that only Ins switches a
    // case to inserting.
    LineEditor editor;
    int bells = 0;
    for (const KeyPress& p : GetParam().presses) {
        // Other results are not told apart, so a key that is quietly ignored, such as F5, counts
        // the same as one that edits.
        if (editor.feed(p) == LineEditor::Result::bell) ++bells;
    }
    EXPECT_EQ(editor.line(), GetParam().line);
    EXPECT_EQ(bells, GetParam().bells);
}

// The line holds 255 characters: the 256th rings and is dropped, and so does an insertion into a
// full line, while overwriting there still works. Tab fills with blanks up to the next multiple of
// eight: from 2 it adds six, from 8 it adds eight. In left_right the cursor goes from 3 to 1 and
// back to 2, so Z replaces the c.
INSTANTIATE_TEST_SUITE_P(
    Keys, Editing,
    ::testing::Values(EditCase{"overwrite", typed("abcd") + std::vector{home} + typed("XY"), "XYcd", 0},
                      EditCase{"insert", typed("abcd") + std::vector{home, ins} + typed("XY"), "XYabcd", 0},
                      EditCase{"insert_toggles_back", typed("ab") + std::vector{home, ins, ins} + typed("X"), "Xb", 0},
                      EditCase{"backspace", typed("abc") + std::vector{backspace}, "ab", 0},
                      EditCase{"backspace_mid", typed("abc") + std::vector{left, backspace}, "ac", 0},
                      EditCase{"delete", typed("abc") + std::vector{home, del}, "bc", 0},
                      EditCase{"delete_at_end", typed("abc") + std::vector{del}, "abc", 0},
                      EditCase{"left_right", typed("abc") + std::vector{left, left, right} + typed("Z"), "abZ", 0},
                      EditCase{"end", typed("abc") + std::vector{home, end} + typed("d"), "abcd", 0},
                      EditCase{"esc_erases", typed("abc") + std::vector{esc} + typed("x"), "x", 0},
                      EditCase{"tab_to_eight", typed("ab") + std::vector{tab} + typed("c"), "ab      c", 0},
                      EditCase{"tab_at_eight", typed("12345678") + std::vector{tab} + typed("c"),
                               std::string("12345678") + std::string(8, ' ') + "c", 0},
                      EditCase{"function_keys_nothing", typed("a") + std::vector{f5, shift_f2}, "a", 0},
                      EditCase{"no_use_rings", typed("a") + std::vector{up, character(1)}, "a", 2},
                      EditCase{"full_line_rings", typed(std::string(256, 'x')), std::string(255, 'x'), 1},
                      EditCase{"full_insert_rings", typed(std::string(255, 'x')) + std::vector{home, ins} + typed("y"),
                               std::string(255, 'x'), 1},
                      EditCase{"full_overwrite_ok", typed(std::string(255, 'x')) + std::vector{home} + typed("y"),
                               "y" + std::string(254, 'x'), 0},
                      EditCase{"high_code_page", std::vector{character(0x82)}, "\x82", 0}),
    cases::ByName());

// An empty text and no text differ: "" is an accepted empty answer, std::nullopt a line that is
// refused.
struct TrimCase {
    const char* name;
    std::string line;
    std::optional<std::string> text;
};

class Trimming : public ::testing::TestWithParam<TrimCase> {};

TEST_P(Trimming, GivesTheText) { EXPECT_EQ(field_text(GetParam().line), GetParam().text); }

// Blanks around the text go, but blanks and commas within quotes stay. A quote counts as opening
// only when it is the first character after the blanks, so ab"c keeps its quote. An opening quote
// may lack its partner, but nothing except blanks may follow a closing one.
INSTANTIATE_TEST_SUITE_P(Lines, Trimming,
                         ::testing::Values(TrimCase{"empty", "", ""}, TrimCase{"blanks", "    ", ""},
                                           TrimCase{"padded", "  abc  ", "abc"}, TrimCase{"inner_blank", "a b", "a b"},
                                           TrimCase{"quoted", "\"  quoted , text \"", "  quoted , text "},
                                           TrimCase{"quote_left_open", "\"open", "open"},
                                           TrimCase{"padded_quotes", "  \"q\"   ", "q"},
                                           TrimCase{"text_behind_quotes", "\"q\"x", std::nullopt},
                                           TrimCase{"comma", "abc,def", std::nullopt},
                                           TrimCase{"comma_at_end", "abc,", std::nullopt},
                                           TrimCase{"inner_quote", "ab\"c", "ab\"c"}),
                         cases::ByName());

// Fixture for a console whose input is all known beforehand; a test calls press once and then
// reads.
class Field : public ::testing::Test {
protected:
    Field() { console.set_trap(&trap); }
    void press(const std::vector<KeyPress>& presses) {
        for (const KeyPress& p : presses) keys.deliver(p);
        // With the inbox closed, a read that wants more presses than were given ends with
        // InputGone, where an open inbox would leave the test waiting.
        keys.close();
    }

    struct CountingTrap final : KeyTrap {
        // False lets each press go on to the field, so the trap watches without taking keys away.
        bool intercept(const KeyPress&) override { return false; }
        void note() override { ++notes; }
        int notes = 0;
    } trap;
    MemoryDisplay display;
    KeyInbox keys;
    // Declared after the display and the inbox because members are built in that order and the
    // console is made from both; the trap also stands before it and so outlives it.
    Console console{display, keys};
};

TEST_F(Field, ShowsThePromptAndTheTypedTextAndEndsTheLine) {
    console.move_cursor(11, 1);
    press(typed("  abc  ") + std::vector{enter});
    EXPECT_EQ(console.read_field("Demo name:"), "abc");
    // The row has three blanks before abc: one belongs to the prompt's "? ", two were typed. The
    // returned text has lost them, but the screen keeps them.
    EXPECT_EQ(display.row(11), "Demo name:?   abc");
    EXPECT_EQ(console.position(), (Position{12, 1}));
    EXPECT_FALSE(display.cursor.has_value()) << "cursor hidden once the line is taken";
    // Seven characters and Enter make eight presses; more polls than that are allowed.
    EXPECT_GE(trap.notes, 8) << "hotkeys noted at every poll";
}

TEST_F(Field, ALongLineWrapsOntoTheNextRows) {
    console.move_cursor(10, 1);
    press(typed(std::string(100, 'n')) + std::vector{enter});
    EXPECT_EQ(console.read_field("FILENAME:"), std::string(100, 'n'));
    // The prompt with its "? " takes 11 of the 80 columns, which leaves 69 for this row and 31 of
    // the 100 characters for the next.
    EXPECT_EQ(display.row(10), "FILENAME:? " + std::string(69, 'n'));
    EXPECT_EQ(display.row(11), std::string(31, 'n'));
    EXPECT_EQ(console.position(), (Position{12, 1}));
}

TEST_F(Field, ALineReachingPastRow24Scrolls) {
    console.move_cursor(24, 1);
    press(typed(std::string(75, 'z')) + std::vector{enter});
    console.read_field("FILENAME:");
    // One scroll when the line reached row 25, one for the line end.
    EXPECT_EQ(display.row(22), "FILENAME:? " + std::string(69, 'z'));
    // 75 characters less the 69 beside the prompt leave six. The two scrolls have moved the prompt
    // from row 24 to row 22, and this remainder stands right below it.
    EXPECT_EQ(display.row(23), "zzzzzz");
    EXPECT_EQ(display.row(24), "");
    EXPECT_EQ(console.position(), (Position{24, 1}));
    EXPECT_EQ(display.scrolls, 2);
}

TEST_F(Field, ErasedCharactersVanishFromTheScreen) {
    // Home and two Del leave cdef, End and Backspace take the f. The row check then shows that the
    // shorter line left none of its old characters behind.
    press(typed("abcdef") + std::vector{home, del, del, end, backspace, enter});
    EXPECT_EQ(console.read_field("P"), "cde");
    EXPECT_EQ(display.row(1), "P? cde");
}

TEST_F(Field, TheCursorIsShownWhereTheNextCharacterGoes) {
    keys.deliver(character('a'));
    keys.deliver(character('b'));
    keys.deliver(left);
    keys.close();
    EXPECT_THROW(console.read_field("P"), InputGone);
    // The a stands in column 4, behind "P? ", and the b in column 5. Left moves the cursor back
    // onto the b, and it is still shown there when the input runs out.
    EXPECT_EQ(display.cursor, (Position{1, 5}));
}

TEST_F(Field, ARejectedLineIsAskedAgain) {
    // The comma makes field_text refuse the first line, so both lines must be in the inbox before
    // the single read_field call.
    press(typed("a,b") + std::vector{enter} + typed("ok") + std::vector{enter});
    EXPECT_EQ(console.read_field("Demo name:"), "ok");
    EXPECT_EQ(display.row(1), "Demo name:? a,b");
    EXPECT_EQ(display.row(2), "Redo from start");
    EXPECT_EQ(display.row(3), "Demo name:? ok");
}

TEST_F(Field, CtrlCAndCtrlBreakWriteBreakBehindTheTypedText) {
    for (const KeyPress& brk : {character(3), break_press()}) {
        // Each key gets its own display, inbox and console, since the first break ends its read by
        // an exception and leaves its text on the screen.
        MemoryDisplay screen;
        KeyInbox inbox;
        Console field{screen, inbox};
        // Home puts the cursor on the a, which shows that *Break* goes behind the whole text and
        // not at the cursor. The inbox can stay open, as the break itself ends the read.
        for (const KeyPress& p : typed("abc") + std::vector{home, brk}) inbox.deliver(p);
        EXPECT_THROW(field.read_field("Demo name:"), BreakEnd);
        EXPECT_EQ(screen.row(1), "Demo name:? abc*Break*");
    }
}

TEST_F(Field, BellsForKeysWithoutUse) {
    press(std::vector{up, up} + typed("a") + std::vector{enter});
    EXPECT_EQ(console.read_field("P"), "a");
    EXPECT_EQ(display.bells, 2);
}

}  // namespace
}  // namespace kstrlhop
