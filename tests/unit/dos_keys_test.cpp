// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#include <gtest/gtest.h>

#include <string>

#include "dos/keys.h"
#include "case_name.h"

namespace kstrlhop {
namespace {

using cases::PrintTo;

// Builds key presses with the functions of dos/keys.h and checks the codes they carry. A press
// holds two numbers: the code that depends on the modifiers, and the physical key that does not.
// Shift+F1, for instance, delivers 84 while its key stays 59. The table checks both numbers, and
// the tests after it cover the modifiers, the way back from a key to its name, and characters with
// no Alt code.
struct DosCode {
    std::string name;
    KeyPress press;
    std::uint8_t code;  // what poll_key delivers behind NUL
    std::uint8_t key;   // the physical key
};

class DosCodes : public ::testing::TestWithParam<DosCode> {};

TEST_P(DosCodes, AreTheKeyboardsOwn) {
    const KeyPress& press = GetParam().press;
    // This must hold before text[1] is read: an extended key's text is NUL and then the code,
    // while an ordinary character has no second byte.
    ASSERT_TRUE(press.extended());
    EXPECT_EQ(static_cast<std::uint8_t>(press.text[1]), GetParam().code);
    EXPECT_EQ(press.key, GetParam().key);
}

// One code per key for each of Shift, Ctrl and Alt: Alt outranks Ctrl,
// Ctrl outranks Shift; Shift alone leaves a cursor key's code as it is.
INSTANTIATE_TEST_SUITE_P(
    Keys, DosCodes,
    ::testing::Values(DosCode{"F1", function_key(1), 59, 59}, DosCode{"F10", function_key(10), 68, 68},
                      DosCode{"Shift_F1", function_key(1, shift), 84, 59},
                      DosCode{"Ctrl_F10", function_key(10, ctrl), 103, 68},
                      DosCode{"Alt_F1", function_key(1, alt), 104, 59},
                      DosCode{"Ctrl_Shift_F2", function_key(2, ctrl | shift), 95, 60},
                      DosCode{"Ctrl_Alt_F10", function_key(10, ctrl | alt), 113, 68},
                      DosCode{"F11", function_key(11), 133, 133}, DosCode{"Alt_F12", function_key(12, alt), 140, 134},
                      DosCode{"Shift_F12", function_key(12, shift), 136, 134},
                      DosCode{"Home", editing_key(EditingKey::home), 71, 71},
                      DosCode{"Shift_Left", editing_key(EditingKey::left, shift), 75, 75},
                      DosCode{"Ctrl_Right", editing_key(EditingKey::right, ctrl), 116, 77},
                      DosCode{"Ctrl_Alt_Del", editing_key(EditingKey::del, ctrl | alt), 163, 83},
                      DosCode{"Shift_Tab", shift_tab(), 15, 15}, DosCode{"Alt_a", *alt_key('a'), 30, 30},
                      DosCode{"Alt_M", *alt_key('M'), 50, 50}, DosCode{"Alt_0", *alt_key('0'), 129, 11},
                      DosCode{"Alt_equals", *alt_key('='), 131, 13}),
    cases::ByName());

TEST(DosKeys, ModifiersTravelWithThePress) {
    EXPECT_EQ(function_key(1, ctrl | alt).modifiers, ctrl | alt);
    // A capital letter implies Shift, so 'Q' carries both modifiers although only Alt was asked
    // for by name.
    EXPECT_EQ(alt_key('Q')->modifiers, alt | shift);
}

TEST(DosKeys, EveryEditingKeyIsFoundByItsPhysicalKey) {
    // The loop relies on the EditingKey values running from 0 without gaps and on del being the
    // last; an enumerator added behind del would go untested.
    for (int k = 0; k <= static_cast<int>(EditingKey::del); ++k) {
        const auto key = static_cast<EditingKey>(k);
        // Ctrl makes the code differ from the key, as with Ctrl+Right at 116 and 77, so a lookup
        // that wrongly needed the code would show up.
        EXPECT_EQ(editing_key_for(editing_key(key, ctrl).key), key) << k;
    }
    EXPECT_EQ(editing_key_for(59), std::nullopt) << "F1 is no editing key";
}

TEST(DosKeys, CharactersWithoutAnAltCodeHaveNone) {
    // Taken as unsigned char, 0x82 reaches alt_key as 130 and not as a negative number, and int{c}
    // prints the number and not the raw byte.
    for (const unsigned char c : std::string(";  \r\x82")) EXPECT_EQ(alt_key(c), std::nullopt) << int{c};
}

}  // namespace
}  // namespace kstrlhop
