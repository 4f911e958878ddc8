// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#include "platform/posix/key_decoder.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <utility>

#include "dos/cp437.h"
#include "dos/keys.h"

namespace kstrlhop::posix {

namespace {

constexpr unsigned char esc = 0x1B;
// CSI and SS3 in their 8-bit forms.
constexpr unsigned char csi_8bit = 0x9B;
constexpr unsigned char ss3_8bit = 0x8F;
// Parameter and intermediate bytes a control sequence may hold before it is
// taken for garbage; no key needs more than a handful.
constexpr std::size_t max_sequence_body = 64;
// No terminal sends this much for one key; ignoring longer table entries
// keeps the pending bytes bounded.
constexpr std::size_t max_terminal_key = 32;
// Numbers in a sequence beyond this are garbage (and would overflow).
constexpr int max_parameter = 9999;

// ---- Keys the terminal sends as single bytes ------------------------------

constexpr std::uint8_t ctrl_space_code = 3;

// A byte that is a key by itself.
KeyPress single_byte_key(unsigned char b) {
    if (b == 0) return extended_key(ctrl_space_code, ctrl_space_code);
    // Terminals send DEL or ^H for Backspace; DOS gives ^H.
    if (b == 0x7F) return character(0x08);
    return character(b);
}

// ---- Sequence parameters ---------------------------------------------------

// Up to two numbers "n;m"; an empty field is 0.
struct Parameters {
    std::array<int, 2> values{};
    std::size_t count = 0;
};

// nullopt for anything but digits and one ';' (private markers,
// intermediates, sub-parameters: nothing a key sends).
std::optional<Parameters> parameters_of(std::string_view text) {
    Parameters p;
    if (text.empty()) return p;
    p.count = 1;
    for (char c : text) {
        if (c == ';') {
            if (p.count == p.values.size()) return std::nullopt;
            ++p.count;
            continue;
        }
        if (c < '0' || c > '9') return std::nullopt;
        int& value = p.values[p.count - 1];
        value = value * 10 + (c - '0');
        if (value > max_parameter) return std::nullopt;
    }
    return p;
}

// A modifier parameter; 0 (left out) and 1 mean none.
std::optional<std::uint8_t> modifier_parameter(int value) {
    if (value == 0) return no_modifier;
    return xterm_modifiers(value);
}

// The modifiers of the forms "", "1" and "1;m".
std::optional<std::uint8_t> modifiers_after_one(const Parameters& p) {
    if (p.values[0] > 1) return std::nullopt;
    return modifier_parameter(p.values[1]);
}

// ---- Keys of complete sequences --------------------------------------------

// The final letters CSI and SS3 share.
std::optional<KeyPress> letter_key(char final, std::uint8_t modifiers) {
    switch (final) {
        case 'A': return editing_key(EditingKey::up, modifiers);
        case 'B': return editing_key(EditingKey::down, modifiers);
        case 'C': return editing_key(EditingKey::right, modifiers);
        case 'D': return editing_key(EditingKey::left, modifiers);
        case 'H': return editing_key(EditingKey::home, modifiers);
        case 'F': return editing_key(EditingKey::end, modifiers);
        case 'P': return function_key(1, modifiers);
        case 'Q': return function_key(2, modifiers);
        case 'R': return function_key(3, modifiers);
        case 'S': return function_key(4, modifiers);
        default: return std::nullopt;
    }
}

// The function keys of CSI n ~ (VT220, the Linux console, rxvt), as runs
// of numbers; the DEC keyboard's gaps leave 16, 22, 27 and 30 out.
//
// 25-34 are the VT220's F13-F20. A PC keyboard has no such keys: rxvt, the
// Linux console and PuTTY send them for Shift+F3-F10 (xterm in its VT220
// keyboard mode for Ctrl+F3-F10), and they are read so. 23 and 24 are
// Shift+F1 and Shift+F2 on those terminals too, but also the F11 and F12
// keys themselves; they are read as F11 and F12, so that pressing F11 never
// starts the game.
struct TildeRun {
    int first;
    int last;
    int key;            // the F key of `first`
    std::uint8_t held;  // modifiers the number itself stands for
};

constexpr std::array<TildeRun, 6> tilde_function_keys = {{
    {11, 15, 1, no_modifier},   // F1-F5
    {17, 21, 6, no_modifier},   // F6-F10
    {23, 24, 11, no_modifier},  // F11, F12
    {25, 26, 3, shift},         // F13, F14
    {28, 29, 5, shift},         // F15 (Help), F16 (Do)
    {31, 34, 7, shift},         // F17-F20
}};

// CSI n ~ with `modifiers` held. Numbers that are no key here are dropped,
// among them the bracketed paste markers 200 and 201.
std::optional<KeyPress> tilde_key(int number, std::uint8_t modifiers) {
    switch (number) {
        case 1:
        case 7: return editing_key(EditingKey::home, modifiers);
        case 2: return editing_key(EditingKey::insert, modifiers);
        case 3: return editing_key(EditingKey::del, modifiers);
        case 4:
        case 8: return editing_key(EditingKey::end, modifiers);
        case 5: return editing_key(EditingKey::page_up, modifiers);
        case 6: return editing_key(EditingKey::page_down, modifiers);
        default: break;
    }
    for (const TildeRun& run : tilde_function_keys) {
        if (number < run.first || number > run.last) continue;
        return function_key(run.key + (number - run.first), static_cast<std::uint8_t>(modifiers | run.held));
    }
    return std::nullopt;
}

// rxvt tells the modifiers by the final byte of CSI n ~: $ Shift, ^ Ctrl,
// @ Ctrl+Shift (ESC [ 11 ^ is Ctrl+F1).
std::optional<std::uint8_t> rxvt_modifiers(char final) {
    switch (final) {
        case '~': return no_modifier;
        case '$': return shift;
        case '^': return ctrl;
        case '@': return static_cast<std::uint8_t>(ctrl | shift);
        default: return std::nullopt;
    }
}

std::optional<KeyPress> csi_key(std::string_view parameters, char final) {
    const std::optional<Parameters> p = parameters_of(parameters);
    if (!p) return std::nullopt;
    if (final == 'Z') return shift_tab();
    std::optional<std::uint8_t> modifiers;
    if (const std::optional<std::uint8_t> by_final = rxvt_modifiers(final)) {
        if (p->count == 0) return std::nullopt;
        // xterm's modifier parameter comes with ~ only.
        if (p->count == 2 && final != '~') return std::nullopt;
        modifiers = modifier_parameter(p->values[1]);
        if (!modifiers) return std::nullopt;
        return tilde_key(p->values[0], static_cast<std::uint8_t>(*modifiers | *by_final));
    }
    // ESC [ P to ESC [ S with no number are no F keys of any terminal's
    // built-in layout (st sends ESC [ P for Delete outside keypad mode);
    // where they are F1-F4 the terminal's own table says so.
    if (p->count == 0 && final >= 'P' && final <= 'S') return std::nullopt;
    modifiers = modifiers_after_one(*p);
    if (!modifiers) return std::nullopt;
    return letter_key(final, *modifiers);
}

// The numeric keypad in application mode.
std::optional<KeyPress> keypad_key(char final) {
    if (final == 'M') return character('\r');
    if (final >= 'p' && final <= 'y') return character(static_cast<unsigned char>('0' + (final - 'p')));
    static constexpr std::string_view finals = "jklmnoX";
    static constexpr std::string_view typed = "*+,-./=";
    const std::size_t place = finals.find(final);
    if (place == std::string_view::npos) return std::nullopt;
    return character(static_cast<unsigned char>(typed[place]));
}

// SS3: a lone number is a modifier (ESC O 2 P is Shift+F1 on old xterms).
std::optional<KeyPress> ss3_key(std::string_view parameters, char final) {
    const std::optional<Parameters> p = parameters_of(parameters);
    if (!p) return std::nullopt;
    const std::optional<std::uint8_t> modifiers =
        p->count == 1 ? modifier_parameter(p->values[0]) : modifiers_after_one(*p);
    if (!modifiers) return std::nullopt;
    if (std::optional<KeyPress> key = letter_key(final, *modifiers)) return key;
    return keypad_key(final);
}

// ESC [ [ A-E: F1-F5 of the Linux console.
std::optional<KeyPress> linux_function_key(std::string_view /*parameters*/, char final) {
    if (final >= 'A' && final <= 'E') return function_key(final - 'A' + 1);
    return std::nullopt;
}

// ---- The terminal's answers -------------------------------------------------

// "row;column", "?row;column" or "?row;column;page": a cursor report's
// parameters (the page of DECXCPR is of no interest).
std::optional<Position> report_of(std::string_view parameters) {
    const bool extended = parameters.starts_with('?');
    if (extended) parameters.remove_prefix(1);
    std::array<int, 3> numbers{};
    std::size_t count = 0;
    bool digits = false;
    for (char c : parameters) {
        if (c == ';') {
            if (!digits || ++count == numbers.size()) return std::nullopt;
            digits = false;
            continue;
        }
        if (c < '0' || c > '9') return std::nullopt;
        int& value = numbers[count];
        value = value * 10 + (c - '0');
        if (value > max_parameter) return std::nullopt;
        digits = true;
    }
    if (!digits) return std::nullopt;
    ++count;
    if (count != 2 && !(extended && count == 3)) return std::nullopt;
    if (numbers[0] < 1 || numbers[1] < 1) return std::nullopt;
    return Position{numbers[0], numbers[1]};
}

// ---- Matching the bytes at the front ---------------------------------------

// What the bytes at the front of the pending ones come to.
struct Match {
    std::size_t length = 0;         // bytes taken, never 0
    std::optional<KeyPress> press;  // none: the bytes are dropped (unless they are an answer)
    bool overlong = false;          // the rest of an overlong sequence follows
    std::optional<Position> report{};
    bool status = false;
    std::optional<ModeReport> mode{};
};

// "[?]n;v$": a mode report's parameters and intermediate.
std::optional<ModeReport> mode_report_of(std::string_view body) {
    if (!body.ends_with('$')) return std::nullopt;
    body.remove_suffix(1);
    ModeReport mode;
    mode.dec_private = body.starts_with('?');
    if (mode.dec_private) body.remove_prefix(1);
    const std::optional<Parameters> p = parameters_of(body);
    if (!p || p->count != 2 || body.front() == ';' || body.back() == ';') return std::nullopt;
    mode.number = p->values[0];
    mode.value = p->values[1];
    return mode;
}

// A complete control sequence whose parameters and final byte are `body`
// may be one of the terminal's answers: a cursor report (which may spell a
// key as well), the answer to the status question ("0n", or "3n" from a
// terminal that reports a fault: an answer all the same) or a mode report.
void read_answer(std::string_view body, Match& match) {
    if (body.empty()) return;
    const char final = body.back();
    body.remove_suffix(1);
    if (final == 'R') match.report = report_of(body);
    if (final == 'n') match.status = body == "0" || body == "3";
    if (final == 'y') match.mode = mode_report_of(body);
}

using KeyOf = std::optional<KeyPress> (*)(std::string_view parameters, char final);

// A control sequence whose body starts at `start`: body bytes from `lowest`
// to 0x3F, then one final byte 0x40-0x7E. The whole of it is collected
// before it is looked up, and an unknown one is dropped, so no part of a
// sequence is ever taken for typing.
//
// A fragment — cut short by the time-out or by a byte that cannot belong to
// it — is dropped whole, and decoding goes on at that byte. Such fragments
// come from a terminal's sequence broken in transit, not from a person: its
// Esc would cancel a dialogue and its parameters would be typed as text,
// and any key guessed from it could be a hotkey. An overlong sequence is
// dropped and skipped to its final byte without being kept.
//
// With `dollar_ends`, a '$' right behind a number ends the sequence: rxvt
// sends Shift+F11 as ESC [ 23 $, with a byte that ECMA-48 keeps for the
// middle of a sequence.
std::optional<Match> match_sequence(std::string_view rest, std::size_t start, unsigned char lowest, KeyOf key_of,
                                    bool at_end, bool dollar_ends = false) {
    for (std::size_t i = start; i < rest.size(); ++i) {
        const auto b = static_cast<unsigned char>(rest[i]);
        const std::string_view body = rest.substr(start, i - start);
        if (b >= 0x40 && b <= 0x7E) return Match{i + 1, key_of(body, rest[i])};
        if (b == '$' && dollar_ends && !body.empty() &&
            body.find_first_not_of("0123456789") == std::string_view::npos) {
            return Match{i + 1, key_of(body, rest[i])};
        }
        if (b < lowest || b > 0x3F) return Match{i, std::nullopt};
        if (i + 1 - start >= max_sequence_body) return Match{i + 1, std::nullopt, true};
    }
    if (!at_end) return std::nullopt;
    return Match{rest.size(), std::nullopt};
}

std::optional<Match> match_escape(std::string_view rest, bool at_end) {
    if (rest.size() == 1) {
        if (!at_end) return std::nullopt;
        return Match{1, character(esc)};
    }
    const auto next = static_cast<unsigned char>(rest[1]);
    if (next == '[') {
        if (rest.size() > 2 && rest[2] == '[') return match_sequence(rest, 3, 0x40, linux_function_key, at_end);
        return match_sequence(rest, 2, 0x20, csi_key, at_end, true);
    }
    if (next == 'O') return match_sequence(rest, 2, 0x30, ss3_key, at_end);
    // Esc and a letter, digit, - or = arriving together is that key with Alt.
    if (std::optional<KeyPress> key = alt_key(next)) return Match{2, std::move(key)};
    // Esc Esc, or Esc and a character with no Alt code: the first is the Esc key.
    return Match{1, character(esc)};
}

// Whether `byte`, at `index` of a character led by `lead`, continues it;
// the narrower second-byte ranges shut out overlong forms, surrogates and
// code points past U+10FFFF.
bool continues(unsigned char lead, std::size_t index, unsigned char byte) {
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (index == 1) {
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    }
    return byte >= low && byte <= high;
}

// One UTF-8 character. Bytes that are not one give a single unmappable
// press for the longest run that could have begun one; the byte that broke
// it is decoded afresh.
std::optional<Match> match_utf8(std::string_view rest, bool at_end) {
    const auto lead = static_cast<unsigned char>(rest[0]);
    std::size_t length = 0;
    char32_t c = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, c = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, c = lead & 0x0Fu;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, c = lead & 0x07u;
    } else {
        return Match{1, unmappable_press()};
    }
    for (std::size_t i = 1; i < length; ++i) {
        if (i == rest.size()) {
            if (!at_end) return std::nullopt;
            return Match{i, unmappable_press()};
        }
        const auto next = static_cast<unsigned char>(rest[i]);
        if (!continues(lead, i, next)) return Match{i, unmappable_press()};
        c = (c << 6) | (next & 0x3Fu);
    }
    const std::optional<unsigned char> byte = unicode_to_cp437(c);
    return Match{length, byte ? character(*byte) : unmappable_press()};
}

struct TableMatch {
    const KeyString* longest = nullptr;
    bool longer_possible = false;
};

// C0, DEL and C1: the bytes a terminal's key strings start with.
bool control_byte(unsigned char c) { return c < 0x20 || c == 0x7F || (c >= 0x80 && c <= 0x9F); }

TableMatch look_up(const std::vector<KeyString>& table, std::string_view rest) {
    TableMatch found;
    for (const KeyString& entry : table) {
        if (rest.starts_with(entry.bytes)) {
            if (found.longest == nullptr || entry.bytes.size() > found.longest->bytes.size()) found.longest = &entry;
        } else if (std::string_view(entry.bytes).starts_with(rest)) {
            found.longer_possible = true;
        }
    }
    return found;
}

// A character past ASCII, as the terminal's character set has it.
std::optional<Match> match_high_byte(Charset charset, const std::bitset<128>& shown_high, std::string_view rest,
                                     bool at_end) {
    switch (charset) {
        case Charset::utf8: return match_utf8(rest, at_end);
        case Charset::ascii: {
            // Nothing past ASCII has a form here. A UTF-8 terminal under the C
            // locale still sends é as two bytes: they are one press, one bell.
            std::optional<Match> match = match_utf8(rest, at_end);
            if (match) match->press = unmappable_press();
            return match;
        }
        case Charset::eight_bit: break;
    }
    // A byte the set has no character for (a C1 control in ISO 8859) is
    // never taken: echoed, the terminal would run it.
    const auto byte = static_cast<unsigned char>(rest[0]);
    if (!shown_high.test(byte - 0x80u)) return Match{1, unmappable_press()};
    return Match{1, character(byte)};
}

// The same key with Alt held as well, for the keys that a terminal sends as
// a sequence; nullopt for every other press.
std::optional<KeyPress> with_alt(const KeyPress& press) {
    if (!press.extended()) return std::nullopt;
    const auto held = static_cast<std::uint8_t>(press.modifiers | alt);
    if (press.key >= scan::f1 && press.key <= scan::f10) return function_key(press.key - scan::f1 + 1, held);
    if (press.key == scan::f11) return function_key(11, held);
    if (press.key == scan::f12) return function_key(12, held);
    if (const std::optional<EditingKey> key = editing_key_for(press.key)) return editing_key(*key, held);
    return std::nullopt;
}

struct Reading {
    const std::vector<KeyString>& table;
    Charset charset;
    const std::bitset<128>& shown_high;
};

std::optional<Match> match_front(const Reading& reading, std::string_view rest, bool at_end,
                                 bool after_escape = false);

// Esc and a whole key sequence is that key with Alt: rxvt, and terminals
// whose Alt key "sends Esc", give Alt+F1 as ESC ESC [ 11 ~. Esc before
// anything else, an answer of the terminal's included, is the Esc key.
std::optional<Match> match_alt_sequence(const Reading& reading, std::string_view rest, bool at_end) {
    const std::optional<Match> key = match_front(reading, rest.substr(1), at_end, true);
    if (!key) return std::nullopt;
    if (key->press && !key->overlong && !key->report && !key->status && !key->mode) {
        if (std::optional<KeyPress> held = with_alt(*key->press)) return Match{key->length + 1, std::move(held)};
    }
    return Match{1, character(esc)};
}

// `after_escape`: the bytes follow an Esc, which cannot give Alt twice.
std::optional<Match> match_key(const Reading& reading, std::string_view rest, bool at_end, bool after_escape) {
    const auto lead = static_cast<unsigned char>(rest[0]);
    // Every usable table entry starts with a control byte: typing is never
    // looked up.
    if (control_byte(lead)) {
        const TableMatch known = look_up(reading.table, rest);
        if (known.longer_possible && !at_end) return std::nullopt;
        if (known.longest != nullptr) return Match{known.longest->bytes.size(), known.longest->press};
    }
    if (lead == esc) {
        // Esc and the lead of U+009B or U+008F may be Esc and an 8-bit CSI
        // or SS3 (Alt and a key, as ESC ESC [ is): the next byte tells.
        if (reading.charset != Charset::eight_bit && rest.size() == 2 && static_cast<unsigned char>(rest[1]) == 0xC2 &&
            !at_end) {
            return std::nullopt;
        }
        if (!after_escape && rest.size() > 1 && rest[1] == esc) return match_alt_sequence(reading, rest, at_end);
        return match_escape(rest, at_end);
    }
    if (lead >= 0x80) return match_high_byte(reading.charset, reading.shown_high, rest, at_end);
    return Match{1, single_byte_key(lead)};
}

// nullopt: the bytes may be the start of something longer. With `at_end`
// there is always a match. A control sequence may be an answer of the
// terminal's as well as (or instead of) a key: its table may well list
// ESC [ 1 ; 2 R as Shift+F3.
std::optional<Match> match_front(const Reading& reading, std::string_view rest, bool at_end, bool after_escape) {
    std::optional<Match> match = match_key(reading, rest, at_end, after_escape);
    if (match && !match->overlong && match->length > 2 && rest.starts_with("\x1b[")) {
        read_answer(rest.substr(2, match->length - 2), *match);
    }
    return match;
}

// Table entries that can be told from typing: a key's string starts with a
// control byte, and one byte alone is a control code already.
bool usable(const KeyString& entry) {
    if (entry.bytes.size() < 2 || entry.bytes.size() > max_terminal_key) return false;
    return control_byte(static_cast<unsigned char>(entry.bytes[0]));
}

// Whether `byte` goes on a UTF-8 character begun at the end of `pending`,
// by the same rule the decoder reads characters with (match_utf8).
bool continues_a_character(const std::string& pending, unsigned char byte) {
    for (std::size_t back = 0; back < pending.size() && back < 3; ++back) {
        const std::size_t at = pending.size() - 1 - back;
        const auto lead = static_cast<unsigned char>(pending[at]);
        if (lead >= 0x80 && lead <= 0xBF) continue;
        const std::size_t length = lead >= 0xF0 && lead <= 0xF4 ? 4 : lead >= 0xE0 && lead <= 0xEF ? 3 : lead >= 0xC2 && lead <= 0xDF ? 2 : 0;
        if (length <= back + 1) return false;
        for (std::size_t i = 1; i <= back; ++i) {
            if (!continues(lead, i, static_cast<unsigned char>(pending[at + i]))) return false;
        }
        return continues(lead, back + 1, byte);
    }
    return false;
}

}  // namespace

