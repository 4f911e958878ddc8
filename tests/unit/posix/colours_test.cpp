#include <gtest/gtest.h>

#include "platform/posix/terminal.h"
#include "platform/posix/terminal_display.h"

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

}  // namespace
}  // namespace kstrlhop::posix
