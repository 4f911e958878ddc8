// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#include "command_forms.h"

#include <cstddef>

namespace soak {

namespace {

// Characters in UTF-8 text; nullopt when it is not UTF-8 or holds a control code.
std::optional<std::size_t> printable_characters(std::string_view text) {
    // Each turn of the loop handles one whole character: count goes up by one while i jumps by the
    // bytes it took, so "\xc3\xa9" adds 1 to count and 2 to i.
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++count) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 1;
        if (lead < 0x20 || lead == 0x7F) return std::nullopt;
        if (lead >= 0x80) {
            // The bytes 0xC0 and 0xC1 could only begin overlong forms, and leads above 0xF4 would
            // pass U+10FFFF. They reach the else below, as does a continuation byte found where a
            // lead belongs.
            if (lead >= 0xC2 && lead <= 0xDF)
                length = 2;
            else if (lead >= 0xE0 && lead <= 0xEF)
                length = 3;
            else if (lead >= 0xF0 && lead <= 0xF4)
                length = 4;
            else
                return std::nullopt;
            // This keeps the loop below from reading past the end: text that stops after
            // "\xe2\x96" needs three bytes, has two and is refused.
            if (i + length > text.size()) return std::nullopt;
            for (std::size_t k = 1; k < length; ++k) {
                if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return std::nullopt;
            }
        }
        i += length;
    }
    return count;
}

// Takes `prefix` off the front of `text`.
bool take(std::string_view& text, std::string_view prefix) {
    if (!text.starts_with(prefix)) return false;
    text.remove_prefix(prefix.size());
    return true;
}

// Takes one digit from `low` to `high`.
bool take_digit(std::string_view& text, char low, char high) {
    if (text.empty() || text.front() < low || text.front() > high) return false;
    text.remove_prefix(1);
    return true;
}

// "-wart E L -skill S"
bool take_warp(std::string_view& text) {
    // The steps run left to right and a failure leaves text partly eaten, so a caller must give up
    // on false. Each number is a single digit: "-wart 1 12" fails because " -skill " is expected
    // where the 2 stands.
    return take(text, "-wart ") && take_digit(text, '1', '3') && take(text, " ") && take_digit(text, '1', '9') &&
           take(text, " -skill ") && take_digit(text, '1', '5');
}

// What may follow the skill: nothing, or " -record NAME" with NAME not empty.
std::optional<bool> record_part(std::string_view rest) {
    // False and true are both good endings, without and with a recording. Callers must test the
    // optional itself before its value.
    if (rest.empty()) return false;
    if (take(rest, " -record ") && !rest.empty()) return true;
    return std::nullopt;
}

std::optional<CommandForm> warp_form(std::string_view rest) {
    if (!take(rest, "doom -devparm ") || !take_warp(rest)) return std::nullopt;
    const std::optional<bool> record = record_part(rest);
    if (!record) return std::nullopt;
    return *record ? CommandForm::warp_record : CommandForm::warp;
}

std::optional<CommandForm> serial_form(std::string_view rest) {
    if (!take(rest, "sersetup com") || !take_digit(rest, '1', '4') || !take(rest, " -doom -devparm ") ||
        !take_warp(rest)) {
        return std::nullopt;
    }
    // The suffix has to go before record_part looks, since a name may hold blanks and would
    // swallow it. With " -record x -deathmatch" the name left is "x"; with " -record -deathmatch"
    // only " -record" is left, which record_part refuses.
    constexpr std::string_view deathmatch = " -deathmatch";
    const bool with_deathmatch = rest.ends_with(deathmatch);
    if (with_deathmatch) rest.remove_suffix(deathmatch.size());
    const std::optional<bool> record = record_part(rest);
    if (!record) return std::nullopt;
    if (with_deathmatch) return *record ? CommandForm::serial_record_deathmatch : CommandForm::serial_deathmatch;
    return *record ? CommandForm::serial_record : CommandForm::serial;
}

}  // namespace

std::optional<CommandForm> form_of(std::string_view line) {
    // Checking the characters first lets the parsers below work on plain bytes, and the limit
    // counts characters, so a name past ASCII may take more than 124 bytes.
    const std::optional<std::size_t> length = printable_characters(line);
    if (!length || *length > longest_line) return std::nullopt;
    if (line == "doom") return CommandForm::plain_doom;
    if (line == "doomdemo.bat") return CommandForm::demo_list;
    std::string_view rest = line;
    // take may shorten rest even when the second test fails, as with "doom -playdemoX", so the
    // parsers below are given line and not rest.
    if (take(rest, "doom -playdemo") && (rest.empty() || rest.front() == ' ')) return CommandForm::playdemo;
    if (std::optional<CommandForm> form = warp_form(line)) return form;
    return serial_form(line);
}

std::string_view form_name(CommandForm form) {
    switch (form) {
        case CommandForm::plain_doom: return "doom";
        case CommandForm::warp: return "doom -wart";
        case CommandForm::warp_record: return "doom -wart -record";
        case CommandForm::serial: return "sersetup";
        case CommandForm::serial_record: return "sersetup -record";
        case CommandForm::serial_deathmatch: return "sersetup -deathmatch";
        case CommandForm::serial_record_deathmatch: return "sersetup -record -deathmatch";
        case CommandForm::demo_list: return "doomdemo.bat";
        case CommandForm::playdemo: return "doom -playdemo";
    }
    // Every enumerator returns above, so only a value outside the enumeration gets here. Without a
    // default label, compilers can warn when a new form lacks its case.
    return "?";
}

}  // namespace soak
