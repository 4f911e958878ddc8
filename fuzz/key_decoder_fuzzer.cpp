// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
// The terminal key decoder against any bytes, cut into any pieces, with
// time-outs anywhere: only well-formed presses and answers, a bounded
// backlog, nothing held back after a time-out, the hotkeys F1 and F10 only
// where the bytes spell them, the same presses and answers however the
// bytes were cut, and a key's tail that is one key once its Esc is put back.
//
// Input: [flags] [plan length k] [k plan bytes] [terminal bytes...]
//   flags bit 0: the terminal speaks UTF-8; bit 1: it has a key table;
//   bit 2, without UTF-8: the C locale (ASCII only) rather than an 8-bit set.
//   plan byte: (low nibble + 1) bytes make a piece; bit 4 set: a time-out
//   follows it. The plan repeats until the bytes run out; with no plan the
//   bytes come in one piece.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/posix/key_decoder.h"

namespace {

using kstrlhop::EditingKey;
using kstrlhop::KeyPress;
using kstrlhop::posix::Charset;
using kstrlhop::posix::Decoded;
using kstrlhop::posix::KeyDecoder;
using kstrlhop::posix::KeyString;
using Presses = std::vector<KeyPress>;

// More than the longest sequence the decoder collects, far less than it may be fed.
constexpr std::size_t pending_limit = 80;
constexpr char esc = '\x1b';
constexpr std::uint8_t ctrl_space_code = 3;

void require(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "key decoder fuzzer: %s\n", what);
    std::abort();
}

struct Piece {
    std::size_t length;
    bool time_out_after;
};

struct Input {
    Charset charset = Charset::utf8;
    bool with_table = false;
    std::vector<Piece> plan;
    std::string_view bytes;
};

std::optional<Input> parse(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return std::nullopt;
    Input input;
    if ((data[0] & 1) == 0) input.charset = (data[0] & 4) != 0 ? Charset::ascii : Charset::eight_bit;
    input.with_table = (data[0] & 2) != 0;
    const std::size_t plan_length = std::min<std::size_t>(data[1], size - 2);
    for (std::size_t i = 0; i < plan_length; ++i) {
        const std::uint8_t step = data[2 + i];
        input.plan.push_back(Piece{static_cast<std::size_t>(step & 0x0F) + 1, (step & 0x10) != 0});
    }
    input.bytes = std::string_view(reinterpret_cast<const char*>(data) + 2 + plan_length, size - 2 - plan_length);
    return input;
}

// A terminal's own key strings as terminfo gives them, with overlaps,
// a string that extends another and an 8-bit one.
std::vector<KeyString> terminal_table() {
    using kstrlhop::editing_key;
    using kstrlhop::function_key;
    using kstrlhop::shift;
    return {
        {"\x1bOP", function_key(1)},
        {"\x1b[21~", function_key(10)},
        {"\x1b[25~", function_key(1, shift)},
        {"\x1bOPQ", function_key(3)},
        {"\x8fP", function_key(1)},
        {"\x1b[2$", editing_key(EditingKey::insert, shift)},
        {"\x1b[A", editing_key(EditingKey::up)},
        {"\x7f", editing_key(EditingKey::del)},
    };
}

KeyDecoder decoder_for(const Input& input) {
    return KeyDecoder(input.with_table ? terminal_table() : std::vector<KeyString>{}, input.charset);
}

bool well_formed(const KeyPress& p) {
    if (p.unmappable) return p.text.empty();
    return p.text.size() == 1 || p.extended();
}

bool hotkey(const KeyPress& p) { return p.extended() && (p.key == kstrlhop::scan::f1 || p.key == kstrlhop::scan::f10); }

// The number a control sequence's parameters start with (capped, it only
// has to tell 11, 21 and 34 from the rest); `at` moves past the parameters.
int first_parameter(std::string_view bytes, std::size_t& at) {
    int first = 0;
    bool in_first = true;
    for (; at < bytes.size() && ((bytes[at] >= '0' && bytes[at] <= '9') || bytes[at] == ';'); ++at) {
        if (bytes[at] == ';') in_first = false;
        if (in_first) first = std::min(first * 10 + (bytes[at] - '0'), 100000);
    }
    return first;
}