std::optional<std::uint8_t> xterm_modifiers(int parameter) {
    // Past 16 the Meta bit and beyond come in, which no PC key has.
    if (parameter < 1 || parameter > 16) return std::nullopt;
    const int bits = parameter - 1;
    std::uint8_t modifiers = no_modifier;
    if ((bits & 1) != 0) modifiers |= shift;
    if ((bits & 2) != 0) modifiers |= alt;
    if ((bits & 4) != 0) modifiers |= ctrl;
    return modifiers;
}

KeyDecoder::KeyDecoder(std::vector<KeyString> terminal_keys, Charset charset, std::bitset<128> shown_high)
    : terminal_keys_(std::move(terminal_keys)), charset_(charset), shown_high_(shown_high) {
    std::erase_if(terminal_keys_, [](const KeyString& entry) { return !usable(entry); });
    terminal_keys_.shrink_to_fit();
}

namespace {

void keep(Match& match, std::vector<Decoded>& out) {
    if (match.press || match.report || match.status || match.mode) {
        out.push_back(Decoded{std::move(match.press), match.report, match.status, match.mode});
    }
}

void keep(Match& match, std::vector<KeyPress>& out) {
    if (match.press) out.push_back(std::move(*match.press));
}

}  // namespace

void KeyDecoder::take(std::string_view bytes) {
    if (charset_ == Charset::eight_bit) {
        pending_.append(bytes);
        return;
    }
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte != csi_8bit && byte != ss3_8bit) {
            pending_ += c;
            continue;
        }
        // Inside a UTF-8 character the bytes are its own (U+271B ends in
        // 0x9B); only U+009B and U+008F themselves, lead 0xC2, are controls.
        const bool after_c2 = !pending_.empty() && static_cast<unsigned char>(pending_.back()) == 0xC2;
        if (continues_a_character(pending_, byte) && !after_c2) {
            pending_ += c;
            continue;
        }
        if (after_c2) pending_.pop_back();
        pending_ += static_cast<char>(esc);
        pending_ += byte == csi_8bit ? '[' : 'O';
        eight_bit_controls_ = true;
    }
}

