// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
// Console key records as Windows and wine report them, and the presses they
// give. Runs natively and under wine.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "case_name.h"
#include "platform/windows/key_records.h"
#include "shown_presses.h"

namespace kstrlhop::windows {
namespace {

using Presses = std::vector<KeyPress>;

KeyRecord down(std::uint16_t virtual_key, std::uint16_t scan_code, char16_t c = 0, std::uint32_t state = 0) {
    return KeyRecord{true, 1, virtual_key, scan_code, c, state};
}

constexpr std::uint32_t shift_held = key_state::shift;
constexpr std::uint32_t ctrl_held = key_state::left_ctrl;
constexpr std::uint32_t alt_held = key_state::left_alt;
constexpr std::uint32_t alt_gr = key_state::right_alt | key_state::left_ctrl;

struct RecordCase {
    std::string name;
    KeyRecord record;
    Presses presses;
};

using cases::PrintTo;

class Records : public ::testing::TestWithParam<RecordCase> {};

TEST_P(Records, GiveTheirPresses) { EXPECT_EQ(shown(presses_of(GetParam().record)), shown(GetParam().presses)); }

INSTANTIATE_TEST_SUITE_P(
    KeyRecords, Records,
    ::testing::Values(
        // F1 and F10 with every modifier keep their physical key, which the hotkeys look at.
        RecordCase{"F1", down(vk::f1, 0x3B), {extended_key(59, 59)}},
        RecordCase{"Shift_F1", down(vk::f1, 0x3B, 0, shift_held), {extended_key(84, 59, shift)}},
        RecordCase{"Ctrl_F1", down(vk::f1, 0x3B, 0, key_state::right_ctrl), {extended_key(94, 59, ctrl)}},
        RecordCase{"Alt_F1", down(vk::f1, 0x3B, 0, alt_held), {extended_key(104, 59, alt)}},
        RecordCase{"F10", down(vk::f10, 0x44), {extended_key(68, 68)}},
        RecordCase{
            "Ctrl_Alt_F10_is_Alt", down(vk::f10, 0x44, 0, ctrl_held | alt_held), {extended_key(113, 68, ctrl | alt)}},
        RecordCase{"F12", down(vk::f12, 0x58), {extended_key(134, 134)}},
        // Cursor keys, from the grey block or from the keypad with Num Lock off.
        RecordCase{"Up", down(vk::up, 0x48, 0, key_state::enhanced), {extended_key(72, 72)}},
        RecordCase{"keypad_Home", down(vk::home, 0x47), {extended_key(71, 71)}},
        RecordCase{
            "Ctrl_Left", down(vk::left, 0x4B, 0, ctrl_held | key_state::enhanced), {extended_key(115, 75, ctrl)}},
        RecordCase{
            "Shift_Del", down(vk::del, 0x53, 0, shift_held | key_state::enhanced), {extended_key(83, 83, shift)}},
        RecordCase{"keypad_with_Num_Lock_types", down(vk::del, 0x53, u'.'), {character('.')}},
        // Esc by its virtual key: wine gives it character 0.
        RecordCase{"Esc_on_wine", down(vk::escape, 0x01), {character(27)}},
        RecordCase{"Esc_on_Windows", down(vk::escape, 0x01, 27), {character(27)}},
        RecordCase{"Enter", down(vk::enter, 0x1C, 13), {character(13)}},
        RecordCase{"Backspace", down(vk::back, 0x0E, 8), {character(8)}},
        RecordCase{"Tab", down(vk::tab, 0x0F, 9), {character(9)}},
        RecordCase{"Shift_Tab", down(vk::tab, 0x0F, 9, shift_held), {extended_key(15, 15, shift)}},
        // Ctrl+C as a record (Windows with processed input off) is character 3.
        RecordCase{"Ctrl_C", down('C', 0x2E, 3, ctrl_held), {character(3)}},
        RecordCase{"Ctrl_Break_record_gives_nothing", down(vk::cancel, 0x46, 0, ctrl_held), {}},
        // Typing: code page 437, or the bell.
        RecordCase{"a", down('A', 0x1E, u'a'), {character('a')}},
        RecordCase{"Shift_Y", down('Y', 0x15, u'Y', shift_held), {character('Y')}},
        RecordCase{"e_acute", down(0, 0, u'\u00E9'), {character(0x82)}},
        RecordCase{"euro_unmappable", down('E', 0x12, u'\u20AC', alt_gr), {unmappable_press()}},
        RecordCase{"AltGr_types_at", down('Q', 0x10, u'@', alt_gr), {character('@')}},
        RecordCase{"surrogate_pair_rings_once", down(0, 0, char16_t{0xD83D}), {unmappable_press()}},
        RecordCase{"second_half_of_a_pair", down(0, 0, char16_t{0xDE00}), {}},
        // Alt with a letter, digit, - or =.
        RecordCase{"Alt_a", down('A', 0x1E, u'a', alt_held), {extended_key(30, 30, alt)}},
        RecordCase{"Alt_Shift_z", down('Z', 0x2C, u'Z', alt_held | shift_held), {extended_key(44, 44, alt | shift)}},
        RecordCase{"Alt_1", down('1', 0x02, u'1', alt_held), {extended_key(120, 2, alt)}},
        RecordCase{"Alt_equals", down(vk::oem_plus, 0x0D, u'=', alt_held), {extended_key(131, 13, alt)}},
        // Keys that give nothing.
        RecordCase{"Shift_alone", down(vk::shift, 0x2A, 0, shift_held), {}},
        RecordCase{"Alt_alone", down(vk::menu, 0x38, 0, alt_held), {}},
        RecordCase{"release", KeyRecord{false, 1, 'A', 0x1E, u'a', 0}, {}},
        // A held key repeats: every repeat is a press.
        RecordCase{"repeated_F1",
                   KeyRecord{true, 3, vk::f1, 0x3B, 0, 0},
                   {extended_key(59, 59), extended_key(59, 59), extended_key(59, 59)}},
        RecordCase{"repeat_count_0_is_one", KeyRecord{true, 0, 'A', 0x1E, u'x', 0}, {character('x')}}),
    cases::ByName());

}  // namespace
}  // namespace kstrlhop::windows
