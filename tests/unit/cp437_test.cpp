// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#include <gtest/gtest.h>

#include "case_name.h"

#include <string>

#include "dos/cp437.h"

namespace kstrlhop {
namespace {

using cases::PrintTo;

// Checks the conversions between code page 437 bytes and Unicode, as a round trip over the high
// bytes and as a table of fixed characters. Bytes become UTF-8 text for display, and a typed
// character becomes a byte or nullopt. The two directions are not mirror images: byte 0x01 is
// drawn as a face, but that face gives no byte back.
TEST(Cp437, EveryHighByteIsTheByteOfItsGlyph) {
    // The counter is an int because an unsigned char would wrap from 0xFF to 0 and the loop would
    // not end.
    for (int b = 0x80; b <= 0xFF; ++b) {
        const auto byte = static_cast<unsigned char>(b);
        // More than one byte of UTF-8 means that the glyph lies outside ASCII.
        EXPECT_GT(cp437_to_utf8(std::string(1, static_cast<char>(b))).size(), 1u) << std::hex << b;
        EXPECT_EQ(unicode_to_cp437(cp437_glyph(byte)), byte) << std::hex << b;
    }
}

struct Glyph {
    const char* name;
    unsigned char byte;
    std::string utf8;
};

class FixedGlyph : public testing::TestWithParam<Glyph> {};

TEST_P(FixedGlyph, IsTheCodePageCharacter) {
    EXPECT_EQ(cp437_to_utf8(std::string(1, static_cast<char>(GetParam().byte))), GetParam().utf8);
}

INSTANTIATE_TEST_SUITE_P(Cp437, FixedGlyph,
                         testing::Values(Glyph{"B0_light_shade", 0xB0, "░"}, Glyph{"E1_sharp_s", 0xE1, "ß"},
                                         Glyph{"FF_no_break_space", 0xFF, "\u00A0"}, Glyph{"82_e_acute", 0x82, "é"},
                                         Glyph{"9E_peseta", 0x9E, "₧"}, Glyph{"C9_double_corner", 0xC9, "╔"},
                                         Glyph{"41_A", 'A', "A"}, Glyph{"01_smiling_face", 0x01, "☺"},
                                         Glyph{"1B_left_arrow", 0x1B, "←"}, Glyph{"7F_house", 0x7F, "⌂"},
                                         Glyph{"00_blank", 0x00, " "}),
                         cases::ByName());

// The hex escape ends at "m", which is no hex digit, so the literal holds the single byte 0x82.
TEST(Cp437, TextBecomesItsGlyphs) { EXPECT_EQ(cp437_to_utf8("d\x82mo"), "démo"); }

TEST(Cp437, CharactersWithoutAFormHaveNone) {
    EXPECT_EQ(unicode_to_cp437(U'\u20AC'), std::nullopt);
    EXPECT_EQ(unicode_to_cp437(U'\u263A'), std::nullopt);  // ☺ is a control code's picture, not typing
    EXPECT_EQ(unicode_to_cp437(U'\r'), std::nullopt);
    EXPECT_EQ(unicode_to_cp437(U'~'), '~');
}

}  // namespace
}  // namespace kstrlhop
