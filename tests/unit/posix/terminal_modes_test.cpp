// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#include <gtest/gtest.h>

#include "case_name.h"
#include "platform/posix/terminal_modes.h"

namespace kstrlhop::posix {
namespace {

using cases::PrintTo;

std::size_t index_of(int number, bool dec_private = true) {
    for (std::size_t i = 0; i < terminal_modes.size(); ++i) {
        if (terminal_modes[i].number == number && terminal_modes[i].dec_private == dec_private) return i;
    }
    ADD_FAILURE() << "no mode " << number;
    return 0;
}

// After a command, before the cursor is asked: everything the launcher
// relies on, but origin mode (which would move the cursor home) and the
// keys' application modes (keypad transmit sets them).
TEST(TerminalModes, TheLauncherResetsWhatItReliesOnButOriginModeAndTheKeys) {
    EXPECT_EQ(launcher_modes(),
              "\x1b[4l\x1b[?5l\x1b[?7h\x1b[20l\x1b[?9l\x1b[?1000l\x1b[?1002l\x1b[?1003l\x1b[?1004l\x1b[?1005l"
              "\x1b[?1006l\x1b[?1015l\x1b[?2004l\x1b(B\x0f");
    EXPECT_EQ(origin_off(), "\x1b[?6l");
}

TEST(TerminalModes, WithoutAnswersThePlayerGetsTheUsualModes) {
    const std::string modes = player_modes(ModeValues{});
    for (const TerminalMode& mode : terminal_modes) {
        const std::string usual = std::string("\x1b[") + (mode.dec_private ? "?" : "") + std::to_string(mode.number) +
                                  (mode.usual_default ? "h" : "l");
        EXPECT_NE(modes.find(usual), std::string::npos) << mode.number;
    }
    EXPECT_TRUE(modes.ends_with("\x1b(B\x0f"));
}

TEST(TerminalModes, ThePlayerGetsEachModeAsReported) {
    const ModeValues reported = values_of({{2004, true, 1}, {7, true, 2}, {4, false, 3}, {1, true, 1}, {66, true, 4}});
    const std::string modes = player_modes(reported);
    for (const char* expected : {"\x1b[?2004h", "\x1b[?7l", "\x1b[4h", "\x1b[?1h", "\x1b[?66l", "\x1b[?1000l"}) {
        EXPECT_NE(modes.find(expected), std::string::npos) << expected;
    }
}

// DECRQM's values: 1 and 3 set, 2 and 4 reset, 0 (unknown) nothing; modes
// the launcher did not ask about, or asked in the other form, are not taken.
TEST(TerminalModes, ReportedValuesAreReadAsDecrqmMeansThem) {
    const ModeValues values =
        values_of({{2004, true, 1}, {1000, true, 2}, {7, true, 3}, {6, true, 4}, {1015, true, 0}, {25, true, 1},
                   {4, true, 1}, {20, false, 1}});
    ModeValues expected{};
    expected[index_of(2004)] = true;
    expected[index_of(1000)] = false;
    expected[index_of(7)] = true;
    expected[index_of(6)] = false;
    expected[index_of(20, false)] = true;
    EXPECT_EQ(values, expected);
}

// The room a crash's handler has for these texts is reckoned from the
// table; every text must come out within it, and the player's exactly.
TEST(TerminalModes, EveryModeTextIsAsLongAsReckoned) {
    ModeValues all_set{};
    all_set.fill(true);
    EXPECT_LE(launcher_modes().size(), mode_text_length());
    EXPECT_EQ(player_modes(all_set).size(), mode_text_length());
    EXPECT_EQ(player_modes(ModeValues{}).size(), mode_text_length());
}

TEST(TerminalModes, EveryModeIsAsked) {
    const std::string questions = mode_questions();
    for (const TerminalMode& mode : terminal_modes) {
        const std::string asked =
            std::string("\x1b[") + (mode.dec_private ? "?" : "") + std::to_string(mode.number) + "$p";
        EXPECT_NE(questions.find(asked), std::string::npos) << mode.number;
    }
}

}  // namespace
}  // namespace kstrlhop::posix
