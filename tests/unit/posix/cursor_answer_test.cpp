// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#include <gtest/gtest.h>

#include "case_name.h"

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/posix/cursor_answer.h"

namespace kstrlhop::posix {
namespace {

using cases::PrintTo;

// The place is empty both when the terminal reports none and while the status answer is still
// missing; the complete flag tells the two apart.
struct Case {
    const char* name;
    std::string after_question;  // what the terminal sends once the question is out
    bool complete;
    std::optional<Position> place;
    std::vector<KeyPress> keys;
};

// Bytes are printed as numbers, so the NUL that starts an extended key stays visible, and a bar
// closes each press: a then b gives "97 | 98 | ". Only the text is compared, not the modifiers.
std::string shown(const std::vector<KeyPress>& keys) {
    std::ostringstream out;
    for (const KeyPress& k : keys) {
        for (unsigned char c : k.text) out << static_cast<int>(c) << ' ';
        out << "| ";
    }
    return out.str();
}

// A terminal sends ESC [ 1 ; 2 R for this key, the same bytes as a report of row 1, column 2.
const KeyPress shift_f3 = function_key(3, shift);

class AfterTheQuestion : public testing::TestWithParam<Case> {};

// The answer is the last report before the status answer; everything else
// is keys, in the order they came.
TEST_P(AfterTheQuestion, TheAnswerIsTheLastReportBeforeTheStatusAnswer) {
    KeyDecoder decoder;
    std::vector<Decoded> decoded;
    decoder.feed(GetParam().after_question, decoded);
    CursorAnswer answer;
    std::vector<KeyPress> keys;
    // Each decoded item is moved into the answer, which appends keys to the list as it learns that
    // they are keys. The items must not be read afterwards.
    for (Decoded& d : decoded) answer.take(std::move(d), keys);
    EXPECT_EQ(answer.complete(), GetParam().complete);
    EXPECT_EQ(answer.place(), GetParam().place);
    EXPECT_EQ(shown(keys), shown(GetParam().keys));
}

// In Shift_F3_typed_just_before, 1;2 is first held as a possible answer; 11;1 replaces it, so it
// is handed on as the key it spells. The late 8;1 spells no key and simply disappears.
INSTANTIATE_TEST_SUITE_P(
    CursorAnswer, AfterTheQuestion,
    testing::Values(Case{"answer", "\x1b[11;1R\x1b[0n", true, Position{11, 1}, {}},
                    Case{"a_commands_late_answer_first", "\x1b[8;1R\x1b[11;1R\x1b[0n", true, Position{11, 1}, {}},
                    Case{"Shift_F3_typed_just_before", "\x1b[1;2R\x1b[11;1R\x1b[0n", true, Position{11, 1}, {shift_f3}},
                    Case{"Shift_F3_typed_just_after", "\x1b[11;1R\x1b[0n\x1b[1;2R", true, Position{11, 1}, {shift_f3}},
                    Case{"answer_on_row_1_spells_a_key", "\x1b[1;2R\x1b[0n", true, Position{1, 2}, {}},
                    Case{"keys_between_keep_their_order",
                         "a\x1b[11;1Rb\x1b[0nc",
                         true,
                         Position{11, 1},
                         {character('a'), character('b'), character('c')}},
                    Case{"DECXCPR_answer", "\x1b[?11;1;1R\x1b[0n", true, Position{11, 1}, {}},
                    Case{"terminal_without_cursor_reports", "\x1b[0n", true, std::nullopt, {}},
                    Case{"no_status_answer_yet", "\x1b[11;1R", false, std::nullopt, {}}),
    cases::ByName());

}  // namespace
}  // namespace kstrlhop::posix
