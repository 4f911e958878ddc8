// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "case_name.h"
#include "platform/posix/terminal.h"
#include "platform/posix/terminal_display.h"
#include "terminfo_entry.h"

namespace kstrlhop::posix {
namespace {

TEST(Colours, DosNumbersBecomeAnsiNumbers) {
    // DOS: 0 black 1 blue 2 green 3 cyan 4 red 5 magenta 6 brown 7 grey.
    const int expected[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
    for (int dos = 0; dos < 16; ++dos) EXPECT_EQ(ansi_colour(dos), expected[dos]) << dos;
}

TEST(Colours, TrueColourDrawsTheVgaPalette) {
    EXPECT_EQ(vga_colour(7, false), "\x1b[38;2;170;170;170m");
    EXPECT_EQ(vga_colour(1, true), "\x1b[48;2;0;0;170m");
    EXPECT_EQ(vga_colour(14, false), "\x1b[38;2;255;255;85m");
    EXPECT_EQ(vga_colour(6, false), "\x1b[38;2;170;85;0m");
    EXPECT_EQ(vga_colour(0, true), "\x1b[48;2;0;0;0m");
}

TEST(Colours, ModeFollowsColortermThenTheColourCount) {
    EXPECT_EQ(colour_mode_for(256, "truecolor"), ColourMode::vga_rgb);
    EXPECT_EQ(colour_mode_for(8, "24bit"), ColourMode::vga_rgb);
    EXPECT_EQ(colour_mode_for(256, "yes"), ColourMode::ansi16);
    EXPECT_EQ(colour_mode_for(256, nullptr), ColourMode::ansi16);
    EXPECT_EQ(colour_mode_for(16, nullptr), ColourMode::ansi16);
    EXPECT_EQ(colour_mode_for(8, nullptr), ColourMode::ansi8);
    EXPECT_EQ(colour_mode_for(-1, nullptr), ColourMode::none);
    EXPECT_EQ(colour_mode_for(0, ""), ColourMode::none);
}

struct ColourCase {
    const char* name;
    const char* term;
    ColourMode mode;
    std::optional<Colors> drawn;
    Colors wanted;
    std::string bytes;
};

using cases::PrintTo;

class ColourBytes : public testing::TestWithParam<ColourCase> {};

// The strings come from the terminals' own entries. Bold and reverse video
// can only be turned off by sgr0, which takes the colours with it.
TEST_P(ColourBytes, DrawTheColoursTheTerminalHas) {
    const ColourCase& c = GetParam();
    const std::optional<ControlStrings> strings = control_strings_of(c.term);
    ASSERT_TRUE(strings.has_value()) << c.term;
    EXPECT_EQ(testing::PrintToString(colour_bytes(*strings, c.mode, c.drawn, c.wanted)),
              testing::PrintToString(c.bytes));
}

constexpr Colors banner{14, 1};
constexpr Colors grey{7, 0};
constexpr Colors white{15, 0};

INSTANTIATE_TEST_SUITE_P(
    Colours, ColourBytes,
    testing::Values(
        // Eight colours: bright is the base colour in bold.
        ColourCase{"eight_banner_from_unknown", "xterm", ColourMode::ansi8, std::nullopt, banner,
                   "(B[m[1m[33m[44m"},
        ColourCase{"eight_banner_to_grey", "xterm", ColourMode::ansi8, banner, grey, "(B[m[37m[40m"},
        ColourCase{"eight_grey_to_white", "xterm", ColourMode::ansi8, grey, white, "[1m[37m"},
        ColourCase{"eight_white_to_yellow", "xterm", ColourMode::ansi8, white, Colors{14, 0}, "[33m"},
        ColourCase{"eight_grey_on_blue", "xterm", ColourMode::ansi8, grey, Colors{7, 1}, "[44m"},
        ColourCase{"eight_grey_from_unknown", "xterm", ColourMode::ansi8, std::nullopt, grey, "(B[m[37m[40m"},
        ColourCase{"linux_banner_from_unknown", "linux", ColourMode::ansi8, std::nullopt, banner, "[m[1m[33m[44m"},
        // No colours: a background other than black is reverse video.
        ColourCase{"none_banner_from_unknown", "vt220", ColourMode::none, std::nullopt, banner, "[m(B[7m"},
        ColourCase{"none_banner_to_grey", "vt220", ColourMode::none, banner, grey, "[m(B"},
        ColourCase{"none_grey_to_white", "vt220", ColourMode::none, grey, white, ""},
        ColourCase{"none_grey_on_red", "vt220", ColourMode::none, grey, Colors{7, 4}, "[7m"},
        ColourCase{"vt100_without_its_delays", "vt100", ColourMode::none, grey, banner, "[7m"},
        // Sixteen colours: the colours alone, bright ones as they are.
        ColourCase{"sixteen_banner_from_unknown", "xterm-256color", ColourMode::ansi16, std::nullopt, banner,
                   "[93m[44m"},
        ColourCase{"sixteen_banner_to_grey", "xterm-256color", ColourMode::ansi16, banner, grey, "[37m[40m"}),
    cases::ByName());

}  // namespace
}  // namespace kstrlhop::posix
