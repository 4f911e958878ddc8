// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#include "key_mix.h"

#include <array>
#include <string_view>

namespace soak {

namespace {

// clang-format off
enum class Kind : std::size_t {
    answer, text, control, cursor, f1, esc, past_ascii, broken, f10, ctrl_c, paste,
};
// clang-format on

// How often each kind comes, out of their sum. Answers dominate so that
// the dialogues get far; F10 and Ctrl+C end a run and so come rarely.
constexpr std::array<double, 11> weights = {4000, 1700, 600, 1300, 80, 100, 300, 400, 3, 5, 7};

constexpr std::string_view answers = "yyYYnN1234567891234cC\r\r";
// Every control code but Ctrl+C and Esc, which come as kinds of their own.
constexpr std::string_view controls{
    "\x00\x01\x02\x04\x05\x06\x07\x08\x09\x0a\x0b\x0c\x0d\x0e\x0f\x10"
    "\x11\x12\x13\x14\x15\x16\x17\x18\x19\x1a\x1c\x1d\x1e\x1f\x7f",
    31};

// clang-format off
constexpr std::array<std::string_view, 14> characters_past_ascii = {
    "\xc3\xa9", "\xc3\xbc", "\xc3\xb1", "\xc2\xa3", "\xe2\x96\x91", "\xe2\x96\x88", "\xce\xb1",  // in code page 437
    "\xe2\x82\xac", "\xf0\x9f\x98\x80", "\xe4\xb8\xad",                                           // not in it
    "\xc3", "\xe2\x82", "\xff", "\x80",                                                           // not UTF-8
};

constexpr std::array<std::string_view, 12> unknown_sequences = {
    "\x1b[99~", "\x1b[25~", "\x1b[<0;10;5M", "\x1b[?1;2c", "\x1b[1;99A", "\x1b[200~",
    "\x1b[201~", "\x1b[5;2;3~", "\x1b[1 q", "\x1bOz", "\x1b[[Z", "\x1b[99999999999~",
};
// clang-format on

// Sequences cut short; each may be the start of a longer one.
constexpr std::array<std::string_view, 8> cut_sequences = {
    "\x1b[", "\x1b[1;", "\x1b[1;5", "\x1b[21", "\x1bO", "\x1bO2", "\x1b[[", "\x1b[2",
};

}  // namespace

Burst KeyMix::burst(std::size_t most) {
    Burst burst;
    const std::size_t count = 1 + below(most);
    for (std::size_t i = 0; i < count; ++i) {
        const Key key = any_key();
        burst.bytes += key.bytes;
        burst.presses += key.presses;
        burst.ends_open = key.open;
    }
    return burst;
}

std::string KeyMix::f1() {
    switch (below(6)) {
        case 0: return "\x1bOP";
        case 1: return "\x1b[[A";
        case 2: return "\x1b[11~";
        case 3: return "\x1bO" + modifier() + "P";
        case 4: return "\x1b[11;" + modifier() + "~";
        default: return "\x1b[1;" + modifier() + "P";
    }
}

std::string KeyMix::f10() { return below(2) == 0 ? "\x1b[21~" : "\x1b[21;" + modifier() + "~"; }

KeyMix::Key KeyMix::any_key() {
    std::discrete_distribution<std::size_t> pick(weights.begin(), weights.end());
    switch (static_cast<Kind>(pick(random_))) {
        case Kind::answer: return {std::string(1, one_of(answers))};
        case Kind::text: return {std::string(1, static_cast<char>(' ' + below(95)))};
        case Kind::control: return {std::string(1, one_of(controls))};
        case Kind::cursor: return {cursor_or_editing_key()};
        case Kind::f1: return {f1()};
        case Kind::esc: return {"\x1b", 1, true};
        case Kind::past_ascii: {
            std::string bytes = past_ascii();
            const bool open = bytes == "\xc3" || bytes == "\xe2\x82";
            return {std::move(bytes), 1, open};
        }
        case Kind::broken: return broken_sequence();
        case Kind::f10: return {f10()};
        case Kind::ctrl_c: return {"\x03"};
        case Kind::paste: {
            std::string run = pasted_run();
            const std::size_t presses = run.size();
            return {std::move(run), presses};
        }
    }
    return {"x"};
}

char KeyMix::one_of(std::string_view choices) { return choices[below(choices.size())]; }

std::size_t KeyMix::below(std::size_t bound) {
    return std::uniform_int_distribution<std::size_t>(0, bound - 1)(random_);
}

// An xterm modifier parameter: Shift, Alt, Ctrl and their combinations.
std::string KeyMix::modifier() { return std::to_string(2 + below(7)); }

std::string KeyMix::cursor_or_editing_key() {
    static constexpr std::string_view letters = "ABCDHF";
    static constexpr std::array<std::string_view, 18> tilde_numbers = {
        "1", "2", "3", "4", "5", "6", "7", "8", "12", "13", "14", "15", "17", "18", "19", "20", "23", "24"};
    switch (below(7)) {
        case 0: return std::string("\x1b[") + one_of(letters);
        case 1: return std::string("\x1bO") + one_of(letters);
        case 2: return "\x1b[1;" + modifier() + one_of(letters);
        case 3: return "\x1b[" + std::string(tilde_numbers[below(tilde_numbers.size())]) + "~";
        case 4: return "\x1b[" + std::string(tilde_numbers[below(tilde_numbers.size())]) + ";" + modifier() + "~";
        case 5: return std::string("\x1b[[") + one_of("BCDE");
        default: return below(2) == 0 ? "\x1b[Z" : std::string("\x1bO") + one_of("QRSMpqrsjklmnoX");
    }
}

std::string KeyMix::past_ascii() { return std::string(characters_past_ascii[below(characters_past_ascii.size())]); }

KeyMix::Key KeyMix::broken_sequence() {
    switch (below(4)) {
        case 0: return {std::string(unknown_sequences[below(unknown_sequences.size())])};
        case 1: {
            // Longer than any sequence a key sends; it may or may not reach its final byte.
            std::string bytes = "\x1b[";
            const std::size_t body = 60 + below(200);
            for (std::size_t i = 0; i < body; ++i) bytes += one_of("0123456789;");
            const bool finished = below(2) == 0;
            if (finished) bytes += one_of("~PA");
            return {std::move(bytes), 1, !finished};
        }
        case 2: {
            // An X10 mouse report: its three bytes after the sequence are any bytes.
            std::string bytes = "\x1b[M";
            for (int i = 0; i < 3; ++i) bytes += static_cast<char>(32 + below(224));
            return {std::move(bytes)};
        }
        default: return {std::string(cut_sequences[below(cut_sequences.size())]), 1, true};
    }
}

// Printable characters, with the blanks, commas and quotes that make a
// field ask again, longer than the 255 a field holds.
std::string KeyMix::pasted_run() {
    std::string run(256 + below(150), ' ');
    for (char& c : run) c = below(8) == 0 ? one_of(" ,\"") : static_cast<char>(' ' + below(95));
    return run;
}

}  // namespace soak