// The introducer of a control sequence at `i`: ESC [ or ESC O, or outside
// an 8-bit set their 8-bit forms, the bytes 0x9B and 0x8F alone or as
// U+009B and U+008F in UTF-8. Its length (0: none), and '[' or 'O'.
std::size_t introducer_at(std::string_view bytes, std::size_t i, bool eight_bit_set, char& kind) {
    if (bytes.size() >= i + 2 && bytes[i] == esc && (bytes[i + 1] == '[' || bytes[i + 1] == 'O')) {
        kind = bytes[i + 1];
        return 2;
    }
    if (eight_bit_set) return 0;
    std::size_t lead = i;
    if (bytes.size() >= i + 2 && bytes[i] == '\xc2') ++lead;
    if (lead >= bytes.size() || (bytes[lead] != '\x9b' && bytes[lead] != '\x8f')) return 0;
    kind = bytes[lead] == '\x9b' ? '[' : 'O';
    return lead + 1 - i;
}

// CSI [ A, CSI params P, SS3 params P, and CSI 11, 21 or 34 (F1, F10, the
// VT220's F20 that is Shift+F10) with params and ~, or with rxvt's $ ^ @;
// CSI and SS3 in any form introducer_at() knows. An Alt form (Esc before
// them) is counted where they start.
bool built_in_hotkey_at(std::string_view bytes, std::size_t i, bool eight_bit_set) {
    char kind = 0;
    const std::size_t introducer = introducer_at(bytes, i, eight_bit_set, kind);
    if (introducer == 0) return false;
    std::size_t at = i + introducer;
    if (kind == '[' && bytes.substr(at, 2) == "[A") return true;
    const int first = first_parameter(bytes, at);
    if (at == bytes.size()) return false;
    if (bytes[at] == 'P') return true;
    static constexpr std::string_view tilde_finals = "~$^@";
    return kind == '[' && tilde_finals.find(bytes[at]) != std::string_view::npos &&
           (first == 11 || first == 21 || first == 34);
}

// A table entry that starts with ESC [ or ESC O matches the 8-bit forms
// of its introducer too.
bool table_hotkey_at(const std::vector<KeyString>& table, std::string_view bytes, std::size_t i, bool eight_bit_set) {
    char kind = 0;
    const std::size_t introducer = introducer_at(bytes, i, eight_bit_set, kind);
    return std::any_of(table.begin(), table.end(), [&](const KeyString& entry) {
        if (!hotkey(entry.press)) return false;
        if (bytes.substr(i).starts_with(entry.bytes)) return true;
        const std::string_view spelled = entry.bytes;
        return introducer > 0 && spelled.size() > 2 && spelled[0] == esc && spelled[1] == kind &&
               bytes.substr(i + introducer).starts_with(spelled.substr(2));
    });
}

// Places where the bytes spell F1 or F10; each hotkey press needs one of its own.
std::size_t hotkey_spellings(const Input& input) {
    const std::vector<KeyString> table = input.with_table ? terminal_table() : std::vector<KeyString>{};
    std::size_t count = 0;
    for (std::size_t i = 0; i < input.bytes.size(); ++i) {
        if (built_in_hotkey_at(input.bytes, i, input.charset == Charset::eight_bit) ||
            table_hotkey_at(table, input.bytes, i, input.charset == Charset::eight_bit)) {
            ++count;
        }
    }
    return count;
}

// Bytes that can start an extended key other than Ctrl+Space: Esc, the
// 8-bit CSI and SS3 outside an 8-bit set, and the 8-bit lead of the table's
// one string that has no Esc.
std::size_t extended_leads(const Input& input) {
    const auto count_of = [&](char c) {
        return static_cast<std::size_t>(std::count(input.bytes.begin(), input.bytes.end(), c));
    };
    std::size_t count = count_of(esc);
    if (input.charset != Charset::eight_bit) count += count_of('\x9b') + count_of('\x8f');
    if (input.with_table && input.charset == Charset::eight_bit) count += count_of('\x8f');
    return count;
}

