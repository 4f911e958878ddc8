// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#include "platform/posix/terminal_modes.h"

namespace kstrlhop::posix {

namespace {

constexpr std::string_view csi = "\x1b[";
constexpr std::string_view us_ascii = "\x1b(B\x0f";
constexpr std::string_view are_you_there = "\x1b[5n";
constexpr std::string_view here_i_am = "\x1b[0n";

std::string mode_prefix(const TerminalMode& mode) {
    std::string text(csi);
    if (mode.dec_private) text += '?';
    text += std::to_string(mode.number);
    return text;
}

std::string mode_to(const TerminalMode& mode, bool set) { return mode_prefix(mode) + (set ? 'h' : 'l'); }

template <class ValueOf>
std::string all_modes(ValueOf value_of) {
    std::string text;
    for (std::size_t i = 0; i < terminal_modes.size(); ++i) text += mode_to(terminal_modes[i], value_of(i));
    return text + std::string(us_ascii);
}

// DECRQM's values: 1 set, 3 always set, 2 reset, 4 always reset; 0 (the
// terminal does not know the mode) says nothing.
std::optional<bool> reported_value(int value) {
    if (value == 1 || value == 3) return true;
    if (value == 2 || value == 4) return false;
    return std::nullopt;
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Reads digits from `at`; nullopt when there are none or too many.
std::optional<int> number_at(std::string_view bytes, std::size_t& at) {
    constexpr std::size_t most_digits = 5;
    const std::size_t start = at;
    int value = 0;
    while (at < bytes.size() && is_digit(bytes[at]) && at - start < most_digits)
        value = value * 10 + (bytes[at++] - '0');
    if (at == start || (at < bytes.size() && is_digit(bytes[at]))) return std::nullopt;
    return value;
}

struct Answer {
    std::size_t length;
    bool dec_private;
    int mode;
    int value;
};

// An answer "CSI [?] mode ; value $ y" that starts at `from`, whole.
std::optional<Answer> answer_at(std::string_view bytes, std::size_t from) {
    if (bytes.substr(from, csi.size()) != csi) return std::nullopt;
    std::size_t at = from + csi.size();
    const bool dec_private = at < bytes.size() && bytes[at] == '?';
    if (dec_private) ++at;
    const std::optional<int> mode = number_at(bytes, at);
    if (!mode || at >= bytes.size() || bytes[at++] != ';') return std::nullopt;
    const std::optional<int> value = number_at(bytes, at);
    if (!value || bytes.substr(at, 2) != "$y") return std::nullopt;
    return Answer{at + 2 - from, dec_private, *mode, *value};
}

void note(const Answer& answer, ModeValues& values) {
    for (std::size_t i = 0; i < terminal_modes.size(); ++i) {
        if (terminal_modes[i].number == answer.mode && terminal_modes[i].dec_private == answer.dec_private) {
            values[i] = reported_value(answer.value);
        }
    }
}

}  // namespace

std::string launcher_modes() {
    return all_modes([](std::size_t i) { return terminal_modes[i].launcher_value; });
}

std::string player_modes(const ModeValues& reported) {
    return all_modes([&](std::size_t i) { return reported[i].value_or(terminal_modes[i].usual_default); });
}

std::string mode_questions() {
    std::string text;
    for (const TerminalMode& mode : terminal_modes) text += mode_prefix(mode) + "$p";
    return text + std::string(are_you_there);
}

ModeAnswers read_mode_answers(std::string_view bytes) {
    ModeAnswers answers;
    std::size_t at = 0;
    while (at < bytes.size()) {
        if (bytes.substr(at, here_i_am.size()) == here_i_am) {
            answers.complete = true;
            answers.typed.append(bytes.substr(at + here_i_am.size()));
            break;
        }
        if (const std::optional<Answer> answer = answer_at(bytes, at)) {
            note(*answer, answers.values);
            at += answer->length;
            continue;
        }
        answers.typed += bytes[at++];
    }
    return answers;
}

}  // namespace kstrlhop::posix
