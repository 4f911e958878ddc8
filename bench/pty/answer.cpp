// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#include "answer.h"

#include "shown_bytes.h"

namespace bench {

namespace {

// Tells plain text from escape sequences in terminal output and judges an answer on both. The
// scans for visible text, for the last cursor address and for moves behind a text share
// sequence_length, which lets them jump over a whole sequence at once. complete keeps no state, so
// a caller can ask again with a longer stretch of output each time more bytes arrive.
constexpr char esc = '\x1b';

// Parameter bytes such as digits, ';' and '?' lie below this range, so the first byte inside it
// ends a CSI sequence. '[' itself is inside it, which is why the scan starts behind the bracket.
bool final_byte(char c) { return c >= 0x40 && c <= 0x7e; }

// The length of the escape sequence at `at` (which holds ESC), or what is
// left when it is cut short.
std::size_t sequence_length(std::string_view bytes, std::size_t at) {
    if (at + 1 >= bytes.size()) return bytes.size() - at;
    const char kind = bytes[at + 1];
    if (kind == '[') {
        std::size_t end = at + 2;
        while (end < bytes.size() && !final_byte(bytes[end])) ++end;
        // Without a final byte, end stops at the size and end + 1 would overshoot: a lone "\x1b[2"
        // gives min(4, 3) = 3, while "\x1b[2;1H" gives 6.
        return std::min(end + 1, bytes.size()) - at;
    }
    if (kind == ']') {  // operating system command, ended by BEL or ESC backslash
        for (std::size_t end = at + 2; end < bytes.size(); ++end) {
            if (bytes[end] == '\a') return end + 1 - at;
            if (bytes[end] == esc && end + 1 < bytes.size() && bytes[end + 1] == '\\') return end + 2 - at;
        }
        return bytes.size() - at;
    }
    // A character set choice takes one byte more, as in ESC ( B.
    if (kind == '(' || kind == ')') return std::min<std::size_t>(3, bytes.size() - at);
    return 2;
}

// "\x1b[5;34H" gives {5, 34}. "\x1b[5H" fills only the row and keeps column 1, and "\x1b[H" is
// home.
std::optional<Cell> cursor_address(std::string_view sequence) {
    if (sequence.size() < 3 || sequence[1] != '[' || sequence.back() != 'H') return std::nullopt;
    int row = 1;
    int column = 1;
    const std::string body(sequence.substr(2, sequence.size() - 3));
    if (body.empty()) return Cell{1, 1};
    if (std::sscanf(body.c_str(), "%d;%d", &row, &column) < 1) return std::nullopt;
    return Cell{row, column};
}

// 'r' counts because setting the scroll region also homes the cursor. Of these only 'H' can be
// turned into a cell by cursor_address; cursor_stays gives up on the others.
bool moves_cursor(std::string_view sequence) {
    if (sequence.size() < 3 || sequence[1] != '[') return false;
    const char last = sequence.back();
    return last == 'A' || last == 'B' || last == 'C' || last == 'D' || last == 'G' || last == 'H' || last == 'f' ||
           last == 'd' || last == 'r';
}

// The cursor moves behind the last `text` in `bytes` leave it at `wanted`.
bool cursor_stays(std::string_view bytes, std::string_view text, Cell wanted) {
    // Searched in the raw bytes, not the visible text, so the last occurrence must have been
    // written without a sequence inside it.
    const std::size_t found = bytes.rfind(text);
    if (found == std::string_view::npos) return false;
    const std::string_view after = bytes.substr(found + text.size());
    std::optional<Cell> placed;
    for (std::size_t at = 0; at < after.size();) {
        if (after[at] != esc) {
            ++at;
            continue;
        }
        const std::size_t length = sequence_length(after, at);
        const std::string_view sequence = after.substr(at, length);
        if (moves_cursor(sequence)) {
            placed = cursor_address(sequence);
            if (!placed) return false;  // a relative move: not followed here
        }
        at += length;
    }
    return !placed || *placed == wanted;
}

}  // namespace

Expect ending_with(std::string text, std::vector<std::string> shows, std::optional<Cell> cursor) {
    Expect expect;
    expect.ends_with = std::move(text);
    expect.shows = std::move(shows);
    expect.cursor = cursor;
    return expect;
}

Expect bell_rung() {
    Expect expect;
    expect.bell = true;
    return expect;
}

std::string visible_text(std::string_view bytes) {
    std::string text;
    for (std::size_t at = 0; at < bytes.size();) {
        const char c = bytes[at];
        if (c == esc) {
            at += sequence_length(bytes, at);
            continue;
        }
        // The cast keeps bytes from 0x80 up, such as parts of UTF-8 characters, which a signed
        // char would make negative. Line ends are dropped, so text from neighbouring rows runs
        // together.
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7f) text += c;
        ++at;
    }
    return text;
}

std::optional<Cell> last_cursor_address(std::string_view bytes) {
    std::optional<Cell> last;
    for (std::size_t at = 0; at < bytes.size();) {
        if (bytes[at] != esc) {
            ++at;
            continue;
        }
        const std::size_t length = sequence_length(bytes, at);
        // Other sequences leave the earlier cell standing, so relative moves do not change the
        // result.
        if (std::optional<Cell> cell = cursor_address(bytes.substr(at, length))) last = cell;
        at += length;
    }
    return last;
}

bool complete(std::string_view bytes, const Expect& expect) {
    if (expect.bell && bytes.find('\a') == std::string_view::npos) return false;
    // Nothing asked for but an answer: any byte is one.
    if (expect.shows.empty() && expect.ends_with.empty()) return expect.bell || !bytes.empty();
    const std::string text = visible_text(bytes);
    for (const std::string& piece : expect.shows) {
        if (text.find(piece) == std::string::npos) return false;
    }
    if (!expect.ends_with.empty() && !std::string_view(text).ends_with(expect.ends_with)) return false;
    if (expect.cursor && !cursor_stays(bytes, expect.ends_with, *expect.cursor)) return false;
    return true;
}

std::string shown_for_humans(std::string_view bytes) {
    constexpr std::size_t longest = 400;
    // The tail is kept, since the newest output shows where the program got to.
    if (bytes.size() > longest) bytes = bytes.substr(bytes.size() - longest);
    return support::shown_bytes(bytes);
}

}  // namespace bench
