// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#include "platform/posix/terminal_modes.h"

namespace kstrlhop::posix {

namespace {

constexpr std::string_view csi = "\x1b[";
// ESC ( B makes G0 the ASCII set and the SI byte (0x0f) selects G0, so text is plain again after
// line-drawing characters.
constexpr std::string_view us_ascii = "\x1b(B\x0f";

// The shared start of a set, a reset and a question: private mode 7 gives ESC [ ?7, and without
// dec_private ESC [ 7.
std::string mode_prefix(const TerminalMode& mode) {
    std::string text(csi);
    if (mode.dec_private) text += '?';
    text += std::to_string(mode.number);
    return text;
}

std::string mode_to(const TerminalMode& mode, bool set) { return mode_prefix(mode) + (set ? 'h' : 'l'); }

// DECRQM's values: 1 set, 3 always set, 2 reset, 4 always reset; 0 (the
// terminal does not know the mode) says nothing.
std::optional<bool> reported_value(int value) {
    if (value == 1 || value == 3) return true;
    if (value == 2 || value == 4) return false;
    return std::nullopt;
}

std::string with_characters(std::string text) { return text + std::string(us_ascii); }

}  // namespace

std::string launcher_modes() {
    std::string text;
    for (const TerminalMode& mode : terminal_modes) {
        // A mode without a launcher_value is left as it stands. Changing origin mode also homes
        // the cursor, so origin_off() holds that sequence apart.
        if (mode.launcher_value && mode.number != origin_mode) text += mode_to(mode, *mode.launcher_value);
    }
    return with_characters(text);
}

std::string origin_off() { return std::string(csi) + "?" + std::to_string(origin_mode) + "l"; }

// Entry i of `reported` belongs to terminal_modes[i], as values_of() fills it; an empty one falls
// back to usual_default. Origin mode is not skipped here.
std::string player_modes(const ModeValues& reported) {
    std::string text;
    for (std::size_t i = 0; i < terminal_modes.size(); ++i) {
        text += mode_to(terminal_modes[i], reported[i].value_or(terminal_modes[i].usual_default));
    }
    return with_characters(text);
}

std::string mode_questions() {
    std::string text;
    for (const TerminalMode& mode : terminal_modes) text += mode_prefix(mode) + "$p";
    return text;
}

// Number and dec_private must both match, since the two kinds are numbered separately. Unlisted
// modes are ignored, unanswered ones stay empty, and a later report replaces an earlier one, even
// with no value.
ModeValues values_of(const std::vector<ModeReport>& reports) {
    ModeValues values{};
    for (const ModeReport& report : reports) {
        for (std::size_t i = 0; i < terminal_modes.size(); ++i) {
            if (terminal_modes[i].number == report.number && terminal_modes[i].dec_private == report.dec_private) {
                values[i] = reported_value(report.value);
            }
        }
    }
    return values;
}

}  // namespace kstrlhop::posix
