// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#pragma once
// Console key events to key presses as the DOS keyboard gives them: a pure
// function of what ReadConsoleInputW reports for one key, so that the rule
// is tested on any system. The Win32 values it needs are spelled out here.

#include <cstdint>
#include <vector>

#include "console/key_press.h"

namespace kstrlhop::windows {

// The fields of a KEY_EVENT_RECORD.
struct KeyRecord {
    bool key_down = true;
    std::uint16_t repeat_count = 1;
    std::uint16_t virtual_key = 0;
    std::uint16_t scan_code = 0;
    char16_t character = 0;
    std::uint32_t control_state = 0;
};

// Virtual-key codes (VK_*).
namespace vk {
inline constexpr std::uint16_t cancel = 0x03;  // Ctrl+Break
inline constexpr std::uint16_t back = 0x08;
inline constexpr std::uint16_t tab = 0x09;
inline constexpr std::uint16_t enter = 0x0D;
inline constexpr std::uint16_t shift = 0x10;
inline constexpr std::uint16_t control = 0x11;
inline constexpr std::uint16_t menu = 0x12;  // Alt
inline constexpr std::uint16_t escape = 0x1B;
inline constexpr std::uint16_t prior = 0x21;  // Page Up
inline constexpr std::uint16_t next = 0x22;   // Page Down
inline constexpr std::uint16_t end = 0x23;
inline constexpr std::uint16_t home = 0x24;
inline constexpr std::uint16_t left = 0x25;
inline constexpr std::uint16_t up = 0x26;
inline constexpr std::uint16_t right = 0x27;
inline constexpr std::uint16_t down = 0x28;
inline constexpr std::uint16_t insert = 0x2D;
inline constexpr std::uint16_t del = 0x2E;
inline constexpr std::uint16_t f1 = 0x70;
inline constexpr std::uint16_t f10 = 0x79;
inline constexpr std::uint16_t f12 = 0x7B;
inline constexpr std::uint16_t oem_plus = 0xBB;   // the = + key
inline constexpr std::uint16_t oem_minus = 0xBD;  // the - _ key
}  // namespace vk

// Bits of dwControlKeyState.
namespace key_state {
enum : std::uint32_t {
    right_alt = 0x0001,
    left_alt = 0x0002,
    right_ctrl = 0x0004,
    left_ctrl = 0x0008,
    shift = 0x0010,
    enhanced = 0x0100,  // the grey cursor block, not the keypad
};
}  // namespace key_state

// Every press the record stands for: none for a release or a key that
// gives nothing (a modifier alone, Ctrl+Break's record), else one for the
// press and one for each repeat.
std::vector<KeyPress> presses_of(const KeyRecord& record);

}  // namespace kstrlhop::windows
