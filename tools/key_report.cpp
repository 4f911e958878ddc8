// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#include "key_report.h"

#include <cstdio>

#include "dos/cp437.h"
#include "platform/posix/key_decoder.h"

namespace kstrlhop::tools {

namespace {

// Formats the key report as plain strings and leaves the printing to the caller. One path shows
// raw bytes before any decoding; the other describes a decoded press, with its scan code and
// modifiers first and then what poll_key would deliver. Names come from the KeyNames tables, and
// the UTF-8 choice made at construction decides how high characters look.
constexpr unsigned char del = 0x7F;
constexpr unsigned char first_printable = 0x20;

std::string hex(unsigned char byte) {
    // Two hex digits and the closing NUL: an unsigned char never needs more than "ff".
    char text[3];
    std::snprintf(text, sizeof text, "%02x", byte);
    return text;
}

// Control bytes as ^A ... ^_ and ^?, which is how they are typed.
std::string caret(unsigned char byte) {
    if (byte == del) return "^?";
    // Adding '@' (0x40) moves a control code to its letter: 0x01 gives ^A and 0x1b gives ^[.
    // Callers must pass only bytes below 0x20 or 0x7f.
    return std::string{'^', static_cast<char>(byte + '@')};
}

// The control codes that are keys of their own.
std::string_view control_key_name(unsigned char byte) {
    switch (byte) {
        case 0x08: return "Backspace";
        case 0x09: return "Tab";
        case 0x0D: return "Enter";
        case 0x1B: return "Esc";
        default: return {};
    }
}

std::string with_name(std::string text, std::string_view name) {
    if (!name.empty()) text += " (" + std::string(name) + ")";
    return text;
}

}  // namespace

std::string KeyReport::received(std::string_view bytes) const {
    std::string line = "received";
    std::string shown;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        line += ' ' + hex(byte);
        if (byte < first_printable || byte == del) {
            shown += caret(byte);
        } else if (byte > del) {
            // One dot for each byte, not each character: a two-byte UTF-8 character shows as "..".
            shown += '.';
        } else {
            shown += c;
        }
    }
    return line + "  " + shown;
}

std::string KeyReport::press(const KeyPress& press) const {
    // Key 0 has no entry in the name table, so the number stands without a name in brackets.
    std::string line = with_name("  key " + std::to_string(press.key), press.key != 0 ? names_.key(press.key) : "");
    line += ", modifiers " + modifier_names(press.modifiers);
    line += ", poll_key " + poll_key(press);
    return line;
}

std::string KeyReport::poll_key(const KeyPress& press) const {
    // This and the empty test must come before the code below, which reads text[0] without
    // checking the length.
    if (press.unmappable) return "nothing (unmappable: no code page 437 form, the launcher rings the bell)";
    if (press.text.empty()) return "nothing";
    if (press.extended()) {
        const auto code = static_cast<unsigned char>(press.text[1]);
        return with_name("NUL + " + std::to_string(code), names_.extended(code));
    }
    const auto byte = static_cast<unsigned char>(press.text[0]);
    std::string code = "0x" + hex(byte);
    // Byte 0x1b gives "^[" (0x1b, Esc), while 0x61 has no such name and gives "a" (0x61).
    if (const std::string_view name = control_key_name(byte); !name.empty()) code += ", " + std::string(name);
    return "\"" + character(byte) + "\" (" + code + ")";
}

std::string KeyReport::character(unsigned char byte) const {
    if (byte < first_printable || byte == del) return caret(byte);
    if (byte < del) return std::string(1, static_cast<char>(byte));
    // On a terminal without UTF-8 a code page 437 byte above 0x7f has no form to print, so a dot
    // stands in.
    if (!utf8_) return ".";
    return cp437_to_utf8(std::string(1, static_cast<char>(byte)));
}

std::string KeyReport::held_back(std::size_t count) {
    return "  (" + std::to_string(count) + (count == 1 ? " byte" : " bytes") +
           " held back: the rest of a key's sequence may follow)";
}

std::string KeyReport::dropped() { return "  no key: the launcher drops these bytes"; }

std::string KeyReport::timed_out() {
    return "no more bytes within " + std::to_string(posix::KeyDecoder::lone_escape_timeout.count()) +
           " ms: the held-back bytes as they stand";
}

}  // namespace kstrlhop::tools