void check_presses(const Input& input, const Presses& presses) {
    require(presses.size() <= input.bytes.size(), "more presses than bytes");
    for (const KeyPress& p : presses)
        require(well_formed(p), "a press that is neither empty-unmappable, one byte, nor NUL and a code");
    const auto hotkeys = static_cast<std::size_t>(std::count_if(presses.begin(), presses.end(), hotkey));
    require(hotkeys <= hotkey_spellings(input), "F1 or F10 from bytes that do not spell it");
    const auto extended = static_cast<std::size_t>(std::count_if(presses.begin(), presses.end(), [](const KeyPress& p) {
        return p.extended() && !(p.text[1] == ctrl_space_code && p.key == ctrl_space_code);
    }));
    require(extended <= extended_leads(input), "an extended key without an Esc to start it");
}

// Exactly one of: a press, a report (which may spell a press too), the
// status answer; a report's numbers as a terminal sends them.
void check_decoded(const std::vector<Decoded>& decoded) {
    for (const Decoded& d : decoded) {
        if (d.status) require(!d.press && !d.report && !d.mode, "a status answer that is something else as well");
        if (d.mode) require(!d.press && !d.report, "a mode report that is something else as well");
        if (d.report) {
            require(d.report->row >= 1 && d.report->column >= 1 && d.report->row <= 9999 && d.report->column <= 9999,
                    "a report outside 1-9999");
        }
        require(d.status || d.report || d.press || d.mode, "an empty input");
    }
}

Presses presses_of(const std::vector<Decoded>& decoded) {
    Presses presses;
    for (const Decoded& d : decoded) {
        if (d.press) presses.push_back(*d.press);
    }
    return presses;
}

// A tail at the head is exactly one extended key once its Esc is put back.
void check_tail(const Input& input) {
    const KeyDecoder keys = decoder_for(input);
    const std::size_t tail = keys.key_tail_length(input.bytes);
    if (tail == 0) return;
    require(tail <= input.bytes.size(), "a tail longer than the bytes");
    KeyDecoder whole = decoder_for(input);
    Presses presses;
    whole.feed(std::string(1, esc) + std::string(input.bytes.substr(0, tail)), presses);
    whole.time_out(presses);
    require(presses.size() == 1 && presses.front().extended(), "a tail that is not one extended key with its Esc");
}

// Feeds the bytes piece by piece as the plan says; time-outs only where it
// says so when `with_time_outs`, and one at the end in any case.
std::vector<Decoded> decode_in_pieces(const Input& input, bool with_time_outs) {
    KeyDecoder keys = decoder_for(input);
    std::vector<Decoded> decoded;
    std::string_view rest = input.bytes;
    for (std::size_t step = 0; !rest.empty(); ++step) {
        const Piece piece = input.plan.empty() ? Piece{rest.size(), false} : input.plan[step % input.plan.size()];
        const std::size_t length = std::min(piece.length, rest.size());
        keys.feed(rest.substr(0, length), decoded);
        rest.remove_prefix(length);
        require(keys.pending_bytes() <= pending_limit, "the decoder holds back too many bytes");
        if (with_time_outs && piece.time_out_after) {
            keys.time_out(decoded);
            require(!keys.incomplete(), "still incomplete after a time-out");
        }
    }
    keys.time_out(decoded);
    require(!keys.incomplete(), "still incomplete after the last time-out");
    return decoded;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::optional<Input> input = parse(data, size);
    if (!input) return 0;

    const std::vector<Decoded> decoded = decode_in_pieces(*input, true);
    check_decoded(decoded);
    check_presses(*input, presses_of(decoded));
    check_tail(*input);

    // Without time-outs in between, how the bytes were cut must not matter.
    Input whole = *input;
    whole.plan.clear();
    const std::vector<Decoded> cut = decode_in_pieces(*input, false);
    const std::vector<Decoded> uncut = decode_in_pieces(whole, false);
    require(cut.size() == uncut.size(), "the presses depend on how the bytes were cut");
    for (std::size_t i = 0; i < cut.size(); ++i) {
        require(cut[i].press == uncut[i].press && cut[i].report == uncut[i].report && cut[i].status == uncut[i].status &&
                    cut[i].mode == uncut[i].mode,
                "the presses depend on how the bytes were cut");
    }
    return 0;
}
