// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
// The texts that give the terminal back are made beforehand in slots of
// fixed room, for a crash's handler; a text that does not fit is refused,
// never cut off. Every terminal that Debian describes in ncurses-base must
// fit.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "case_name.h"
#include "platform/posix/terminal.h"
#include "platform/posix/terminal_guard.h"
#include "platform/posix/terminfo.h"
#include "terminfo_entry.h"

namespace kstrlhop::posix {
namespace {

using cases::PrintTo;

namespace guard = terminal_guard;

// The parameter is a terminal's name, looked up in its terminfo entry.
class GuardTextsTest : public ::testing::TestWithParam<std::string> {};

TEST_P(GuardTextsTest, FitTheirRoom) {
    const std::optional<ControlStrings> strings = control_strings_of(GetParam().c_str());
    ASSERT_TRUE(strings.has_value()) << GetParam() << " is not in ncurses-base";
    // All modes are recorded as set, so the sizes are measured for one fixed state and do not
    // depend on the terminal the test runs in.
    ModeValues every_mode_set{};
    every_mode_set.fill(true);
    const guard::Texts texts = guard_texts(*strings, every_mode_set);
    EXPECT_LE(texts.give_back.size(), guard::give_back_room);
    EXPECT_LE(texts.hand_over.size(), guard::hand_over_room);
    EXPECT_LE(texts.leave_alternate.size(), guard::leave_alternate_room);
    EXPECT_LE(texts.cursor_on.size(), guard::cursor_room);
    EXPECT_LE(texts.cursor_off.size(), guard::cursor_room);
    // Moving the cursor shares the cursor room. Terminfo counts from 0, so 24 and 79 mean row 25,
    // column 80, and a string such as ESC [ 25 ; 80 H takes 8 bytes.
    EXPECT_LE(fill(strings->move_to, 24, 79).size(), guard::cursor_room);
    // This gives a single yes or no for all the texts, so the separate checks above are what names
    // the one that is too long.
    EXPECT_TRUE(guard::prepare(texts));
}

INSTANTIATE_TEST_SUITE_P(NcursesBase, GuardTextsTest,
                         ::testing::Values("ansi", "cons25", "cygwin", "Eterm", "hurd", "linux", "mach-color", "pcansi",
                                           "rxvt", "rxvt-unicode", "rxvt-unicode-256color", "screen", "screen-256color",
                                           "screen-bce", "sun", "tmux", "tmux-256color", "vt100", "vt102", "vt220",
                                           "vt52", "wsvt25", "xterm", "xterm-256color", "xterm-color", "xterm-mono",
                                           "xterm-r6", "xterm-vt220", "xterm-xfree86"),
                         [](const ::testing::TestParamInfo<std::string>& entry) {
                             // GoogleTest allows only letters, digits and underscores in a case
                             // name, so "xterm-256color" becomes "xterm_256color". The names must
                             // still differ from each other after the change.
                             std::string name = entry.param;
                             for (char& c : name) {
                                 if (c == '-') c = '_';
                             }
                             return name;
                         });

// The pointer to member selects which text of the set is filled, so one test body serves them all.
struct RoomCase {
    std::string name;
    std::string guard::Texts::*text;
    std::size_t length;
    bool fits;
};

class RoomTest : public ::testing::TestWithParam<RoomCase> {};

TEST_P(RoomTest, ATextLongerThanItsRoomIsRefused) {
    // The other texts stay empty, so the chosen one alone decides whether the set is accepted.
    guard::Texts texts;
    texts.*GetParam().text = std::string(GetParam().length, 'x');
    EXPECT_EQ(guard::prepare(texts), GetParam().fits);
}

// The limits are inclusive: a text exactly as long as its room is accepted, and one byte more
// makes prepare refuse.
INSTANTIATE_TEST_SUITE_P(
    Texts, RoomTest,
    ::testing::Values(RoomCase{"GiveBackFull", &guard::Texts::give_back, guard::give_back_room, true},
                      RoomCase{"GiveBackOneOver", &guard::Texts::give_back, guard::give_back_room + 1, false},
                      RoomCase{"HandOverOneOver", &guard::Texts::hand_over, guard::hand_over_room + 1, false},
                      RoomCase{"LeaveAlternateFull", &guard::Texts::leave_alternate, guard::leave_alternate_room, true},
                      RoomCase{"LeaveAlternateOneOver", &guard::Texts::leave_alternate,
                               guard::leave_alternate_room + 1, false},
                      RoomCase{"CursorOnOneOver", &guard::Texts::cursor_on, guard::cursor_room + 1, false},
                      RoomCase{"CursorOffOneOver", &guard::Texts::cursor_off, guard::cursor_room + 1, false}),
    cases::ByName{});

TEST(WholeScreenRegion, NeedsNoSizeWhereTheTerminalSpeaksEcma48) {
    ControlStrings strings;
    strings.region = "\x1b[%i%p1%d;%p2%dr";
    // ESC [ r without numbers resets the region to the whole screen. The row count has not been
    // set at this point, so the result cannot depend on it.
    EXPECT_EQ(whole_screen_region(strings), "\x1b[r");
    strings.region = "\x9b%i%p1%d;%p2%dr";
    EXPECT_EQ(whole_screen_region(strings), "\x9br");
    // This string does not end in the plain r form, so the numbers must be filled in: rows 0 and
    // 29, each raised by one through %i, give 1;30, and %% prints one percent sign.
    strings.region = "\x1b[%i%p1%d;%p2%d%%v";
    strings.rows = 30;
    EXPECT_EQ(whole_screen_region(strings), "\x1b[1;30%v");
    // A terminal that has no region string gets no text at all.
    strings.region.clear();
    EXPECT_EQ(whole_screen_region(strings), "");
}

}  // namespace
}  // namespace kstrlhop::posix