void KeyDecoder::feed(std::string_view bytes, std::vector<Decoded>& out) {
    take(bytes);
    decode(out, false);
}

void KeyDecoder::feed(std::string_view bytes, std::vector<KeyPress>& out) {
    take(bytes);
    decode(out, false);
}

void KeyDecoder::time_out(std::vector<Decoded>& out) { decode(out, true); }

void KeyDecoder::time_out(std::vector<KeyPress>& out) { decode(out, true); }

std::size_t KeyDecoder::key_tail_length(std::string_view bytes) const {
    // The shortest key sequence is three bytes with its Esc; Esc and one
    // byte is an Alt key, whose second byte is plain typing.
    std::string sequence(1, static_cast<char>(esc));
    sequence.append(bytes.substr(0, max_sequence_body + max_terminal_key));
    // The Esc put in front is no Alt: Esc and a whole key left unread is that key, no tail.
    const std::optional<Match> match = match_front(Reading{terminal_keys_, charset_, shown_high_}, sequence, true, true);
    if (!match || match->length < 3 || !match->press || !match->press->extended()) return 0;
    return match->length - 1;
}

template <class Out>
void KeyDecoder::decode(std::vector<Out>& out, bool at_end) {
    std::string_view rest = pending_;
    while (!rest.empty()) {
        if (skipping_) {
            rest = skip_overlong(rest);
            continue;
        }
        std::optional<Match> match = match_front(Reading{terminal_keys_, charset_, shown_high_}, rest, at_end);
        if (!match) break;
        keep(*match, out);
        skipping_ = match->overlong;
        rest.remove_prefix(match->length);
    }
    pending_ = std::string(rest);
    if (at_end) skipping_ = false;
}

// Skips the body of an overlong sequence; its final byte goes too, a byte
// that cannot belong to it ends it and is decoded as usual.
std::string_view KeyDecoder::skip_overlong(std::string_view rest) {
    while (!rest.empty()) {
        const auto b = static_cast<unsigned char>(rest.front());
        if (b < 0x20 || b > 0x7E) {
            skipping_ = false;
            break;
        }
        rest.remove_prefix(1);
        if (b >= 0x40) {
            skipping_ = false;
            break;
        }
    }
    return rest;
}

}  // namespace kstrlhop::posix
