// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#pragma once
// Terminal input to key presses as the DOS keyboard gives them, and to the
// terminal's answers to the launcher's questions: bytes in, presses and
// answers out, no I/O.

#include <bitset>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/display.h"
#include "console/key_press.h"
#include "dos/keys.h"
#include "platform/posix/charset.h"

namespace kstrlhop::posix {

// One entry of the terminal's own key table: what it sends for a key.
struct KeyString {
    std::string bytes;
    KeyPress press;
};

// The modifiers an xterm modifier parameter stands for (2 Shift, 3 Alt, 5 Ctrl, ...), if it is one.
std::optional<std::uint8_t> xterm_modifiers(int parameter);

// The terminal's answer to DECRQM, "is mode n set?": CSI [?] n ; value $ y
// (value 0 the mode is unknown, 1 set, 2 reset, 3 always set, 4 always reset).
struct ModeReport {
    int number = 0;
    bool dec_private = false;  // CSI ? n rather than CSI n
    int value = 0;
    friend bool operator==(const ModeReport&, const ModeReport&) = default;
};

// One thing the input held: a key press, a cursor-position report
// (ESC [ row ; column R, or ESC [ ? row ; column [; page] R), the terminal's
// answer to the status question ESC [ 5 n (ESC [ 0 n), or a mode report. A
// report without the "?" has the very shape of a modified F3 (xterm's
// Shift+F3 is ESC [ 1 ; 2 R): it comes with that key, and whoever reads it
// decides which it was. The status answer and mode reports are never keys.
struct Decoded {
    std::optional<KeyPress> press;
    std::optional<Position> report;  // 1-based, as the terminal says it
    bool status = false;
    std::optional<ModeReport> mode{};
    // An answer of the terminal's, whatever else it may spell.
    bool answer() const { return report || status || mode; }
};

// Whole sequences are collected before they are looked up; unknown ones and
// fragments (cut short by the time-out or by a stray byte) give nothing, so
// no part of a sequence is ever taken for typing or for another key.
class KeyDecoder {
public:
    // How long a lone Esc waits for the rest of a sequence before it counts as the Esc key.
    static constexpr std::chrono::milliseconds lone_escape_timeout{50};

    // `terminal_keys` win over the built-in sequences; `charset` says what typed bytes past ASCII are.
    // In an 8-bit set, `shown_high` tells which of the bytes 0x80-0xFF are characters (bit b - 0x80);
    // the others (C1 controls, in most sets) are refused like characters without a form.
    explicit KeyDecoder(std::vector<KeyString> terminal_keys = {}, Charset charset = Charset::utf8,
                        std::bitset<128> shown_high = std::bitset<128>().set());

    // Decodes `bytes` (after whatever was pending) into what they hold, appended to `out`.
    void feed(std::string_view bytes, std::vector<Decoded>& out);
    // The same, keys only: a report gives the key its bytes spell, if any; a status answer gives nothing.
    void feed(std::string_view bytes, std::vector<KeyPress>& out);
    // True while the pending bytes may still be the start of a longer sequence.
    bool incomplete() const { return !pending_.empty() || skipping_; }
    // No byte came for lone_escape_timeout: decode what is pending as it stands.
    void time_out(std::vector<Decoded>& out);
    void time_out(std::vector<KeyPress>& out);
    // Bytes held back for the rest of a sequence; a few dozen at most, whatever comes.
    std::size_t pending_bytes() const { return pending_.size(); }
    // The terminal sent a control in its 8-bit form (CSI as the byte 0x9B,
    // or as U+009B in UTF-8; SS3 as 0x8F) since this was last asked: it is
    // read as the 7-bit form, and the terminal is in 8-bit controls mode
    // (S8C1T), which a command may have left on. Not in an 8-bit set, where
    // those bytes are the set's own.
    bool took_eight_bit_controls() { return std::exchange(eight_bit_controls_, false); }

    // How many bytes at the start of `bytes` are the rest of a key sequence
    // whose Esc someone else has read (`[21~` of F10, `OP` of F1): a
    // cursor or function key of this terminal, spelled without its Esc.
    // 0 when they are not.
    std::size_t key_tail_length(std::string_view bytes) const;

private:
    template <class Out>
    void decode(std::vector<Out>& out, bool at_end);
    std::string_view skip_overlong(std::string_view rest);
    // Appends `bytes` to the pending ones, 8-bit controls in their 7-bit form.
    void take(std::string_view bytes);

    std::vector<KeyString> terminal_keys_;
    Charset charset_;
    std::bitset<128> shown_high_;
    // Bytes that may be the start of a longer sequence; never longer than
    // the longest sequence the decoder collects.
    std::string pending_;
    // Inside an overlong control sequence, which is not kept but skipped
    // up to its final byte.
    bool skipping_ = false;
    bool eight_bit_controls_ = false;
};

}  // namespace kstrlhop::posix
